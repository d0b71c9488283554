#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/node.h"

class Block;

// The piece viewer: shows one shape of the piece catalogue at a time on its piece, and steps to
// the next or the previous one with the right and left arrow keys, stopping at either end.
class TestBlockControl : public Node {
public:
    TestBlockControl();

    // The piece that shows the shape; authored.
    Block* block = nullptr;

    // The shape now shown, an index into the catalogue.
    int shownId() const { return id; }
    // For the state dump: the shape shown and the shapes there are.
    nlohmann::ordered_json State() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Show();

    int id = 0;
};
