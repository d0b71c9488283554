/*
 * Gathers the pressable areas of a subtree and picks one by direction, reading order or distance.
 * Pressables builds a list; Toward, Along and Nearest search whatever list they are given and keep
 * nothing between calls. The lists hold plain pointers, so they are good only while the nodes
 * live.
 */
#include "engine/core/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Areas whose centres are closer than this up or down sit in one row.
constexpr float kRowTolerance = 0.3f;
// How far ahead an area must be to count as lying that way at all.
constexpr float kAhead = 0.05f;

void Collect(Node& node, std::vector<HitArea*>& out) {
    // A hidden or destroyed node cuts off its whole subtree. Ancestors above the scope are not
    // seen here, so Pressables checks them first.
    if (!node.activeSelf() || node.destroyed()) return;
    if (auto* area = dynamic_cast<HitArea*>(&node); area != nullptr && area->onPress) {
        out.push_back(area);
    }
    for (const auto& child : node.children()) Collect(*child, out);
}

std::vector<HitArea*> ReadingOrder(std::vector<HitArea*> areas) {
    // Sorting by height first makes each row one unbroken run, which the loop below relies on.
    std::stable_sort(areas.begin(), areas.end(), [](const HitArea* a, const HitArea* b) {
        return a->position().y > b->position().y;
    });
    // Rows of nearly equal height, each from the left.
    for (auto row = areas.begin(); row != areas.end();) {
        // A row is measured from its topmost area, not from neighbour to neighbour: heights 1.0,
        // 0.8 and 0.6 give two rows, as 0.6 lies 0.4 below the top.
        const float top = (*row)->position().y;
        auto end = std::find_if(row, areas.end(), [top](const HitArea* a) {
            return top - a->position().y > kRowTolerance;
        });
        std::stable_sort(row, end, [](const HitArea* a, const HitArea* b) {
            return a->position().x < b->position().x;
        });
        row = end;
    }
    return areas;
}
}  // namespace

namespace focus {
std::vector<HitArea*> Pressables(Node& scope) {
    std::vector<HitArea*> out;
    if (scope.activeInHierarchy()) Collect(scope, out);
    return out;
}

HitArea* Toward(const std::vector<HitArea*>& areas, HitArea* from, int dx, int dy) {
    // A zero direction has no length to divide by.
    if (from == nullptr || (dx == 0 && dy == 0)) return from;
    const float length = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
    const float ux = static_cast<float>(dx) / length, uy = static_cast<float>(dy) / length;
    const Vec3 at = from->position();
    HitArea* best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (HitArea* a : areas) {
        const Vec3 d = a->position() - at;
        // Projected on the unit direction, `ahead` is the distance along it and `off` the distance
        // to its side.
        const float ahead = d.x * ux + d.y * uy;
        const float off = std::fabs(d.x * uy - d.y * ux);
        // A neighbour in the same row is not above it, however slightly higher it sits.
        if (a == from || ahead < kAhead || ahead < off / 2) continue;
        // Going right, an area 3 ahead and level scores 3 and beats one 2 ahead and 1 off, which
        // scores 4. On a tie the earlier in the list stays.
        if (const float score = ahead + 2 * off; score < bestScore) {
            bestScore = score;
            best = a;
        }
    }
    return best;
}

HitArea* Along(const std::vector<HitArea*>& areas, HitArea* from, int by) {
    if (areas.empty()) return nullptr;
    const std::vector<HitArea*> order = ReadingOrder(areas);
    const auto it = std::find(order.begin(), order.end(), from);
    if (it == order.end()) return order.front();
    const auto n = static_cast<long>(order.size());
    // The added n mends the negative remainder: with 3 areas, one back from index 0 gives -1, then
    // 2, the last.
    const long i = ((it - order.begin() + by) % n + n) % n;
    return order[static_cast<size_t>(i)];
}

HitArea* Nearest(const std::vector<HitArea*>& areas, Vec3 at) {
    HitArea* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (HitArea* a : areas) {
        const Vec3 d = a->position() - at;
        if (const float distance = std::hypot(d.x, d.y); distance < bestDistance) {
            bestDistance = distance;
            best = a;
        }
    }
    return best;
}
}  // namespace focus
