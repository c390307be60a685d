#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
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
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The clock read at each reseeding; the system clock unless a test gives its own.
    explicit ClockRandomSource(Clock now = SystemClock);

    void SeedFromClock() override;
    float NextUniform() override;

    // The top 24 bits of a draw as a float in [0, 1).
    static float ToUnitFloat(std::uint32_t bits);

    static std::chrono::system_clock::time_point SystemClock();

private:
    Clock now_;
    std::mt19937 generator_;
};

}  // namespace limaris
