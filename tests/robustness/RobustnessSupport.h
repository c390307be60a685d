/*
 * Helpers for the robustness tests that read the main window through its controls and state.
 * Expected captions are turned into QStrings once and shared by the tests. A control is found by
 * object name among the form's direct children. The current question's expected answer is looked
 * up from the order and position held in the window's TestState.
 */
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "MainWindow.h"
#include "QtTestSupport.h"
#include "QuestionBank.h"

namespace limaris::robustness {

using namespace limaris::test;

inline const QString PressStart = Q(expected::PressStart);
inline const QString PressCheck = Q(expected::PressCheck);
inline const QString EnterAnswer = Q(expected::EnterAnswer);
inline const QString Right = Q(expected::Right);
inline const QString Wrong = Q(expected::Wrong);

template <typename T = QWidget>
T* Control(const ui::MainWindow& form, const char* name) {
    // Only widgets placed directly on the form are searched, so a nested widget with the same name
    // is not matched and nullptr comes back.
    return form.findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

inline QString Caption(const ui::MainWindow& form, const char* name) {
    return Control<QLabel>(form, name)->text();
}

// The question at the current position, or nullptr before the start.
inline const Question* CurrentQuestion(const ui::MainWindow& form) {
    const TestState& state = form.state();
    return FindQuestion(state.QuestionOrder.IdAt(state.QuestionNo));
}

inline QString ExpectedAnswer(const ui::MainWindow& form) {
    const Question* question = CurrentQuestion(form);
    // Before the start there is no question, and an empty string comes back, so comparisons see
    // empty text rather than failing on a null pointer.
    return question ? Q(question->ExpectedAnswer) : QString();
}

}  // namespace limaris::robustness
