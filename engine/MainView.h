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

// The control's name in the main window, e.g. "Label1".
constexpr const char* ControlName(ControlId control) {
    switch (control) {
        case ControlId::Command1:
            return "Command1";
        case ControlId::Command2:
            return "Command2";
        case ControlId::Command4:
            return "Command4";
        case ControlId::Text1:
            return "Text1";
        case ControlId::Label1:
            return "Label1";
        case ControlId::Label2:
            return "Label2";
        case ControlId::Label4:
            return "Label4";
        case ControlId::Label6:
            return "Label6";
        case ControlId::Label7:
            return "Label7";
        case ControlId::Label8:
            return "Label8";
        case ControlId::Label11:
            return "Label11";
        case ControlId::Label13:
            return "Label13";
        case ControlId::Timer1:
            return "Timer1";
    }
    return "";
}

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
