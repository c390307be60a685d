/*
 * Tests TestEngine::Check through a rig whose view records the calls it receives. A parameterized
 * suite feeds many variants of typed answers and expects only the exact expected text to pass. The
 * single tests cover the refusals before Start and on an empty box, the order of captions in a
 * judgement, judging each question once, and the running error count.
 */
#include <gtest/gtest.h>

#include "FakeMainView.h"

namespace limaris {
namespace {

using testing::Rig;
using Calls = std::vector<std::string>;

// One row: a question id, the text typed for it, and whether it should be judged right.
struct AnswerCase {
    const char* name;
    int id;
    std::string typed;
    bool right;
};

// Lets gtest print a row by its name instead of as raw bytes, which matters for the mebibyte row.
void PrintTo(const AnswerCase& row, std::ostream* out) {
    *out << row.name;
}

class AnswerComparison : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerComparison, IsJudgedAsExactText) {
    const AnswerCase& c = GetParam();
    Rig rig({c.id});
    rig.StartTest();
    rig.Answer(c.typed);
    EXPECT_EQ(rig.view.Caption(ControlId::Label2), c.right ? "Правильно" : "Ошибка");
    EXPECT_EQ(rig.state.ErrorCount, c.right ? 0 : 1);
    EXPECT_EQ(rig.view.Caption(ControlId::Label4), c.right ? "0" : "1");
    EXPECT_EQ(rig.state.CheckedCount, 1);
    // A non-empty answer, right or wrong, never raises a message box.
    EXPECT_TRUE(rig.view.infos.empty());
}

// Any difference in bytes from the expected text is wrong: case, lookalike letters, blanks, signs,
// prefixes and suffixes. The NUL row is built with an explicit length of 3, since a plain literal
// would stop at the NUL and equal "11". OnlyBlanks is not empty, so it is judged rather than
// refused. The final lambda names each case after its row.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerComparison,
    ::testing::Values(
        AnswerCase{"Right", 1, "11", true}, AnswerCase{"RightHex", 18, "2A", true},
        AnswerCase{"RightDecimal", 54, "111", true}, AnswerCase{"LeadingZero", 1, "011", false},
        AnswerCase{"TwoLeadingZeros", 1, "0011", false},
        AnswerCase{"LowerCaseHex", 18, "2a", false}, AnswerCase{"LowerCaseHexD", 22, "4d", false},
        AnswerCase{"CyrillicLookAlikeA", 18, "2\u0410", false},
        AnswerCase{"CyrillicLookAlikeE", 24, "6\u0415", false},
        AnswerCase{"FullWidthDigits", 1, "\uFF11\uFF11", false},
        AnswerCase{"BlankBefore", 18, " 2A", false}, AnswerCase{"BlankAfter", 18, "2A ", false},
        AnswerCase{"BlankBetween", 18, "2 A", false}, AnswerCase{"TabAfter", 18, "2A\t", false},
        AnswerCase{"OnlyBlanks", 18, "   ", false}, AnswerCase{"Sign", 1, "+11", false},
        AnswerCase{"HexPrefix", 18, "0x2A", false}, AnswerCase{"BaseSuffix", 18, "2Ah", false},
        AnswerCase{"Subscript", 1, "11\u2088", false},
        AnswerCase{"EmbeddedNul", 1, std::string("11\0", 3), false},
        AnswerCase{"WrongValue", 1, "12", false},
        AnswerCase{"AnswerOfAnotherQuestion", 17, "2A", false},
        AnswerCase{"OneMebibyte", 1, std::string(1 << 20, '1'), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Check, BeforeStartAsksForTheStart) {
    Rig rig;
    rig.view.text1 = "11";
    rig.engine.Check();
    // The start check comes before the box is read, so GetText is never called.
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{testing::ShowInfoCall(expected::PressStart)}));
    EXPECT_EQ(rig.state.CheckedCount, 0);
    EXPECT_EQ(rig.state.ErrorCount, 0);
}

TEST(Check, EmptyBoxIsRefusedAndNotCounted) {
    Rig rig({1});
    rig.StartTest();
    rig.Answer("");
    // The empty check runs before CheckedCount is raised, so the refused answer leaves the
    // question open for the next try.
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{"GetText(Text1)", testing::ShowInfoCall(expected::EnterAnswer)}));
    EXPECT_EQ(rig.state.CheckedCount, 0);
    rig.Answer("11");
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{
                                        "GetText(Text1)",
                                        "SetCaption(Label2, \"Правильно\")",
                                        "SetCaption(Label4, \"0\")",
                                    }));
    EXPECT_EQ(rig.state.CheckedCount, 1);
}

TEST(Check, WrongAnswerShowsRightThenOverwritesWithError) {
    Rig rig({1});
    rig.StartTest();
    rig.Answer("12");
    // Check writes Правильно first and then overwrites it. It also leaves the typed text in the
    // box.
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{
                                        "GetText(Text1)",
                                        "SetCaption(Label2, \"Правильно\")",
                                        "SetCaption(Label2, \"Ошибка\")",
                                        "SetCaption(Label4, \"1\")",
                                    }));
    EXPECT_EQ(rig.view.text1, "12");
}

TEST(Check, AJudgedQuestionIsNeverJudgedAgain) {
    Rig rig({1, 2});
    rig.StartTest();
    rig.Answer("12");
    rig.view.TakeCalls();
    rig.Answer("11");
    // The second Check raises CheckedCount to 2, past QuestionNo 1, puts it back and returns after
    // only reading the box.
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{"GetText(Text1)"}));
    EXPECT_EQ(rig.view.Caption(ControlId::Label2), "Ошибка");
    EXPECT_EQ(rig.state.ErrorCount, 1);
    EXPECT_EQ(rig.state.CheckedCount, 1);

    rig.engine.Next();
    rig.Answer("12");  // right for id 2
    rig.Answer("99");
    EXPECT_EQ(rig.view.Caption(ControlId::Label2), "Правильно");
    EXPECT_EQ(rig.state.ErrorCount, 1);
    EXPECT_EQ(rig.state.CheckedCount, 2);
}

TEST(Check, EmptiedBoxOnAJudgedQuestionStillAsksForAnAnswer) {
    Rig rig({1});
    rig.StartTest();
    rig.Answer("11");
    rig.view.TakeCalls();
    rig.Answer("");
    // The empty check comes before the already-judged check, so even a judged question gets the
    // refusal.
    EXPECT_EQ(rig.view.TakeCalls(), (Calls{"GetText(Text1)", testing::ShowInfoCall(expected::EnterAnswer)}));
    EXPECT_EQ(rig.state.CheckedCount, 1);
}

TEST(Check, ErrorCountAccumulatesAndShowsAfterTheFirstJudgement) {
    Rig rig;
    rig.StartTest();
    // Label4 stays blank until the first Check writes it.
    EXPECT_EQ(rig.view.Caption(ControlId::Label4), "");
    for (int n = 1; n <= 3; ++n) {
        if (n > 1) rig.engine.Next();
        // "x" is expected to match no question's answer, so each of the three is counted wrong.
        rig.Answer("x");
    }
    EXPECT_EQ(rig.view.Caption(ControlId::Label4), "3");
    rig.engine.Next();
    rig.AnswerRight();
    EXPECT_EQ(rig.view.Caption(ControlId::Label4), "3");
}

TEST(Check, AllSixtyWrongCountsSixty) {
    Rig rig;
    rig.PlayTo(60, 60);
    EXPECT_EQ(rig.state.ErrorCount, 60);
    EXPECT_EQ(rig.view.Caption(ControlId::Label4), "60");
}

}  // namespace
}  // namespace limaris
