#pragma once

#include <string>
#include <string_view>

namespace limaris {

// The main-window controls the engine addresses.
enum class ControlId {
    Command1,
    Command2,
    Command4,
    Text1,
    Label1,
    Label2,
    Label4,
    Label6,
    Label7,
    Label8,
    Label11,
    Label13,
    Timer1,
};

// Everything the engine reads from or does to the main window.
// Texts are UTF-8; positions are twips in the window's client area.
class MainView {
public:
    virtual ~MainView() = default;

    virtual void SetCaption(ControlId control, std::string_view text) = 0;
    virtual void SetText(ControlId control, std::string_view text) = 0;
    virtual std::string GetText(ControlId control) = 0;
    virtual void SetVisible(ControlId control, bool visible) = 0;
    virtual void MoveTo(ControlId control, int left, int top) = 0;
    virtual void SetEnabled(ControlId control, bool enabled) = 0;
    // Modal: returns once the pupil has closed the message box.
    virtual void ShowInfo(std::string_view text) = 0;
    virtual void EndProgram() = 0;
};

}  // namespace limaris
