#include "RulesWindow.h"

#include "Program.h"
#include "Text.h"
#include "Units.h"

namespace limaris::win32 {

RulesWindow::RulesWindow(Program& program) : FormWindow(program, forms::RulesWindow) {}

RulesWindow::~RulesWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void RulesWindow::Open() {
    // Owned by an invisible window, it has no taskbar entry and depends on no other window.
    Create(program_.HiddenOwner());
    LoadPicture();
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
}

void RulesWindow::LoadPicture() {
    // On a scaled screen the picture of twice the size keeps it sharp at the same place.
    const bool doubled = dpi_ > forms::StandardDpi;
    if (picture_ != nullptr && doubled == doubled_) return;
    doubled_ = doubled;
    const std::wstring name = Widen(data_.picture) + (doubled ? L"_2x" : L"");
    picture_ = std::make_unique<Picture>(program_.instance(), name.c_str());
}

void RulesWindow::Layout() {
    LoadPicture();
}

void RulesWindow::Paint(HDC dc) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    int width = 0, height = 0;
    if (picture_ != nullptr && picture_->bitmap() != nullptr) {
        const SIZE size = picture_->size();
        const int scale = doubled_ ? 2 : 1;
        // At 200 % the doubled picture is drawn pixel for pixel; between, it is scaled down.
        width = MulDiv(size.cx, dpi_, forms::StandardDpi * scale);
        height = MulDiv(size.cy, dpi_, forms::StandardDpi * scale);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, picture_->bitmap());
        if (width == size.cx && height == size.cy) {
            BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
        } else {
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);
            StretchBlt(dc, 0, 0, width, height, source, 0, 0, size.cx, size.cy, SRCCOPY);
        }
        SelectObject(source, previous);
        DeleteDC(source);
    }
    // The strips the picture leaves, to its right and below it, show the dialog colour.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    const RECT right{width, 0, client.right, client.bottom};
    const RECT below{0, height, width, client.bottom};
    FillRect(dc, &right, face);
    FillRect(dc, &below, face);
}

LRESULT RulesWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd_, &paint);
            Paint(dc);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_KEYDOWN:
            // Escape closes it, as it closes a dialog.
            if (wParam == VK_ESCAPE && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0) {
                PostMessageW(hwnd_, WM_CLOSE, 0, 0);
                return 0;
            }
            return FormWindow::Handle(message, wParam, lParam);
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        default:
            return FormWindow::Handle(message, wParam, lParam);
    }
}

}  // namespace limaris::win32
