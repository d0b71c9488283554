#pragma once

#include <optional>

// Whether a window's size is still changing. Dragging an edge sends a new size every frame; what
// is kept for one size is repainted only once no new size has come for `settleSeconds`.
class ResizeSettle {
public:
    // Long enough to span the pauses of a hand dragging an edge, short enough to pass unseen.
    static constexpr double kDefaultSeconds = 0.2;

    void setSettleSeconds(double seconds) { settleSeconds_ = seconds; }
    // The size changed at `now` (seconds on any steady clock).
    void Resized(double now) { lastResize_ = now; }
    bool settling(double now) const {
        return lastResize_.has_value() && now - *lastResize_ < settleSeconds_;
    }

private:
    double settleSeconds_ = kDefaultSeconds;
    std::optional<double> lastResize_;
};
