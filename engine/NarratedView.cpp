/*
 * Wraps another MainView and forwards every call to it unchanged, recording along the way what
 * matters for speech. The captions of Label1, Label2, Label4 and Label6 are kept as text, and
 * per-action flags note what happened. BeginAction clears the flags before an action, and Summary
 * reads them after it. resultShown_ is set once Timer1 is disabled and is never cleared, so every
 * later Label1 caption counts as the grade rather than a question.
 */
#include "NarratedView.h"

namespace limaris {

void NarratedView::BeginAction() {
    questionShown_ = judged_ = gradeShown_ = refused_ = false;
}

// Checked from most to least specific: a refusal silences everything, then the grade, the
// judgement and the question. For example, verdict "Ошибка" with count "1" gives "Ошибка. Ошибок:
// 1".
std::string NarratedView::Summary() const {
    if (refused_) return {};
    if (gradeShown_) return prompt_;
    if (judged_) return verdict_ + ". Ошибок: " + errors_;
    if (questionShown_) return Question();
    return {};
}

std::string NarratedView::Question() const {
    if (resultShown_ || number_.empty() || prompt_.empty()) return {};
    return "Вопрос " + number_ + ". " + prompt_;
}

void NarratedView::SetCaption(ControlId control, std::string_view text) {
    switch (control) {
        case ControlId::Label1:
            prompt_ = text;
            if (resultShown_)
                gradeShown_ = true;
            else
                questionShown_ = true;
            break;
        case ControlId::Label2:
            verdict_ = text;
            break;
        case ControlId::Label4:
            // The count is written last in a judgement, after the verdict.
            errors_ = text;
            // A count written while Label2 holds no verdict is not reported as a judgement.
            judged_ = !verdict_.empty();
            break;
        case ControlId::Label6:
            number_ = text;
            break;
        default:
            break;
    }
    window_.SetCaption(control, text);
}

void NarratedView::SetText(ControlId control, std::string_view text) {
    window_.SetText(control, text);
}

std::string NarratedView::GetText(ControlId control) {
    return window_.GetText(control);
}

void NarratedView::SetVisible(ControlId control, bool visible) {
    window_.SetVisible(control, visible);
}

void NarratedView::MoveTo(ControlId control, int left, int top) {
    window_.MoveTo(control, left, top);
}

void NarratedView::SetEnabled(ControlId control, bool enabled) {
    // The clock stops only when the result is shown.
    if (control == ControlId::Timer1 && !enabled) resultShown_ = true;
    window_.SetEnabled(control, enabled);
}

void NarratedView::ShowInfo(std::string_view text) {
    // Set before forwarding, because the modal box returns only after the pupil closes it.
    refused_ = true;
    window_.ShowInfo(text);
}

void NarratedView::EndProgram() {
    window_.EndProgram();
}

}  // namespace limaris
