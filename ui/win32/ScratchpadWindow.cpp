/*
 * Builds the scratchpad as a top-level window holding one multi-line edit box, made from the first
 * control of its form data. It keeps keyboard focus in that box whenever the window is activated
 * or given focus. textBox gives nullptr until Open has created the box.
 */
#include "ScratchpadWindow.h"

namespace limaris::win32 {

ScratchpadWindow::ScratchpadWindow(Program& program)
    : FormWindow(program, forms::ScratchpadWindow) {}

ScratchpadWindow::~ScratchpadWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void ScratchpadWindow::Open() {
    Create(nullptr);
    // Only the first control of the form data is used.
    const forms::Control& box = data_.controls.front();
    // No scroll bars; without ES_AUTOHSCROLL the lines break at word boundaries.
    HWND text = CreateChild(box, L"EDIT",
                            WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN |
                                (box.wordWrap ? 0 : ES_AUTOHSCROLL),
                            WS_EX_CLIENTEDGE);
    // Zero lifts the default text limit to the largest the control takes.
    SendMessageW(text, EM_SETLIMITTEXT, 0, 0);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    SetFocus(text);
}

HWND ScratchpadWindow::textBox() const {
    return children_.empty() ? nullptr : children_.front().hwnd;
}

LRESULT ScratchpadWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            // The high word is nonzero while the window is minimized; focus moves only on an
            // activation that is not minimized.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam) && textBox() != nullptr)
                SetFocus(textBox());
            // Returning 0 without default handling keeps the default from moving focus elsewhere.
            return 0;
        case WM_SETFOCUS:
            if (textBox() != nullptr) SetFocus(textBox());
            return 0;
        default:
            // Resizing moves nothing: the box keeps its place and size.
            return FormWindow::Handle(message, wParam, lParam);
    }
}

}  // namespace limaris::win32
