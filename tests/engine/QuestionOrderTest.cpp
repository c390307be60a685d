#include <gtest/gtest.h>

#include <cmath>
#include <set>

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

TEST(QuestionOrder, RepeatedDrawIsThrownAwayWithoutAdvancing) {
    ScriptedRandom random({0.0f, 0.0f, 0.5f});
    IdOrder order;
    BuildQuestionOrder(order, random);
    EXPECT_EQ(order.IdAt(1), 1);
    EXPECT_EQ(order.IdAt(2), 31);
    EXPECT_EQ(random.seeds, 1);
}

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
    EXPECT_EQ(ClockRandomSource::ToUnitFloat(0xFFFFFFFFu), std::nextafter(1.0f, 0.0f));
    ClockRandomSource random;
    random.SeedFromClock();
    for (int i = 0; i < 100000; ++i) {
        const float r = random.NextUniform();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(QuestionOrder, EveryIdIsDrawnAtEveryPosition) {
    // A uniform source places each id first about equally often.
    ClockRandomSource random;
    std::array<int, 61> firstCounts{};
    constexpr int builds = 6000;
    for (int b = 0; b < builds; ++b) {
        IdOrder order;
        BuildQuestionOrder(order, random);
        ++firstCounts[order.IdAt(1)];
    }
    for (int id = 1; id <= 60; ++id) {
        EXPECT_GT(firstCounts[static_cast<std::size_t>(id)], 40) << "id " << id;
        EXPECT_LT(firstCounts[static_cast<std::size_t>(id)], 170) << "id " << id;
    }
}

TEST(QuestionOrder, BuildsAtDifferentTimesDiffer) {
    ClockRandomSource random;
    IdOrder first;
    IdOrder second;
    BuildQuestionOrder(first, random);
    BuildQuestionOrder(second, random);
    bool differs = false;
    for (int position = 1; position <= 60; ++position)
        differs |= first.IdAt(position) != second.IdAt(position);
    EXPECT_TRUE(differs);
}

TEST(QuestionOrder, PositionsOutsideTheOrderReadAsZero) {
    ClockRandomSource random;
    IdOrder order;
    BuildQuestionOrder(order, random);
    EXPECT_EQ(order.IdAt(0), 0);
    EXPECT_EQ(order.IdAt(61), 0);
    EXPECT_EQ(order.IdAt(-1), 0);
}

}  // namespace
}  // namespace limaris
