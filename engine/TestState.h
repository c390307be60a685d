#pragma once

#include <array>
#include <cstdint>

namespace limaris {

// Question ids at positions 1-60; 0 marks a position not yet filled.
class IdOrder {
public:
    static constexpr int Size = 60;

    // 0 for a position outside 1-60: nothing beyond the order is ever read.
    std::uint8_t IdAt(int position) const {
        return InRange(position) ? entries_[static_cast<std::size_t>(position - 1)] : 0;
    }
    void Place(int position, std::uint8_t id) {
        if (InRange(position)) entries_[static_cast<std::size_t>(position - 1)] = id;
    }
    // First position holding id, or 0.
    int Find(std::uint8_t id) const {
        for (int j = 1; j <= Size; ++j) {
            if (entries_[static_cast<std::size_t>(j - 1)] == id) return j;
        }
        return 0;
    }
    int Count(std::uint8_t id) const {
        int n = 0;
        for (auto entry : entries_) n += entry == id;
        return n;
    }

private:
    static constexpr bool InRange(int position) { return position >= 1 && position <= Size; }
    std::array<std::uint8_t, Size> entries_{};
};

// The one test of a program run: all zero when the main window loads, never reset.
struct TestState {
    std::int16_t QuestionNo = 0;
    std::int16_t CheckedCount = 0;
    std::int16_t ErrorCount = 0;
    std::int16_t ExitCount = 0;
    std::int16_t StartMark = 0;
    IdOrder QuestionOrder;
    float Score = 0;
    std::int32_t ElapsedSeconds = 0;
};

// StartMark's value once the test has been started.
inline constexpr std::int16_t Started = 5;

}  // namespace limaris
