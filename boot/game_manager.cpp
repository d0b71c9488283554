#include "boot/game_manager.h"

#include "boot/loading_control.h"
#include "boot/piece_generator.h"
#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "save/md5_sum.h"

GameManager* GameManager::instance = nullptr;

GameManager::GameManager(Runtime& runtime)
    : Node("GameManager"), runtime_(runtime), store_(runtime.settings, runtime.log, runtime.clock) {
    instance = this;
}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::Start() {
    DontDestroyOnLoad();
}

nlohmann::ordered_json GameManager::RecordState() const {
    if (!dataSave) return nullptr;
    return nlohmann::ordered_json::parse(dataSave->ToJson());
}

void GameManager::LoadDataSaved() {
    runtime_.log.Write("load data");
    StartRoutine(LoadRoutine());
}

Routine GameManager::LoadRoutine() {
    // What the load writes (a new record, a repaired one, the record again with its save time)
    // comes from what is already stored: a power cut that undid it would lose nothing, since the
    // next start would write it again. So it does not wait for the disk before the first frame;
    // the first save of play, which waits, makes it durable with its own.
    runtime_.settings.WaitForDisk(false);
    dataSave = store_.Load(static_cast<int>(listBlockData.size()));
    runtime_.settings.WaitForDisk(true);
    co_await NextFrame{};
}

void GameManager::SaveData() {
    if (dataSave) store_.SaveData(*dataSave);
}

std::string GameManager::Md5Sum(std::string_view strToEncrypt) {
    return ::Md5Sum(strToEncrypt);
}

int GameManager::GetRandomBlockId() {
    const int score = scoreSource_ ? scoreSource_() : 0;
    return PieceGenerator::GetRandomBlockId(*this, LoadingControl::Ins->tiers, score,
                                            runtime_.random);
}
