#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/piece_catalogue.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "save/data_save_module.h"
#include "save/save_store.h"
#include "tutorial_script/tutorial_module.h"

// The game state shared by the whole run: the piece catalogue and its loaded weights (inherited),
// the saved-game record and the tutorial steps. One per process; it outlives every screen.
class GameManager : public Node, public PieceCatalogue {
public:
    explicit GameManager(Runtime& runtime);
    ~GameManager() override;

    static GameManager* instance;

    // Present from the boot's load step on.
    std::optional<DataSaveModule> dataSave;
    std::vector<TutorialModule> listTutorial;

    void LoadDataSaved();
    void SaveData();
    static std::string Md5Sum(std::string_view strToEncrypt);
    int GetRandomBlockId();

    // For the state dump: the record as it is in memory, null before it is loaded.
    nlohmann::ordered_json RecordState() const;

    // The play screen reports its score here; until there is one the generator reads 0.
    void SetScoreSource(std::function<int()> source) { scoreSource_ = std::move(source); }

protected:
    void Start() override;

private:
    Routine LoadRoutine();

    Runtime& runtime_;
    SaveStore store_;
    std::function<int()> scoreSource_;
};
