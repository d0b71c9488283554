#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A piece's 5 x 5 matrix, indexed [x][y]: x the column from the left, y the row from the top.
// Only a value of exactly 1 is a block; the authors may leave other marks in the matrix.
struct BlockShape {
    static constexpr int kSize = 5;
    // The cell the piece is drawn around and dropped on.
    static constexpr int kReference = 2;

    std::array<std::array<int32_t, kSize>, kSize> cells{};

    std::array<int32_t, kSize>& operator[](int x) { return cells[static_cast<std::size_t>(x)]; }
    const std::array<int32_t, kSize>& operator[](int x) const {
        return cells[static_cast<std::size_t>(x)];
    }

    bool HasBlock(int x, int y) const { return (*this)[x][static_cast<std::size_t>(y)] == 1; }
    int BlockCount() const;

    bool operator==(const BlockShape&) const = default;
};

inline int BlockShape::BlockCount() const {
    int count = 0;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) count += HasBlock(x, y) ? 1 : 0;
    }
    return count;
}
