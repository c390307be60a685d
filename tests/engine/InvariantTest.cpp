/*
 * Drives a TestEngine through 200 seeded random sequences of Start, Next, Check, Exit and Tick.
 * After every step it checks that the TestState and what the fake window shows still agree.
 * RandomAnswer picks what is typed before each Check, and ExpectInvariants holds the rules; its
 * fatal assertions stop a walk at the first broken step.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "FakeMainView.h"

namespace limaris {
namespace {

using testing::FakeMainView;
using testing::ScriptedRandom;

// Each drives one test with random presses, ticks and answers, as a careless pupil might.
class RandomWalk : public ::testing::TestWithParam<unsigned> {};

// About a third of the answers are right. Before the start, IdAt(0) gives 0 and FindQuestion(0)
// gives null, so "1" is typed instead.
std::string RandomAnswer(std::mt19937& gen, const TestState& state) {
    // Inputs that match no answer: empty or blank text, lowercase or padded hex, a non-ASCII
    // letter, a negative, and more digits than a 32-bit integer holds.
    static const std::vector<std::string> odd = {"",   " ",  "0",  "2a", "2A ",        "\u0410",
                                                 "11", "-1", "FF", "\t", "99999999999"};
    switch (gen() % 3) {
        case 0: {
            const Question* q = FindQuestion(state.QuestionOrder.IdAt(state.QuestionNo));
            return q ? std::string(q->ExpectedAnswer) : "1";
        }
        case 1:
            return odd[gen() % odd.size()];
        default:
            return std::to_string(gen() % 200);
    }
}

void ExpectInvariants(const TestState& s, const FakeMainView& view) {
    ASSERT_TRUE(s.StartMark == 0 || s.StartMark == 5) << s.StartMark;
    if (s.StartMark == 0) {
        ASSERT_EQ(s.QuestionNo, 0);
        ASSERT_EQ(s.CheckedCount, 0);
        ASSERT_EQ(s.QuestionOrder.Count(0), 60);
        return;
    }
    ASSERT_GE(s.QuestionNo, 1);
    ASSERT_LE(s.QuestionNo, 60);
    // CheckedCount is QuestionNo − 1 while the current question is unanswered, and QuestionNo once
    // it has been judged.
    ASSERT_GE(s.CheckedCount, s.QuestionNo - 1);
    ASSERT_LE(s.CheckedCount, s.QuestionNo);
    ASSERT_GE(s.ErrorCount, 0);
    ASSERT_LE(s.ErrorCount, s.CheckedCount);
    ASSERT_GE(s.Score, 0.0f);
    ASSERT_LE(s.Score, 100.0f);
    ASSERT_LE(s.ExitCount, 2);
    // Sixty distinct ids whose smallest is 1 and largest is 60 can only be 1 to 60, each once.
    std::set<int> ids;
    for (int p = 1; p <= 60; ++p) ids.insert(s.QuestionOrder.IdAt(p));
    ASSERT_EQ(ids.size(), 60u);
    ASSERT_EQ(*ids.begin(), 1);
    ASSERT_EQ(*ids.rbegin(), 60);

    ASSERT_EQ(view.Caption(ControlId::Label6), std::to_string(s.QuestionNo));
    if (s.CheckedCount > 0) {
        ASSERT_EQ(view.Caption(ControlId::Label4), std::to_string(s.ErrorCount));
    }
    // Until the first counted Exit, Label1 holds the current prompt. Command4 has been moved
    // exactly when the last question is reached.
    if (s.ExitCount == 0) {
        const Question* q = FindQuestion(s.QuestionOrder.IdAt(s.QuestionNo));
        ASSERT_EQ(view.Caption(ControlId::Label1), q->Prompt);
        ASSERT_EQ(view.visible.at(ControlId::Label8), q->ShowsHint);
        ASSERT_EQ(view.positions.count(ControlId::Command4) == 1, s.QuestionNo == 60);
    }
}

TEST_P(RandomWalk, NoSequenceBreaksTheTestState) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 gen(seed);
    TestState state;
    FakeMainView view;
    ScriptedRandom random;
    // Draws lie in [0, 0.999). Once the 2000 pushed values run out, ScriptedRandom cycles through
    // fixed draws.
    std::uniform_real_distribution<float> uniform(0.0f, 0.999f);
    for (int i = 0; i < 2000; ++i) random.Push(uniform(gen));
    TestEngine engine(state, view, random);

    for (int step = 0; step < 3000 && !view.ended; ++step) {
        // Weights per step: Start 1/10, Next 3/10, Check 3/10, Exit 1/80, Tick 2/10.
        switch (gen() % 10) {
            case 0:
                engine.Start();
                break;
            case 1:
            case 2:
            case 3:
                engine.Next();
                break;
            case 4:
            case 5:
            case 6:
                view.text1 = RandomAnswer(gen, state);
                engine.Check();
                break;
            case 7:
                // Leaving is rarer, so that walks reach the later questions.
                if (gen() % 8 == 0) engine.Exit();
                break;
            default:
                engine.Tick();
                break;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectInvariants(state, view)) << "after step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::Range(1u, 201u));

}  // namespace
}  // namespace limaris
