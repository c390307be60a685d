#pragma once

#include <string>
#include <string_view>

#include "MainView.h"

namespace limaris {

// Stands between the engine and the main window and passes every operation on unchanged,
// noting what an action changed, so that a screen reader can be told in words.
class NarratedView final : public MainView {
public:
    explicit NarratedView(MainView& window) : window_(window) {}

    // Forgets what earlier actions changed; called before each action.
    void BeginAction();
    // What the action since BeginAction changed, as one sentence: the new question, the verdict
    // with the error count, or the grade. Empty when there is nothing to say: a refusal's
    // message box speaks for itself, and the clock never speaks.
    std::string Summary() const;
    // The question on screen in words, e.g. "Вопрос 3. Переведите ..."; empty before the start
    // and on the result screen.
    std::string Question() const;

    void SetCaption(ControlId control, std::string_view text) override;
    void SetText(ControlId control, std::string_view text) override;
    std::string GetText(ControlId control) override;
    void SetVisible(ControlId control, bool visible) override;
    void MoveTo(ControlId control, int left, int top) override;
    void SetEnabled(ControlId control, bool enabled) override;
    void ShowInfo(std::string_view text) override;
    void EndProgram() override;

private:
    MainView& window_;
    std::string number_;  // Label6
    std::string prompt_;  // Label1, the prompt or the grade
    std::string verdict_;
    std::string errors_;
    bool resultShown_ = false;
    // What the current action did.
    bool questionShown_ = false;
    bool judged_ = false;
    bool gradeShown_ = false;
    bool refused_ = false;
};

}  // namespace limaris
