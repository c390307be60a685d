#pragma once

#include <random>

namespace limaris {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    virtual void SeedFromClock() = 0;
    // Uniform in [0, 1): never 1.
    virtual float NextUniform() = 0;
};

// A Mersenne Twister reseeded from the system clock.
class ClockRandomSource final : public RandomSource {
public:
    void SeedFromClock() override;
    float NextUniform() override;

    // The top 24 bits of a draw as a float in [0, 1).
    static float ToUnitFloat(std::uint32_t bits);

private:
    std::mt19937 generator_;
};

}  // namespace limaris
