#include "engine/core/node.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // The world has ended this node's routines before its derived part went; this only catches a
    // node taken down some other way.
    if (world_ != nullptr) {
        world_->scheduler().StopOwnedBy(*this);
        world_->Forget(*this);
    }
}

void Node::Adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    child->AttachTo(world_);
    children_.push_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::AttachTo(World* world) {
    world_ = world;
    for (auto& c : children_) c->AttachTo(world);
}

void Node::SetParent(Node& newParent, bool worldPositionStays) {
    if (parent_ == &newParent) return;
    const Vec3 world = position();
    Node* oldParent = parent_;
    std::unique_ptr<Node> self = oldParent != nullptr ? Detach() : nullptr;
    if (!self) return;  // a root is owned by its world and never moves
    newParent.Adopt(std::move(self));
    if (worldPositionStays) setPosition(world);
}

Node* Node::Find(std::string_view name) {
    return const_cast<Node*>(std::as_const(*this).Find(name));
}

const Node* Node::Find(std::string_view name) const {
    if (name_ == name) return this;
    for (const auto& c : children_) {
        if (const Node* found = c->Find(name)) return found;
    }
    return nullptr;
}

Vec3 Node::position() const {
    if (parent_ == nullptr) return localPosition_;
    return parent_->position() + Vec3::Scale(parent_->lossyScale(), localPosition_);
}

void Node::setPosition(Vec3 world) {
    if (parent_ == nullptr) {
        localPosition_ = world;
        return;
    }
    const Vec3 s = parent_->lossyScale();
    const Vec3 d = world - parent_->position();
    // A parent scaled to zero on an axis keeps the child's offset there; there is no inverse.
    localPosition_ = {s.x != 0 ? d.x / s.x : localPosition_.x,
                      s.y != 0 ? d.y / s.y : localPosition_.y,
                      s.z != 0 ? d.z / s.z : localPosition_.z};
}

Vec3 Node::lossyScale() const {
    if (parent_ == nullptr) return localScale_;
    return Vec3::Scale(parent_->lossyScale(), localScale_);
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->active_) return false;
    }
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active) {
        OnEnable();
    } else {
        OnDisable();
        if (world_ != nullptr) world_->scheduler().StopOwnedWithin(*this);
    }
}

RoutineRef Node::StartRoutine(Routine routine) {
    // Like a hidden object, a node that is not shown (or not in a world) runs nothing.
    if (world_ == nullptr || !activeInHierarchy() || destroyed_) return {};
    return world_->scheduler().Start(*this, std::move(routine));
}

void Node::StopRoutine(RoutineRef ref) {
    if (world_ != nullptr) world_->scheduler().Stop(ref);
}

void Node::StopAllRoutines() {
    if (world_ != nullptr) world_->scheduler().StopOwnedBy(*this);
}

void Node::Destroy(float delay) {
    if (world_ != nullptr) world_->ScheduleDestroy(*this, delay);
}

void Node::DontDestroyOnLoad() {
    if (world_ != nullptr) world_->KeepAcrossScreens(*this);
}
