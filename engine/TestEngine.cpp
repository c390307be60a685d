/*
 * Runs the quiz's actions against a MainView and keeps all progress in a shared TestState. Start
 * fills a random order of the 60 question ids and shows the first question. Check judges the typed
 * answer once per question, and Next moves on only after the current question is checked. Exit
 * ends the program early or shows the grade, and a second Exit ends it; Tick drives the clock
 * captions.
 */
#include "TestEngine.h"

#include <cmath>
#include <string>

#include "QuestionBank.h"

namespace limaris {

namespace {

constexpr std::string_view PressStart = "Нажмите кнопку НАЧАТЬ ТЕСТ    ";
constexpr std::string_view PressCheck = "Нажмите кнопку ПРОВЕРИТЬ    ";
constexpr std::string_view EnterAnswer = "Введите ответ    ";
constexpr std::string_view Right = "Правильно";
constexpr std::string_view Wrong = "Ошибка";

constexpr int LastQuestion = IdOrder::Size;

}  // namespace

void BuildQuestionOrder(IdOrder& order, RandomSource& random) {
    random.SeedFromClock();
    for (int i = 1; i <= IdOrder::Size; ++i) {
        for (;;) {
            const float r = random.NextUniform();
            // r lies in [0, 1), so x lies in 1-60. For example, r = 0.5 gives 30 + 1 = 31, and the
            // largest r, 1 - 2^-24, gives floor(59.99999...) + 1 = 60.
            const auto x = static_cast<int>(std::floor(static_cast<double>(r) * IdOrder::Size)) + 1;
            // Find gives 0 only for an id not yet placed, because the order starts all zero and
            // ids start at 1. The last position waits for the one id left, a 1-in-60 chance per
            // draw.
            if (order.Find(static_cast<std::uint8_t>(x)) == 0) {
                order.Place(i, static_cast<std::uint8_t>(x));
                break;
            }
        }
    }
}

float ComputeScore(int questionNo, int errorCount) {
    // Called only from Exit, with at least five questions asked. For example, 60 questions and 3
    // errors give 57 / 60, which is 95.
    const double share = static_cast<double>(questionNo - errorCount) / questionNo;
    return static_cast<float>(share * 100.0);
}

std::string_view GradeCaption(float score) {
    // For example, 18 right of 20 scores 90 and gets 5, and 17 of 20 scores 85 and gets 4.
    if (score >= 90.0f && score <= 100.0f) return "Ваша оценка: 5";
    if (score >= 75.0f) return "Ваша оценка: 4";
    if (score >= 55.0f) return "Ваша оценка: 3";
    return "Ваша оценка: 2";
}

void TestEngine::Start() {
    // A test runs once per program run; a second build would find no free id and never end.
    if (state_.StartMark == Started) return;
    state_.StartMark = Started;
    // Run for its effects while the order is still all zero: it hides Command1, shows Command4 and
    // empties the verdict and the answer box. It also moves QuestionNo from 0 to 1, which the
    // lines below set again once the order exists.
    Next();
    BuildQuestionOrder(state_.QuestionOrder, random_);
    view_.SetCaption(ControlId::Label2, "");
    state_.QuestionNo = 1;
    view_.SetCaption(ControlId::Label6, "1");
    view_.SetVisible(ControlId::Label8, false);
    ShowQuestion();
}

void TestEngine::Next() {
    if (state_.StartMark != Started) {
        view_.ShowInfo(PressStart);
        return;
    }
    // Past the last question there is nowhere to go.
    if (state_.QuestionNo >= LastQuestion && state_.CheckedCount >= state_.QuestionNo) return;
    // These resets run before the unchecked-question refusal, so a refused Next still clears the
    // verdict.
    view_.SetVisible(ControlId::Command1, false);
    view_.SetVisible(ControlId::Command4, true);
    view_.SetCaption(ControlId::Label2, "");
    if (state_.CheckedCount < state_.QuestionNo) {
        view_.ShowInfo(PressCheck);
        return;
    }
    ++state_.QuestionNo;
    view_.SetCaption(ControlId::Label6, std::to_string(state_.QuestionNo));
    view_.SetVisible(ControlId::Label8, false);
    if (state_.QuestionNo == LastQuestion) {
        view_.MoveTo(ControlId::Command4, 14000, 10000);
        view_.MoveTo(ControlId::Command2, 2300, 3140);
    }
    view_.SetText(ControlId::Text1, "");
    ShowQuestion();
}

void TestEngine::ShowQuestion() {
    const Question* question = FindQuestion(state_.QuestionOrder.IdAt(state_.QuestionNo));
    if (question == nullptr) return;
    view_.SetCaption(ControlId::Label1, question->Prompt);
    if (question->ShowsHint) view_.SetVisible(ControlId::Label8, true);
}

void TestEngine::Check() {
    if (state_.StartMark != Started) {
        view_.ShowInfo(PressStart);
        return;
    }
    const std::string answer = view_.GetText(ControlId::Text1);
    if (answer.empty()) {
        view_.ShowInfo(EnterAnswer);
        return;
    }
    // Raised before the comparison, so a second Check on a judged question pushes it past
    // QuestionNo; it is then put back and nothing is shown. The empty-answer refusal comes
    // earlier, so it still fires.
    ++state_.CheckedCount;
    if (state_.CheckedCount > state_.QuestionNo) {
        state_.CheckedCount = state_.QuestionNo;
        return;
    }
    // The exact-text comparison writes Правильно first and overwrites it on a mismatch. Label4 is
    // written last, which NarratedView reads as the end of a judgement.
    view_.SetCaption(ControlId::Label2, Right);
    const Question* question = FindQuestion(state_.QuestionOrder.IdAt(state_.QuestionNo));
    if (question != nullptr && answer != question->ExpectedAnswer) {
        ++state_.ErrorCount;
        view_.SetCaption(ControlId::Label2, Wrong);
    }
    view_.SetCaption(ControlId::Label4, std::to_string(state_.ErrorCount));
}

void TestEngine::Exit() {
    if (state_.CheckedCount < state_.QuestionNo) {
        view_.ShowInfo(PressCheck);
        return;
    }
    // Before Start QuestionNo is 0, so Exit quits at once with no grade.
    if (state_.QuestionNo < 5) {
        view_.EndProgram();
        return;
    }
    ++state_.ExitCount;
    if (state_.ExitCount > 1) {
        view_.EndProgram();
        return;
    }
    // Stopping Timer1 comes before the grade caption, because NarratedView takes a Label1 caption
    // as the grade only once the timer is off.
    view_.SetEnabled(ControlId::Timer1, false);
    view_.SetVisible(ControlId::Text1, false);
    view_.SetVisible(ControlId::Command2, false);
    view_.SetVisible(ControlId::Command4, false);
    view_.SetCaption(ControlId::Label2, "");
    view_.SetCaption(ControlId::Label7, "");
    view_.MoveTo(ControlId::Label1, 300, 2200);
    view_.MoveTo(ControlId::Label8, 3000, 5000);
    state_.Score = ComputeScore(state_.QuestionNo, state_.ErrorCount);
    view_.SetCaption(ControlId::Label1, GradeCaption(state_.Score));
}

void TestEngine::Tick() {
    ++state_.ElapsedSeconds;
    // For example, 125 seconds show as 2 and 5.
    const std::int32_t minutes = state_.ElapsedSeconds / 60;
    const std::int32_t seconds = state_.ElapsedSeconds - 60 * minutes;
    view_.SetCaption(ControlId::Label11, std::to_string(minutes));
    view_.SetCaption(ControlId::Label13, std::to_string(seconds));
}

}  // namespace limaris
