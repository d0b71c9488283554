#include "devtools/test_block_control.h"

#include "boot/game_manager.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "playfield/block.h"

namespace {
int ShapeCount() {
    return static_cast<int>(GameManager::instance->listBlockData.size());
}
}  // namespace

TestBlockControl::TestBlockControl() : Node("TestBlockControl") {}

void TestBlockControl::Start() {
    id = 0;
    if (ShapeCount() > 0) Show();
}

void TestBlockControl::Update() {
    const Input& input = world()->input();
    // Read anew each frame; with an empty list neither key changes the id.
    const int count = ShapeCount();
    if (input.GetKeyDown("Right") && id + 1 < count) {
        ++id;
        Show();
    }
    if (input.GetKeyDown("Left") && id > 0) {
        --id;
        Show();
    }
}

void TestBlockControl::Show() {
    if (block != nullptr) block->InitBlock(id);
}

nlohmann::ordered_json TestBlockControl::State() const {
    return {{"id", id}, {"count", GameManager::instance->listBlockData.size()}};
}
