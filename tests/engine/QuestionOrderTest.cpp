/*
 * Tests BuildQuestionOrder, which fills an IdOrder with the ids 1 to 60 in an order drawn from a
 * RandomSource, and ClockRandomSource, which seeds itself from the system clock. Scripted draws
 * pin how a draw maps to an id and that repeated ids are skipped. An injected clock makes builds
 * reproducible for the spread and seed tests, and the real clock is used to check that two runs
 * differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <set>
#include <vector>

#include "FakeMainView.h"
#include "TestEngine.h"

namespace limaris {
namespace {

using testing::ScriptedRandom;

void ExpectPermutation(const IdOrder& order) {
    std::set<int> seen;
    for (int position = 1; position <= 60; ++position) {
        const int id = order.IdAt(position);
        EXPECT_GE(id, 1) << "position " << position;
        EXPECT_LE(id, 60) << "position " << position;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 60u);
}

TEST(QuestionOrder, ClockSourceBuildsAPermutation) {
    ClockRandomSource random;
    IdOrder order;
    BuildQuestionOrder(order, random);
    ExpectPermutation(order);
}

// A draw of 0 gives id 1. The second 0 would repeat that id and is dropped without using up
// position 2, so 0.5 gives 31 there. One build reseeds once.
TEST(QuestionOrder, RepeatedDrawIsThrownAwayWithoutAdvancing) {
    ScriptedRandom random({0.0f, 0.0f, 0.5f});
    IdOrder order;
    BuildQuestionOrder(order, random);
    EXPECT_EQ(order.IdAt(1), 1);
    EXPECT_EQ(order.IdAt(2), 31);
    EXPECT_EQ(random.seeds, 1);
}

// The largest float below 1 must still give 60, not 61. Its second use is a repeat and is skipped,
// and the cycling draws finish the order.
TEST(QuestionOrder, DrawBoundsGiveFirstAndLastId) {
    const float largestBelowOne = std::nextafter(1.0f, 0.0f);
    ScriptedRandom random({largestBelowOne, 0.0f});
    IdOrder order;
    random.Push(largestBelowOne);
    BuildQuestionOrder(order, random);
    EXPECT_EQ(order.IdAt(1), 60);
    EXPECT_EQ(order.IdAt(2), 1);
    ExpectPermutation(order);
}

TEST(QuestionOrder, UnitFloatNeverReachesOne) {
    EXPECT_EQ(ClockRandomSource::ToUnitFloat(0), 0.0f);
    // 0xFFFFFFFF maps to the largest float under 1 rather than rounding up to 1.
    EXPECT_EQ(ClockRandomSource::ToUnitFloat(0xFFFFFFFFu), std::nextafter(1.0f, 0.0f));
    ClockRandomSource random;
    random.SeedFromClock();
    for (int i = 0; i < 100000; ++i) {
        const float r = random.NextUniform();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

// A clock that shows the given times since the epoch, one per reading, the last one repeated.
ClockRandomSource::Clock ClockAt(std::vector<std::chrono::nanoseconds> readings) {
    // next is clamped to the last index, so readings past the end repeat the last one. readings
    // must hold at least one value.
    return [readings = std::move(readings), next = std::size_t{0}]() mutable {
        const auto reading = readings[std::min(next++, readings.size() - 1)];
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(reading));
    };
}

std::vector<int> Build(ClockRandomSource& random) {
    IdOrder order;
    BuildQuestionOrder(order, random);
    std::vector<int> ids;
    for (int position = 1; position <= 60; ++position) ids.push_back(order.IdAt(position));
    return ids;
}

std::vector<int> BuildAt(std::chrono::nanoseconds reading) {
    ClockRandomSource random(ClockAt({reading}));
    return Build(random);
}

TEST(QuestionOrder, EveryIdIsDrawnAtEveryPosition) {
    // A uniform source places each id at each position about equally often.
    constexpr int builds = 6000;
    std::vector<std::chrono::nanoseconds> readings;
    // Readings are 1000 ns apart, one for each build.
    for (int b = 0; b < builds; ++b) readings.emplace_back(1'790'000'000'000'000'000 + b * 1000);
    ClockRandomSource random(ClockAt(readings));
    std::array<std::array<int, 61>, 61> counts{};
    for (int b = 0; b < builds; ++b) {
        IdOrder order;
        BuildQuestionOrder(order, random);
        for (int position = 1; position <= 60; ++position)
            ++counts[static_cast<std::size_t>(position)][static_cast<std::size_t>(order.IdAt(position))];
    }
    for (int position = 1; position <= 60; ++position) {
        for (int id = 1; id <= 60; ++id) {
            const int count = counts[static_cast<std::size_t>(position)][static_cast<std::size_t>(id)];
            // Each cell's mean is 6000 / 60 = 100, and the bounds 40 and 170 leave room for
            // chance.
            EXPECT_GT(count, 40) << "id " << id << " at position " << position;
            EXPECT_LT(count, 170) << "id " << id << " at position " << position;
        }
    }
}

TEST(QuestionOrder, BuildsAtDifferentTimesDiffer) {
    using std::chrono::nanoseconds;
    using std::chrono::seconds;
    const nanoseconds morning = seconds(1'788'249'600);
    // The order depends on the reading alone, down to a change of one nanosecond.
    EXPECT_EQ(BuildAt(morning), BuildAt(morning)) << "the clock alone seeds the order";
    EXPECT_NE(BuildAt(morning), BuildAt(morning + seconds(1)));
    EXPECT_NE(BuildAt(morning), BuildAt(morning + nanoseconds(1)));
}

TEST(QuestionOrder, TwoRunsReadTheSystemClock) {
    // Two program runs: fresh sources on the real clock, at two different readings.
    ClockRandomSource firstRun;
    const auto first = Build(firstRun);
    const auto firstDone = std::chrono::system_clock::now();
    // Busy-waits until the clock moves past the first build's finish, so the second source cannot
    // see the same reading.
    while (std::chrono::system_clock::now() == firstDone) {
    }
    ClockRandomSource secondRun;
    EXPECT_NE(first, Build(secondRun));
}

TEST(QuestionOrder, PositionsOutsideTheOrderReadAsZero) {
    ClockRandomSource random;
    IdOrder order;
    BuildQuestionOrder(order, random);
    // IdAt gives 0 outside positions 1–60, and FindQuestion rejects 0.
    EXPECT_EQ(order.IdAt(0), 0);
    EXPECT_EQ(order.IdAt(61), 0);
    EXPECT_EQ(order.IdAt(-1), 0);
}

}  // namespace
}  // namespace limaris
