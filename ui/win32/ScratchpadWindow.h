#pragma once

#include "FormWindow.h"

namespace limaris::win32 {

// The scratchpad, Form3: one free multi-line text box on a sizeable frame.
class ScratchpadWindow final : public FormWindow {
public:
    explicit ScratchpadWindow(Program& program);
    ~ScratchpadWindow() override;

    // Creates and shows the window with the focus in its empty box.
    void Open();
    HWND textBox() const;

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace limaris::win32
