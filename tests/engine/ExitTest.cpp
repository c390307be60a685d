/*
 * Tests how a score and its grade caption are computed and what Exit does at each stage of a test.
 * The grade cases call ComputeScore and GradeCaption directly. The Exit cases use a Rig, which
 * wires state, a recording fake window and scripted draws into a TestEngine. Each one plays to
 * some question, presses Exit, and compares the recorded calls, ExitCount and Score. TakeCalls
 * empties the log, so each check sees only the calls made since the last one.
 */
#include <gtest/gtest.h>

#include "FakeMainView.h"

namespace limaris {
namespace {

using testing::Rig;
using Calls = std::vector<std::string>;

struct GradeCase {
    const char* name;
    int questionNo;
    int errorCount;
    float score;
    const char* caption;
};

// Names the row by its name in failure messages instead of a byte dump.
void PrintTo(const GradeCase& row, std::ostream* out) {
    *out << row.name;
}

class GradeTable : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeTable, ScoreAndCaption) {
    const GradeCase& c = GetParam();
    const float score = ComputeScore(c.questionNo, c.errorCount);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(GradeCaption(score), c.caption);
}

// Each score is (questionNo − errorCount) / questionNo × 100, for example 53/60 = 88.333336. The
// rows sit on both sides of each caption change: 90 gives 5 but 88.33 gives 4, 75 gives 4 but
// 73.33 gives 3, and 55 gives 3 but 54.55 gives 2.
INSTANTIATE_TEST_SUITE_P(WorkedValues, GradeTable,
                         ::testing::Values(GradeCase{"Q5E0", 5, 0, 100.0f, "Ваша оценка: 5"},
                                           GradeCase{"Q10E1", 10, 1, 90.0f, "Ваша оценка: 5"},
                                           GradeCase{"Q60E6", 60, 6, 90.0f, "Ваша оценка: 5"},
                                           GradeCase{"Q60E7", 60, 7, 88.333336f, "Ваша оценка: 4"},
                                           GradeCase{"Q5E1", 5, 1, 80.0f, "Ваша оценка: 4"},
                                           GradeCase{"Q8E2", 8, 2, 75.0f, "Ваша оценка: 4"},
                                           GradeCase{"Q60E16", 60, 16, 73.333336f,
                                                     "Ваша оценка: 3"},
                                           GradeCase{"Q20E9", 20, 9, 55.0f, "Ваша оценка: 3"},
                                           GradeCase{"Q9E4", 9, 4, 55.555557f, "Ваша оценка: 3"},
                                           GradeCase{"Q11E5", 11, 5, 54.545456f, "Ваша оценка: 2"},
                                           GradeCase{"Q5E5", 5, 5, 0.0f, "Ваша оценка: 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers every count a graded test can have, from 5 to 60 questions with 0 to all of them wrong,
// against the reference grades in expected::Grade.
TEST(Grade, EveryReachablePairFallsInTheExactBand) {
    for (int total = 5; total <= 60; ++total)
        for (int errors = 0; errors <= total; ++errors)
            EXPECT_EQ(GradeCaption(ComputeScore(total, errors)), expected::Grade(total, errors))
                << total << " questions, " << errors << " wrong";
}

TEST(Exit, BeforeStartEndsTheProgram) {
    Rig rig;
    rig.engine.Exit();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{"EndProgram()"}));
}

// StartTest has already drained the start-up calls, so the refusal message is the only call
// logged.
TEST(Exit, OnAnUncheckedQuestionRefusesWithoutCounting) {
    Rig rig;
    rig.StartTest();
    rig.engine.Exit();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{testing::ShowInfoCall(expected::PressCheck)}));
    EXPECT_EQ(rig.state.ExitCount, 0);
}

TEST(Exit, AfterFourQuestionsEndsWithoutAGrade) {
    Rig rig;
    rig.PlayTo(4, 0);
    rig.engine.Exit();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{"EndProgram()"}));
    EXPECT_EQ(rig.state.ExitCount, 0);
}

// One wrong answer out of five gives 80, which is grade 4. The first press draws the result
// screen, and only the second press ends the program.
TEST(Exit, FromTheFifthQuestionShowsTheResultThenEnds) {
    Rig rig;
    rig.PlayTo(5, 1);
    rig.engine.Exit();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{
                                        "SetEnabled(Timer1, false)",
                                        "SetVisible(Text1, false)",
                                        "SetVisible(Command2, false)",
                                        "SetVisible(Command4, false)",
                                        "SetCaption(Label2, \"\")",
                                        "SetCaption(Label7, \"\")",
                                        "MoveTo(Label1, 300, 2200)",
                                        "MoveTo(Label8, 3000, 5000)",
                                        "SetCaption(Label1, \"Ваша оценка: 4\")",
                                    }));
    EXPECT_EQ(rig.state.Score, 80.0f);
    EXPECT_EQ(rig.state.ExitCount, 1);
    rig.engine.Exit();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{"EndProgram()"}));
    EXPECT_EQ(rig.state.ExitCount, 2);
}

TEST(Exit, RefusedPressOnSeventhQuestionDoesNotCount) {
    Rig rig;
    rig.PlayTo(6, 0);
    rig.engine.Next();
    // Question 7 is unanswered, so this Exit is refused. After answering, the next Exit shows the
    // grade (7 of 7, grade 5) rather than ending, which shows the refused press was not counted.
    rig.engine.Exit();
    EXPECT_EQ(rig.view.infos.back(), expected::PressCheck);
    rig.AnswerRight();
    rig.view.TakeCalls();
    rig.engine.Exit();
    EXPECT_FALSE(rig.view.ended);
    EXPECT_EQ(rig.view.Caption(ControlId::Label1), "Ваша оценка: 5");
}

// Id 17 is a DecToHex question with ShowsHint set, and id 47 is HexToDec. Label8 is moved in both
// cases but stays visible only after 17.
TEST(Exit, HintStaysVisibleOnlyAfterADecToHexQuestion) {
    for (int lastId : {17, 47}) {
        Rig rig({1, 2, 3, 4, lastId});
        rig.PlayTo(5, 0);
        rig.engine.Exit();
        EXPECT_EQ(rig.view.visible[ControlId::Label8], lastId == 17) << lastId;
        EXPECT_EQ(rig.view.positions[ControlId::Label8], std::make_pair(3000, 5000));
    }
}

// The fake's SetEnabled writes to timerEnabled, which starts as true.
TEST(Exit, ResultScreenStopsTheClock) {
    Rig rig;
    rig.PlayTo(5, 0);
    rig.engine.Exit();
    EXPECT_FALSE(rig.view.timerEnabled);
}

}  // namespace
}  // namespace limaris
