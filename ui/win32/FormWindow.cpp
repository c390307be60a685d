/*
 * Builds and keeps the Win32 windows of the forms: FormWindow registers one class per form,
 * creates the window and its child controls at pixel sizes derived from twips and the current
 * density, and re-places them when the density changes. Create passes the object through the
 * creation parameter, so that Procedure, on WM_NCCREATE, stores it in GWLP_USERDATA and sets
 * hwnd_; every later message goes to the virtual Handle. Fonts are made on demand for dpi_ and
 * cached in fonts_, and Layout swaps in a fresh cache. WM_NCDESTROY clears hwnd_ and children_ and
 * tells the program the window closed.
 */
#include "FormWindow.h"

#include <charconv>

#include "Dpi.h"
#include "Program.h"
#include "Text.h"
#include "Units.h"

namespace limaris::win32 {

namespace {

// The base style has no WS_VISIBLE, so Create leaves the window hidden; only a Sizeable frame gets
// a thick, resizable border.
DWORD FrameStyle(const forms::Window& data) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (data.frame == forms::Frame::Sizeable) style |= WS_THICKFRAME;
    if (data.minimizeBox) style |= WS_MINIMIZEBOX;
    if (data.maximizeBox) style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD FrameExStyle(const forms::Window& data) {
    // A dialog frame carries no icon in its title bar.
    return data.frame == forms::Frame::FixedDialog ? WS_EX_DLGMODALFRAME : 0;
}

// For a control whose window is all client area: the system would take a device context to
// paint no frame, once per control when the window is shown (a slow call under Wine).
LRESULT CALLBACK WithoutFrame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Swallowing WM_NCPAINT skips the non-client paint; every other message goes on to the
    // procedure registered for the control's class, which is the one this subclass replaced.
    if (message == WM_NCPAINT) return 0;
    const auto control = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    return CallWindowProcW(control, hwnd, message, wParam, lParam);
}

// A window is frameless when its outer size equals its client size; e.g. a 100x20 control with a
// 2-pixel edge has a 96x16 client area and counts as framed.
bool HasFrame(HWND hwnd) {
    RECT window, client;
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

}  // namespace

// Adds the number after the kind's prefix to that kind's base: "Command4" gives 200 + 4 = 204.
// Digits that are absent or not a number leave number at 0, so "Label" gives 100, and a name of no
// listed kind gives 0.
int ChildId(std::string_view name) {
    static constexpr std::pair<std::string_view, int> Kinds[] = {
        {"Label", 100}, {"Command", 200}, {"Text", 300}};
    for (const auto& [kind, base] : Kinds) {
        if (!name.starts_with(kind)) continue;
        int number = 0;
        const std::string_view digits = name.substr(kind.size());
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
        return base + number;
    }
    return 0;
}

FormWindow::FormWindow(Program& program, const forms::Window& data)
    : program_(program), data_(data), dpi_(SystemDpi()) {}

// DestroyWindow runs the WM_NCDESTROY path in Procedure while the object still exists; the fonts
// are deleted only afterwards, once the children that used them are gone.
FormWindow::~FormWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
    DropFonts();
}

