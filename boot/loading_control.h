#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/boot_content.h"
#include "boot/cube.h"
#include "boot/tier_arrays.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "tutorial_script/tutorial_module.h"

// The loading screen's controller: runs the boot sequence once per process and then lets the play
// screen in. It outlives the loading screen, because the generator keeps reading its tier arrays.
class LoadingControl : public Node {
public:
    // The boot's stage, for the state dump and for the loading screen's look.
    enum class BootState { NotStarted, Step1, Waiting, Step2, Ended };

    LoadingControl(Runtime& runtime, BootContent content);
    ~LoadingControl() override;

    static LoadingControl* Ins;

    // Authored content, read and checked before the boot starts.
    std::string DataPercent;
    std::vector<Cube> DataCube;
    TierArrays tiers;
    std::vector<TutorialModule> tutorialScript;

    void LoadData();
    void InitBlockData();
    void InitPercentBlockData(const TierWeights& percent);
    void LoadTutorial();

    BootState bootState() const { return bootState_; }
    // How far the 3 s wait has gone, 0 to 1.
    float waitProgress() const;
    const std::shared_ptr<ScreenLoad>& playScreenLoad() const { return playScreen_; }
    // For the state dump: the stage, the wait and the play screen's load (null before it starts).
    nlohmann::ordered_json State() const;

    static constexpr float kBootWaitSeconds = 3;
    static constexpr const char* kPlayScreen = "scn_play";

protected:
    void Start() override;

private:
    Routine Boot();

    Runtime& runtime_;
    BootState bootState_ = BootState::NotStarted;
    double waitStartedAt_ = 0;
    std::shared_ptr<ScreenLoad> playScreen_;
};
