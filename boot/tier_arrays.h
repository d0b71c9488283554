#pragma once

#include <array>
#include <cstddef>
#include <utility>

inline constexpr int kMaxPieces = 96;
inline constexpr int kTierCount = 10;

// One tier's weight of every piece, by piece id, in percent.
using TierWeights = std::array<float, kMaxPieces>;

// The weight tables of the ten score tiers. Tier 0 is a new game; the number in the other names
// is the score the tier starts above.
struct TierArrays {
    TierWeights Percent0{};
    TierWeights Percent200{};
    TierWeights Percent300{};
    TierWeights Percent700{};
    TierWeights Percent800{};
    TierWeights Percent1000{};
    TierWeights Percent1100{};
    TierWeights Percent1200{};
    TierWeights Percent2000{};
    TierWeights Percent3000{};

    // Tier index 0 to 9; any other index throws std::out_of_range.
    const TierWeights& Tier(int tier) const;
    TierWeights& Tier(int tier) {
        return const_cast<TierWeights&>(std::as_const(*this).Tier(tier));
    }
};

inline const TierWeights& TierArrays::Tier(int tier) const {
    static constexpr std::array<TierWeights TierArrays::*, kTierCount> kInTierOrder = {
        &TierArrays::Percent0,    &TierArrays::Percent200,  &TierArrays::Percent300,
        &TierArrays::Percent700,  &TierArrays::Percent800,  &TierArrays::Percent1000,
        &TierArrays::Percent1100, &TierArrays::Percent1200, &TierArrays::Percent2000,
        &TierArrays::Percent3000};
    return this->*kInTierOrder.at(static_cast<std::size_t>(tier));
}
