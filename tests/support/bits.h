#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// The bits of a float or a double, to compare two values exactly. By memcpy, as the browser
// build's C++ library has no std::bit_cast.
template <typename Float>
auto BitsOf(Float value) {
    static_assert(std::is_floating_point_v<Float> && (sizeof(Float) == 4 || sizeof(Float) == 8));
    std::conditional_t<sizeof(Float) == 8, uint64_t, uint32_t> bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
