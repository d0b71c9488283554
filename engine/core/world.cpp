/*
 * Drives one run of the game over two node trees, the open screen and the nodes that outlive it.
 * Step works from a list of shown nodes gathered after any screen change, and destruction asked
 * for along the way waits in destroys_ until the frame's end. Replaced trees and nodes due to go
 * pass through Retire, which marks them and stops their routines before they are freed. Drawing
 * and presses gather lists of their own, sorted so that the topmost area gets the press.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/hit_area.h"
#include "engine/gfx/canvas.h"

namespace {
// Worlds nest: each puts back the one it found here, so they must end in reverse order of
// creation.
World* g_current = nullptr;
}

World::World() : World(nullptr) {}

World::World(Log& log) : World(&log) {}

World::World(Log* log)
    : scheduler_(clock_, log),
      persistentRoot_(std::make_unique<Node>("persistent")),
      screenRoot_(std::make_unique<Node>("screen")),
      previous_(g_current) {
    persistentRoot_->AttachTo(this);
    screenRoot_->AttachTo(this);
    g_current = this;
}

World::~World() {
    destroys_.clear();
    // Replace, unlike plain member destruction, stops each tree's routines while its nodes are
    // still whole.
    Replace(pendingRoot_, nullptr);
    Replace(screenRoot_, nullptr);
    Replace(persistentRoot_, nullptr);
    g_current = previous_;
}

World* World::current() {
    return g_current;
}

void World::RegisterScreen(std::string name, ScreenBuilder builder) {
    screens_[std::move(name)] = std::move(builder);
}

void World::ShowScreen(const std::string& name) {
    auto it = screens_.find(name);
    if (it == screens_.end()) throw std::invalid_argument("no screen named " + name);
    auto root = std::make_unique<Node>(name);
    root->AttachTo(this);
    it->second(*root);
    // Swapped in only after the build, so a builder that throws leaves the old screen open.
    Replace(screenRoot_, std::move(root));
    activeScreen_ = name;
}

std::shared_ptr<ScreenLoad> World::LoadScreenAsync(const std::string& name) {
    if (!screens_.contains(name)) throw std::invalid_argument("no screen named " + name);
    pendingLoad_ = std::make_shared<ScreenLoad>();
    pendingLoad_->name = name;
    // A newer request takes over: a tree built for an earlier one is dropped, and the earlier
    // handle no longer advances.
    Replace(pendingRoot_, nullptr);
    return pendingLoad_;
}

void World::AdvanceScreenLoad() {
    if (!pendingLoad_) return;
    if (!pendingRoot_) {
        // The build takes this one frame; the screen then waits at its gate, as a loaded screen
        // does.
        auto root = std::make_unique<Node>(pendingLoad_->name);
        root->AttachTo(this);
        screens_.find(pendingLoad_->name)->second(*root);
        pendingRoot_ = std::move(root);
        pendingLoad_->progress = 0.9f;
        return;
    }
    if (!pendingLoad_->allowSceneActivation) return;
    Replace(screenRoot_, std::move(pendingRoot_));
    activeScreen_ = pendingLoad_->name;
    pendingLoad_->progress = 1;
    pendingLoad_->isDone = true;
    pendingLoad_.reset();
}

void World::Step(double dt) {
    clock_.Advance(dt);
    AdvanceScreenLoad();

    // These are raw pointers, so no listed node may be freed before the loops below end. Nodes
    // created during Start or Update join on the next Step.
    frameNodes_.clear();
    CollectShown(*persistentRoot_, frameNodes_);
    CollectShown(*screenRoot_, frameNodes_);
    for (Node* n : frameNodes_) {
        // Checked again here because an earlier node's Start may have hidden or destroyed this
        // one.
        if (!n->started_ && n->activeInHierarchy() && !n->destroyed_) {
            n->started_ = true;
            n->Start();
        }
    }
    DispatchPress();
    for (Node* n : frameNodes_) {
        if (n->started_ && n->activeInHierarchy() && !n->destroyed_) n->Update();
    }
    scheduler_.Tick();
    RunDestroys();
    input_.EndFrame();
}

void World::DispatchPress() {
    if (!input_.GetMouseButtonDown()) return;
    const Vec3 at = PointerWorld();
    // The press goes to the area drawn last: the highest sorting order, then the latest in the
    // tree. An area is as high as the picture it is on, its parent, so a button on a panel is
    // above the board it covers.
    std::vector<Node*> drawn;
    // Gathered afresh, since Start may have changed the tree. Persistent nodes come last, so at
    // equal order they win the press over the screen's.
    CollectShown(*screenRoot_, drawn);
    CollectShown(*persistentRoot_, drawn);
    auto order = [](const Node* n) {
        return dynamic_cast<const HitArea*>(n) != nullptr && n->parent_ != nullptr
                   ? n->parent_->sortingOrder_
                   : n->sortingOrder_;
    };
    std::stable_sort(drawn.begin(), drawn.end(),
                     [&order](const Node* a, const Node* b) { return order(a) < order(b); });
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        auto* area = dynamic_cast<HitArea*>(*it);
        if (area != nullptr && area->Contains(at)) {
            // An area without a handler still swallows the press. The search ends here, as the
            // handler may change the tree the list points into.
            if (area->onPress) area->onPress();
            return;
        }
    }
}

void World::CollectShown(Node& node, std::vector<Node*>& out) {
    if (!node.active_ || node.destroyed_) return;
    out.push_back(&node);
    for (auto& c : node.children_) CollectShown(*c, out);
}

void World::Draw(Canvas& canvas) {
    canvas.setCamera(camera_);
    drawNodes_.clear();
    CollectDrawn(*screenRoot_, drawNodes_);
    CollectDrawn(*persistentRoot_, drawNodes_);
    DrawSorted(drawNodes_, canvas);
}

void World::DrawSubtree(Node& root, Canvas& canvas) {
    // A local list, because this can run from a node's Draw while World::Draw is still walking
    // drawNodes_. The root is left out, or its Draw would call itself again.
    std::vector<Node*> nodes;
    if (root.active_ && !root.destroyed_) {
        for (auto& c : root.children_) CollectDrawn(*c, nodes);
    }
    DrawSorted(nodes, canvas);
}

void World::CollectDrawn(Node& node, std::vector<Node*>& out) {
    if (!node.active_ || node.destroyed_) return;
    out.push_back(&node);
    // The node is listed but its children are left to its own Draw; otherwise they would be drawn
    // twice.
    if (node.DrawsOwnSubtree()) return;
    for (auto& c : node.children_) CollectDrawn(*c, out);
}

void World::DrawSorted(std::vector<Node*>& nodes, Canvas& canvas) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const Node* a, const Node* b) {
        return a->sortingOrder_ < b->sortingOrder_;
    });
    for (Node* n : nodes) n->Draw(canvas);
}

void World::ScheduleDestroy(Node& node, float delay) {
    destroys_.push_back({&node, clock_.time + delay});
}

void World::KeepAcrossScreens(Node& node) {
    if (node.parent_ != nullptr && node.parent_ != persistentRoot_.get()) {
        node.SetParent(*persistentRoot_, true);
    }
}

void World::Forget(const Node& node) {
    std::erase_if(destroys_, [&node](const PendingDestroy& d) { return d.node == &node; });
}

void World::RunDestroys() {
    std::vector<Node*> due;
    for (const PendingDestroy& d : destroys_) {
        // The slack absorbs rounding: a delay of 0.3f is about 0.300000012 as a double, yet is due
        // when the clock stands at 0.3.
        if (d.at <= clock_.time + 1e-6) due.push_back(d.node);
    }
    for (Node* n : due) {
        // An earlier entry may have taken this node with its parent; Forget keeps the list true.
        const bool stillPending = std::any_of(destroys_.begin(), destroys_.end(),
                                              [n](const PendingDestroy& d) { return d.node == n; });
        if (!stillPending) continue;
        Forget(*n);
        Retire(*n);
        // A node without a parent is only marked and its routines stopped; whoever holds it still
        // owns it.
        if (n->parent_ != nullptr) n->Detach().reset();
    }
}

void World::Retire(Node& root) {
    // Marked first: a frame's destructors must not start anything on the nodes going.
    MarkDestroyed(root);
    scheduler_.StopOwnedWithin(root);
}

void World::MarkDestroyed(Node& node) {
    node.destroyed_ = true;
    for (auto& c : node.children_) MarkDestroyed(*c);
}

void World::Replace(std::unique_ptr<Node>& root, std::unique_ptr<Node> with) {
    if (root) Retire(*root);
    root = std::move(with);
}
