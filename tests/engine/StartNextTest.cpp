/*
 * Drives the engine through a Rig whose fake view records every call as one line of text, then
 * compares the recorded calls and the TestState fields after Start and Next. Start is expected to
 * run a nested Next first and then build question one, so its call list holds the reset calls
 * twice. Next refuses before the start and on an unchecked question, and does nothing once
 * question 60 is checked. The id list given to Rig becomes the first entries of the question
 * order, as the IdAt and prompt checks show.
 */
#include <gtest/gtest.h>

#include <set>

#include "FakeMainView.h"

namespace limaris {
namespace {

using testing::Rig;
using Calls = std::vector<std::string>;

// The exact call strings the fake view records for the two notices, so a test can compare a whole
// call list at once.
const std::string PressStart = testing::ShowInfoCall(expected::PressStart);
const std::string PressCheck = testing::ShowInfoCall(expected::PressCheck);

// The call that puts the prompt of question id on Label1; id must be a question that FindQuestion
// knows.
std::string PromptCall(int id) {
    return "SetCaption(Label1, \"" + std::string(FindQuestion(id)->Prompt) + "\")";
}

// The first six calls come from the nested Next: hide Command1, show Command4, clear the verdict,
// number "1", hide the hint, empty the box. Start then repeats the verdict, number and hint calls,
// writes the prompt, and shows Label8 last because question 18 carries a hint.
TEST(Start, RunsTheNestedNextThenBuildsAndShowsQuestionOne) {
    Rig rig({18});
    rig.view.text1 = "typed before the start";
    rig.engine.Start();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{
                                        "SetVisible(Command1, false)",
                                        "SetVisible(Command4, true)",
                                        "SetCaption(Label2, \"\")",
                                        "SetCaption(Label6, \"1\")",
                                        "SetVisible(Label8, false)",
                                        "SetText(Text1, \"\")",
                                        "SetCaption(Label2, \"\")",
                                        "SetCaption(Label6, \"1\")",
                                        "SetVisible(Label8, false)",
                                        PromptCall(18),
                                        "SetVisible(Label8, true)",
                                    }));
    EXPECT_EQ(rig.random.seeds, 1);
    EXPECT_EQ(rig.state.StartMark, 5);
    EXPECT_EQ(rig.state.QuestionNo, 1);
    EXPECT_EQ(rig.state.CheckedCount, 0);
    EXPECT_EQ(rig.state.ErrorCount, 0);
    // The text typed before the start is gone because the nested Next empties the box.
    EXPECT_EQ(rig.view.text1, "");
    EXPECT_EQ(rig.state.QuestionOrder.IdAt(1), 18);
}

// Question 48 has no hint, so Label8 stays hidden while its prompt still reaches Label1.
TEST(Start, HidesNoHintForOtherKinds) {
    Rig rig({48});
    rig.engine.Start();
    EXPECT_FALSE(rig.view.visible[ControlId::Label8]);
    EXPECT_EQ(rig.view.Caption(ControlId::Label1), FindQuestion(48)->Prompt);
}

// A second Start after question 2 is reached records no call, keeps the number, does not seed the
// random source again, and leaves all 60 positions of the order as they were.
TEST(Start, RunsOnceOnly) {
    Rig rig({5});
    rig.StartTest();
    rig.AnswerRight();
    rig.engine.Next();
    const IdOrder before = rig.state.QuestionOrder;
    rig.view.TakeCalls();
    rig.engine.Start();
    EXPECT_TRUE(rig.view.TakeCalls().empty());
    EXPECT_EQ(rig.state.QuestionNo, 2);
    EXPECT_EQ(rig.random.seeds, 1);
    for (int p = 1; p <= 60; ++p) EXPECT_EQ(rig.state.QuestionOrder.IdAt(p), before.IdAt(p));
}

// Before the start, Next raises only the press-start notice; the typed "12" stays and no counter
// moves.
TEST(Next, BeforeStartOnlyAsksForTheStart) {
    Rig rig;
    rig.view.text1 = "12";
    rig.engine.Next();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{PressStart}));
    EXPECT_EQ(rig.state.QuestionNo, 0);
    EXPECT_EQ(rig.state.StartMark, 0);
    EXPECT_EQ(rig.view.text1, "12");
}

// On an unchecked question, Next still runs its first three reset calls before the notice, but
// neither advances nor empties the box.
TEST(Next, OnAnUncheckedQuestionClearsTheVerdictThenRefuses) {
    Rig rig({1, 2});
    rig.StartTest();
    rig.view.text1 = "1";
    rig.engine.Next();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{
                                        "SetVisible(Command1, false)",
                                        "SetVisible(Command4, true)",
                                        "SetCaption(Label2, \"\")",
                                        PressCheck,
                                    }));
    EXPECT_EQ(rig.state.QuestionNo, 1);
    EXPECT_EQ(rig.view.text1, "1");
    EXPECT_EQ(rig.view.Caption(ControlId::Label1), FindQuestion(1)->Prompt);
}

