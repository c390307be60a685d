#pragma once

#include <string_view>

#include "MainView.h"
#include "RandomSource.h"
#include "TestState.h"

namespace limaris {

// Fills an all-zero order with a random order of the ids 1-60, by rejection:
// a drawn id already placed is thrown away and drawn again.
void BuildQuestionOrder(IdOrder& order, RandomSource& random);

// Percentage of right answers, rounded to single precision.
float ComputeScore(int questionNo, int errorCount);
// "Ваша оценка: N" for the grade band of a score.
std::string_view GradeCaption(float score);

// The quiz's actions, bound one to each event of the main window.
class TestEngine {
public:
    TestEngine(TestState& state, MainView& view, RandomSource& random)
        : state_(state), view_(view), random_(random) {}

    void Start();
    void Next();
    void Check();
    void Exit();
    void Tick();

private:
    void ShowQuestion();

    TestState& state_;
    MainView& view_;
    RandomSource& random_;
};

}  // namespace limaris