// Both icons are shared by every class; a form with a background colour gets its own solid brush,
// otherwise the system button-face colour, given as COLOR_BTNFACE + 1 as class brushes require.
void FormWindow::RegisterClasses(HINSTANCE instance) {
    const auto icon = [instance](int metric) {
        const int size = GetSystemMetrics(metric);
        return static_cast<HICON>(
            LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    };
    // Read once for the three windows: each read takes device contexts, slow under Wine.
    const HICON largeIcon = icon(SM_CXICON);
    const HICON smallIcon = icon(SM_CXSMICON);
    for (const forms::Window* data :
         {&forms::MainWindow, &forms::RulesWindow, &forms::ScratchpadWindow}) {
        const std::wstring name = Widen(data->name);  // copied by the registration
        WNDCLASSEXW type{};
        type.cbSize = sizeof type;
        type.lpfnWndProc = Procedure;
        type.hInstance = instance;
        type.hIcon = largeIcon;
        type.hIconSm = smallIcon;
        type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        type.hbrBackground =
            data->background ? CreateSolidBrush(RGB(data->background->red, data->background->green,
                                                    data->background->blue))
                             : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        type.lpszClassName = name.c_str();
        RegisterClassExW(&type);
    }
}

// dpi_ starts as the system density, so the first placement may be for the wrong monitor; the
// window is then measured where it opened and, if its density differs, resized and laid out again.
// Children made after this call are sized with the corrected dpi_ through Px.
void FormWindow::Create(HWND owner) {
    const DWORD style = FrameStyle(data_);
    const DWORD exStyle = FrameExStyle(data_);
    const RECT client{Px(data_.client.left), Px(data_.client.top),
                      Px(data_.client.left + data_.client.width),
                      Px(data_.client.top + data_.client.height)};
    const RECT frame = FrameAround(client, style, exStyle, dpi_);
    // Passing this as the creation parameter lets Procedure set hwnd_ during WM_NCCREATE, so hwnd_
    // is already valid when the call returns.
    CreateWindowExW(exStyle, Widen(data_.name).c_str(), Widen(data_.title).c_str(), style,
                    frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                    owner, nullptr, program_.instance(), this);
    if (!data_.description.empty())
        program_.screenReader().SetDescription(hwnd_, data_.description);
    const int actual = WindowDpi(hwnd_);
    if (actual != dpi_) {
        // The screen under the place has another density than the system's.
        dpi_ = actual;
        const RECT scaled{Px(data_.client.left), Px(data_.client.top),
                          Px(data_.client.left + data_.client.width),
                          Px(data_.client.top + data_.client.height)};
        const RECT outer = FrameAround(scaled, style, exStyle, dpi_);
        SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.right - outer.left,
                     outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
    }
}

HWND FormWindow::CreateChild(const forms::Control& control, const wchar_t* className, DWORD style,
                             DWORD exStyle) {
    // The control's name becomes its child id through ChildId and its caption its initial text; it
    // is visible at once only when the data says so.
    HWND hwnd = CreateWindowExW(
        exStyle, className, Widen(control.caption).c_str(),
        WS_CHILD | WS_CLIPSIBLINGS | (control.visibleAtStart ? WS_VISIBLE : 0) | style,
        Px(control.place.left), Px(control.place.top), Px(control.place.width),
        Px(control.place.height), hwnd_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ChildId(control.name))), program_.instance(),
        nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(control.font)), FALSE);
    // Only frameless controls are subclassed, since a framed one must still paint its border.
    if (!HasFrame(hwnd))
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WithoutFrame));
    if (!control.accessibleName.empty())
        program_.screenReader().SetName(hwnd, control.accessibleName);
    // The place is copied so that later moves, recorded in twips, survive a change of density.
    children_.push_back({&control, hwnd, control.place});
    return hwnd;
}

HWND FormWindow::child(std::string_view name) const {
    for (const Child& c : children_)
        if (c.control->name == name) return c.hwnd;
    return nullptr;
}

int FormWindow::Px(int twips) const {
    return forms::TwipsToPixels(twips, dpi_);
}

// Made fonts are looked up by point size and weight alone, so all requests with the same size and
// boldness share one handle for the current density. The height is negative to ask for the
// character height rather than the cell height, in pixels from points and dpi_.
HFONT FormWindow::Font(const forms::Font& font) {
    for (const MadeFont& made : fonts_)
        if (made.points == font.points && made.bold == font.bold) return made.handle;
    const BYTE charset =
        font.charset == forms::Charset::Cyrillic ? RUSSIAN_CHARSET : DEFAULT_CHARSET;
    HFONT handle = CreateFontW(-forms::PointsToPixels(font.points, dpi_), 0, 0, 0,
                               font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, charset,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, Widen(font.face).c_str());
    fonts_.push_back({font.points, font.bold, handle});
    return handle;
}

void FormWindow::DropFonts() {
    for (const MadeFont& made : fonts_) DeleteObject(made.handle);
    fonts_.clear();
}

// The old cache is moved aside so that Font makes fresh fonts at the new dpi_; its handles are
// deleted only after every child has been given its new font.
void FormWindow::Layout() {
    std::vector<MadeFont> old;
    old.swap(fonts_);
    for (const Child& c : children_) {
        SetWindowPos(c.hwnd, nullptr, Px(c.place.left), Px(c.place.top), Px(c.place.width),
                     Px(c.place.height), SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(c.control->font)), TRUE);
    }
    // Only now that no child uses them any more.
    for (const MadeFont& made : old) DeleteObject(made.handle);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // LOWORD holds the new horizontal density and lParam the rectangle Windows proposes for
        // it; the window moves there first, then the children are re-placed and repainted.
        case WM_DPICHANGED: {
            dpi_ = LOWORD(wParam);
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            Layout();
            InvalidateRect(hwnd_, nullptr, TRUE);
            return 0;
        }
        case WM_SETTINGCHANGE:
            // A screen reader starting or stopping is passed on to the program's screen reader,
            // and the message still gets the default handling.
            if (wParam == SPI_SETSCREENREADER) program_.screenReader().Refresh();
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

LRESULT CALLBACK FormWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // GWLP_USERDATA holds the owning FormWindow; messages that come before WM_NCCREATE find it
    // null and get the default handling.
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->program_.WindowOpened();
    }
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    // While the children still exist.
    if (message == WM_DESTROY) self->program_.screenReader().Forget(hwnd);
    // The default handling runs first; only then is the pointer cleared, hwnd_ set to null so
    // isOpen turns false, and children_ emptied because their windows are gone.
    if (message == WM_NCDESTROY) {
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        self->children_.clear();
        self->program_.WindowClosed();
        return result;
    }
    // WM_DESTROY also reaches here after the screen reader forgets the window, so a derived Handle
    // sees it too.
    return self->Handle(message, wParam, lParam);
}

}  // namespace limaris::win32
