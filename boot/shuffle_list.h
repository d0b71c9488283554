#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

#include "engine/core/random.h"

// In-place uniform shuffle of any indexable list (vector, array, deque, plain array). It draws
// exactly one number per element past the first, so a list of 0 or 1 elements costs no draw and
// leaves the random sequence of the rest of the game untouched.
class ShuffleList {
public:
    template <typename List>
    static void Shuffle(List& list, Random& random) {
        auto n = static_cast<std::size_t>(std::size(list));
        while (n > 1) {
            const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};
