/*
 * Tests NarratedView, which wraps the fake window as the engine's MainView. Between BeginAction
 * and Summary it gathers a one-line account of each user action. NarratedRig hands the engine the
 * narrator and returns the summary of each press. The last test shows that the wrapped window
 * receives exactly the calls a plain Rig's window does.
 */
#include <gtest/gtest.h>

#include "FakeMainView.h"
#include "NarratedView.h"

namespace limaris {
namespace {

using testing::DrawsForOrder;
using testing::FakeMainView;
using testing::ScriptedRandom;

// The engine acting on the window through the narrator; the first questions are ids 7, 18, 48.
struct NarratedRig {
    // Runs one action and returns what the narrator would have said about it.
    template <typename Action>
    std::string Say(Action action) {
        narrated.BeginAction();
        action();
        return narrated.Summary();
    }
    std::string Start() {
        return Say([this] { engine.Start(); });
    }
    std::string Next() {
        return Say([this] { engine.Next(); });
    }
    std::string Check(const std::string& typed) {
        view.text1 = typed;
        return Say([this] { engine.Check(); });
    }
    std::string Exit() {
        return Say([this] { engine.Exit(); });
    }

    // Member order matters: narrated wraps view, and engine uses narrated and random, so each must
    // be declared after what it refers to.
    TestState state;
    FakeMainView view;
    NarratedView narrated{view};
    ScriptedRandom random{DrawsForOrder({7, 18, 48, 1, 2})};
    TestEngine engine{state, narrated, random};
};

const std::string Question1 =
    "Вопрос 1. Переведите число 27 из десятичной системы счисления в восьмеричную";
const std::string Question2 =
    "Вопрос 2. Переведите число 42 из десятичной системы счисления в шестнадцатеричную";

TEST(NarratedView, SaysEachStepOfATestInWords) {
    NarratedRig rig;
    EXPECT_EQ(rig.narrated.Question(), "");
    EXPECT_EQ(rig.Start(), Question1);
    EXPECT_EQ(rig.narrated.Question(), Question1);
    EXPECT_EQ(rig.Check("33"), "Правильно. Ошибок: 0");
    EXPECT_EQ(rig.Next(), Question2);
    EXPECT_EQ(rig.narrated.Question(), Question2);
    // Lowercase "2a" is judged wrong, because the expected answer is "2A".
    EXPECT_EQ(rig.Check("2a"), "Ошибка. Ошибок: 1");
    EXPECT_EQ(rig.Next(),
              "Вопрос 3. Переведите шестнадцатеричное число 2B в десятичную систему счисления");
    // Id 48 asks for 2B in decimal, which is 43.
    EXPECT_EQ(rig.Check("42"), "Ошибка. Ошибок: 2");
    EXPECT_EQ(rig.Next(),
              "Вопрос 4. Переведите число 9 из десятичной системы счисления в восьмеричную");
    EXPECT_EQ(rig.Check("11"), "Правильно. Ошибок: 2");
    rig.Next();
    rig.Check("12");
    // Ids 1 and 2 are answered right, which leaves 3 of 5 correct: a score of 60 and grade 3.
    EXPECT_EQ(rig.Exit(), "Ваша оценка: 3");
    EXPECT_EQ(rig.narrated.Question(), "") << "no question on the result screen";
    // The second Exit only ends the program, and that is not narrated.
    EXPECT_EQ(rig.Exit(), "");
    EXPECT_TRUE(rig.view.ended);
}

TEST(NarratedView, RefusalsAndRepeatsSayNothingOfTheirOwn) {
    NarratedRig rig;
    EXPECT_EQ(rig.Next(), "") << "before the start";
    EXPECT_EQ(rig.Check("33"), "") << "before the start";
    rig.Start();
    EXPECT_EQ(rig.Next(), "") << "unchecked: the message box speaks";
    EXPECT_EQ(rig.Exit(), "") << "unchecked: the message box speaks";
    EXPECT_EQ(rig.Check(""), "") << "empty answer: the message box speaks";
    // Each of the five refused presses above left one message box.
    EXPECT_EQ(rig.view.infos.size(), 5u);
    EXPECT_EQ(rig.Check("34"), "Ошибка. Ошибок: 1");
    EXPECT_EQ(rig.Check("33"), "") << "a judged question is not judged again";
    EXPECT_EQ(rig.narrated.Question(), Question1);
}

TEST(NarratedView, TheClockNeverSpeaks) {
    NarratedRig rig;
    rig.Start();
    rig.Check("33");
    rig.narrated.BeginAction();
    // Sixty-one ticks leave Label11 at "1" yet add nothing to the summary.
    for (int tick = 0; tick < 61; ++tick) rig.engine.Tick();
    EXPECT_EQ(rig.narrated.Summary(), "");
    EXPECT_EQ(rig.view.Caption(ControlId::Label11), "1") << "ticks reach the window";
}

TEST(NarratedView, PassesEveryOperationOnUnchanged) {
    NarratedRig narratedRig;
    testing::Rig plain({7, 18, 48, 1, 2});
    // Both windows get "33" before the start, so both engines judge question 1 with the same
    // input.
    for (auto* view : {&plain.view, &narratedRig.view}) view->text1 = "33";
    plain.engine.Start();
    narratedRig.engine.Start();
    plain.engine.Check();
    narratedRig.engine.Check();
    plain.engine.Tick();
    narratedRig.engine.Tick();
    // Equal logs mean the narrator forwards each call in the same order and with the same
    // arguments.
    EXPECT_EQ(narratedRig.view.calls, plain.view.calls);
}

}  // namespace
}  // namespace limaris
