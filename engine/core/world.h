#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

class Log;

// The handle on a screen that loads in the background. The screen replaces the open one at the
// start of the first frame after it has loaded while `allowSceneActivation` is true.
struct ScreenLoad {
    std::string name;
    bool allowSceneActivation = true;
    float progress = 0;  // 0.9 once built and waiting at the gate, 1 when active
    bool isDone = false;
};

// Everything that lives in one run of the game: the node tree (the open screen, and the objects
// that outlive screens), the frame clock and the routine scheduler.
class World {
public:
    using ScreenBuilder = std::function<void(Node& root)>;

    World();
    // Routine failures nobody awaits go to `log` (without one, to standard error).
    explicit World(Log& log);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose clock the Time accessors read: the newest one alive.
    static World* current();

    void RegisterScreen(std::string name, ScreenBuilder builder);
    // Replaces the open screen at once (the first screen of a run).
    void ShowScreen(const std::string& name);
    std::shared_ptr<ScreenLoad> LoadScreenAsync(const std::string& name);
    const std::string& activeScreen() const { return activeScreen_; }

    // One frame: the clock, any screen change, Start of new nodes, Update of shown nodes, routines,
    // and the destruction of what was destroyed.
    void Step(double dt);
    void Draw(Canvas& canvas);
    // Draws `root` and its shown descendants by sortingOrder, for nodes that draw their own
    // subtree.
    void DrawSubtree(Node& root, Canvas& canvas);

    Node& screenRoot() { return *screenRoot_; }
    Node& persistentRoot() { return *persistentRoot_; }
    Scheduler& scheduler() { return scheduler_; }
    const Time::State& clock() const { return clock_; }
    // The main camera; its pixel size is the window's (or the headless screen's).
    Camera& camera() { return camera_; }
    Input& input() { return input_; }
    // The world point under the pointer, through the main camera, in the board's plane.
    Vec3 PointerWorld() const { return camera_.ScreenToWorld(input_.mousePosition()); }

    // Node bookkeeping; nodes call these for themselves.
    void ScheduleDestroy(Node& node, float delay);
    void KeepAcrossScreens(Node& node);
    void Forget(const Node& node);

private:
    explicit World(Log* log);
    void AdvanceScreenLoad();
    void DispatchPress();
    void CollectShown(Node& node, std::vector<Node*>& out);
    static void CollectDrawn(Node& node, std::vector<Node*>& out);
    static void DrawSorted(std::vector<Node*>& nodes, Canvas& canvas);
    void RunDestroys();
    // Ends the routines of a subtree about to be destroyed while all of it is still whole, so no
    // routine frame outlives the members of the node it belongs to.
    void Retire(Node& root);
    static void MarkDestroyed(Node& node);
    void Replace(std::unique_ptr<Node>& root, std::unique_ptr<Node> with);

    Time::State clock_;
    Camera camera_;
    Input input_;
    Scheduler scheduler_;
    std::unique_ptr<Node> persistentRoot_;
    std::unique_ptr<Node> screenRoot_;
    std::map<std::string, ScreenBuilder, std::less<>> screens_;
    std::string activeScreen_;
    std::shared_ptr<ScreenLoad> pendingLoad_;
    std::unique_ptr<Node> pendingRoot_;
    struct PendingDestroy {
        Node* node;
        double at;
    };
    std::vector<PendingDestroy> destroys_;
    std::vector<Node*> frameNodes_;
    std::vector<Node*> drawNodes_;
    World* previous_ = nullptr;
};
