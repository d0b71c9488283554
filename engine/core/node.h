#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/vec3.h"

class Canvas;
class World;

// A display object: a place in the tree with a name, a local position and scale, and a shown or
// hidden state. Game classes derive from it and override the lifecycle hooks they need. Parents own
// their children; destroying a node destroys its subtree at the end of the frame.
class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Creates a child of type T at the end of the child list.
    template <class T = Node, class... Args>
    T& AddChild(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        Adopt(std::move(child));
        return ref;
    }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Moves this node under another parent, keeping its world position when asked to.
    void SetParent(Node& newParent, bool worldPositionStays = true);
    // The first node of this name in the subtree (this node included), depth first.
    Node* Find(std::string_view name);
    const Node* Find(std::string_view name) const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Hiding a node ends the routines of its whole subtree, as a hidden object runs nothing.
    void SetActive(bool active);

    RoutineRef StartRoutine(Routine routine);
    void StopRoutine(RoutineRef ref);
    void StopAllRoutines();

    // Removed from the tree at the end of the frame (or once `delay` seconds of game time passed).
    void Destroy(float delay = 0);
    bool destroyed() const { return destroyed_; }
    // Survives the replacement of the screen it was created in.
    void DontDestroyOnLoad();

    World* world() const { return world_; }

    // Drawing order: higher draws later, over lower; equal orders draw in tree order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // A node that draws its whole subtree itself (a cached layer) returns true; the world then
    // leaves its descendants to it.
    virtual bool DrawsOwnSubtree() const { return false; }

protected:
    virtual void Start() {}
    virtual void Update() {}
    virtual void Draw(Canvas&) {}
    // Called when SetActive shows or hides this node (not when an ancestor does).
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class World;
    void Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    void AttachTo(World* world);

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    bool active_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    World* world_ = nullptr;
    int sortingOrder_ = 0;
};