TEST(Next, FromACheckedQuestionShowsTheNextOne) {
    Rig rig({1, 2});
    rig.StartTest();
    rig.Answer("11");
    rig.view.TakeCalls();
    rig.engine.Next();
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{
                                        "SetVisible(Command1, false)",
                                        "SetVisible(Command4, true)",
                                        "SetCaption(Label2, \"\")",
                                        "SetCaption(Label6, \"2\")",
                                        "SetVisible(Label8, false)",
                                        "SetText(Text1, \"\")",
                                        PromptCall(2),
                                    }));
    EXPECT_EQ(rig.state.QuestionNo, 2);
    EXPECT_EQ(rig.state.CheckedCount, 1);
}

// Ids 20 and 30 carry the hint and 50 does not, so Label8 goes shown, hidden, shown.
TEST(Next, HintGoesWithTheDecToHexQuestion) {
    Rig rig({20, 50, 30});
    rig.StartTest();
    EXPECT_TRUE(rig.view.visible[ControlId::Label8]);
    rig.AnswerRight();
    rig.engine.Next();
    EXPECT_FALSE(rig.view.visible[ControlId::Label8]);
    rig.AnswerRight();
    rig.engine.Next();
    EXPECT_TRUE(rig.view.visible[ControlId::Label8]);
}

// Answers right and presses Next 59 times. Only the step that arrives at 60 may move Command4, and
// a set of 60 distinct ids shows that no id is asked twice.
TEST(Next, WholeTestAsksEveryIdOnceInOrderAndMovesButtonsAtSixty) {
    Rig rig;
    rig.StartTest();
    std::vector<int> asked{rig.state.QuestionOrder.IdAt(1)};
    for (int n = 2; n <= 60; ++n) {
        rig.AnswerRight();
        rig.view.TakeCalls();
        rig.engine.Next();
        const Calls calls = rig.view.TakeCalls();
        const bool moved =
            std::find(calls.begin(), calls.end(), "MoveTo(Command4, 14000, 10000)") != calls.end();
        EXPECT_EQ(moved, n == 60) << "question " << n;
        ASSERT_EQ(rig.state.QuestionNo, n);
        asked.push_back(rig.state.QuestionOrder.IdAt(n));
        EXPECT_EQ(rig.view.Caption(ControlId::Label1), FindQuestion(asked.back())->Prompt);
        EXPECT_EQ(rig.view.Caption(ControlId::Label6), std::to_string(n));
    }
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 60u);
    EXPECT_EQ(rig.view.positions[ControlId::Command4], std::make_pair(14000, 10000));
    EXPECT_EQ(rig.view.positions[ControlId::Command2], std::make_pair(2300, 3140));
}

// The arrival at 60 gives 9 calls: the three reset calls, the number "60", the hint call, the two
// moves, the empty box, and the prompt. The moves come before the box is cleared.
TEST(Next, ArrivingAtSixtyMovesNextThenCheckBeforeClearingTheBox) {
    Rig rig;
    rig.PlayTo(59, 0);
    rig.engine.Next();
    const Calls calls = rig.view.TakeCalls();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[3], "SetCaption(Label6, \"60\")");
    EXPECT_EQ(calls[5], "MoveTo(Command4, 14000, 10000)");
    EXPECT_EQ(calls[6], "MoveTo(Command2, 2300, 3140)");
    EXPECT_EQ(calls[7], "SetText(Text1, \"\")");
}

// With question 60 checked (CheckedCount 60), Next records nothing and leaves the box alone.
TEST(Next, PastTheLastQuestionChangesNothing) {
    Rig rig;
    rig.PlayTo(60, 0);
    rig.view.text1 = "kept";
    rig.engine.Next();
    EXPECT_TRUE(rig.view.TakeCalls().empty());
    EXPECT_EQ(rig.state.QuestionNo, 60);
    EXPECT_EQ(rig.state.CheckedCount, 60);
    EXPECT_EQ(rig.view.text1, "kept");
}

// On question 60 with no check yet, the last call is still the check notice.
TEST(Next, OnTheLastQuestionUncheckedStillAsksForTheCheck) {
    Rig rig;
    rig.PlayTo(59, 0);
    rig.engine.Next();
    rig.view.TakeCalls();
    rig.engine.Next();
    EXPECT_EQ(rig.view.TakeCalls().back(), PressCheck);
    EXPECT_EQ(rig.state.QuestionNo, 60);
}

}  // namespace
}  // namespace limaris
