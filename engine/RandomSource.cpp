#include "RandomSource.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

namespace limaris {

ClockRandomSource::ClockRandomSource(Clock now) : now_(std::move(now)) {}

std::chrono::system_clock::time_point ClockRandomSource::SystemClock() {
    return std::chrono::system_clock::now();
}

void ClockRandomSource::SeedFromClock() {
    const auto ticks = now_().time_since_epoch().count();
    const auto bits = static_cast<std::uint64_t>(ticks);
    std::seed_seq seed{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)};
    generator_.seed(seed);
}

float ClockRandomSource::NextUniform() {
    return ToUnitFloat(static_cast<std::uint32_t>(generator_()));
}

float ClockRandomSource::ToUnitFloat(std::uint32_t bits) {
    // 24 bits fill a float's mantissa exactly, so the largest result is 1 - 2^-24;
    // std::generate_canonical<float> may round up to 1.0 instead.
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}

}  // namespace limaris
