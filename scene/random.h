// The game's one random generator. Levels must come out the same for a seed
// on every compiler, so this is our own: a 64-bit linear congruential step
// (Knuth's MMIX constants) whose high 32 bits are the output, and
// rnd(n) = (output * n) >> 32, an integer in [0, n).
#pragma once

#include <cstdint>

namespace gw {

class GameRandom {
public:
    void Seed(std::uint64_t seed) { state_ = seed; }
    std::uint64_t State() const { return state_; }

    std::uint32_t Next32() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 32);
    }
    // An integer in [0, n); 0 when n <= 0.
    std::int32_t rnd(std::int32_t n) {
        if (n <= 0) return 0;
        return static_cast<std::int32_t>((std::uint64_t(Next32()) * std::uint64_t(n)) >> 32);
    }

private:
    std::uint64_t state_ = 0x853C49E6748FEA9BULL;
};

}  // namespace gw
