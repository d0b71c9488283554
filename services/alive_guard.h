#pragma once

#include <memory>
#include <utility>

// A weak hold on its owner for callbacks that may come after the owner is gone: a service answers
// a hub or a component that the world has destroyed since it asked, and the answer goes nowhere.
class AliveGuard {
public:
    AliveGuard() = default;
    AliveGuard(const AliveGuard&) = delete;
    AliveGuard& operator=(const AliveGuard&) = delete;

    // `f`, made to do nothing once the owner of this guard has been destroyed.
    template <class F>
    auto Wrap(F f) const {
        return
            [alive = std::weak_ptr<const bool>(token_), f = std::move(f)](auto&&... args) mutable {
                if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
            };
    }

private:
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};
