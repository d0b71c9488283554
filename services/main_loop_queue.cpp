#include "services/main_loop_queue.h"

#include "engine/core/time.h"

void MainLoopQueue::Post(std::function<void()> action, double delaySeconds) {
    const Item item{Time::frameCount(), Time::realtimeSinceStartup() + delaySeconds,
                    std::move(action)};
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(item);
}

void MainLoopQueue::Hand(std::function<void()> action) {
    // Frame 0 comes before every frame, so it runs at the next pump whatever frame this is.
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back({0, 0, std::move(action)});
}

void MainLoopQueue::Run() {
    const uint64_t frame = Time::frameCount();
    const double now = Time::realtimeSinceStartup();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Item> later;
        for (Item& item : items_) {
            if (item.postedIn < frame && item.due <= now) {
                due.push_back(std::move(item.action));
            } else {
                later.push_back(std::move(item));
            }
        }
        items_ = std::move(later);
    }
    // Outside the lock: an action may post again.
    for (auto& action : due) action();
}

size_t MainLoopQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.size();
}
