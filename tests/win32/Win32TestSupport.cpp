/*
 * Gives the Win32 tests their helpers. Plain Win32 and GDI calls read a window's text, class,
 * children, place, pixels and font. A watcher thread finds, records and closes message boxes of
 * the window thread. A gtest fixture starts a Program for each test and drives it with real
 * keystrokes, posted characters and posted mouse messages. Each input helper ends by pumping the
 * program's pending messages, so the next check sees the handled result. main lets gtest remove
 * its own flags before it reads --screen-dpi into ScreenDpi.
 */
#include "Win32TestSupport.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "QuestionBank.h"

namespace limaris::win32::testing {

std::wstring Wide(const char* utf8) {
    // With an input length of -1, this call without a buffer returns the needed length counting
    // the terminator, so "abc" gives 4.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    // Drops the terminator the second call wrote, so "abc" ends as 3 characters and an empty input
    // as 0.
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

std::wstring TextOf(HWND window) {
    // One extra place for the terminator GetWindowTextW writes; the resize then keeps only the
    // characters it reports copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

int ChildCount(HWND window) {
    int count = 0;
    // Counts direct children only: GW_CHILD takes the first child, GW_HWNDNEXT walks its siblings,
    // and grandchildren are never visited.
    for (HWND c = GetWindow(window, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) ++count;
    return count;
}

RECT PlaceIn(HWND parent, HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    // The RECT is read as its two corner POINTs and moved from screen to parent client
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

RECT ClientOnScreen(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

COLORREF PixelOf(HWND window, int x, int y) {
    // Paints the window and its children synchronously, so the pixel read is the one shown now.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

bool HasPixel(HWND window, COLORREF colour) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client;
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    HDC copy = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    // The scan reads a memory copy taken in one blit; it stops at the first match, and an empty
    // client area gives false.
    BitBlt(copy, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    bool found = false;
    for (int y = 0; y < client.bottom && !found; ++y)
        for (int x = 0; x < client.right && !found; ++x) found = GetPixel(copy, x, y) == colour;
    SelectObject(copy, previous);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(window, dc);
    return found;
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    auto* handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (handle != nullptr) GetObjectW(handle, sizeof font, &font);
    return font;
}

namespace {

template <typename Use>
auto WithFont(HWND control, Use use) {
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    auto result = use(dc);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return result;
}

}  // namespace

std::wstring ServedFace(HWND control) {
    return WithFont(control, [](HDC dc) {
        // A size of 0 only asks for the bytes needed; the result is 0 when the selected font has
        // no outline metrics.
        const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
        if (size == 0) return std::wstring();  // no outline font
        std::vector<char> buffer(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(buffer.data());
        GetOutlineTextMetricsW(dc, size, metrics);
        // otmpFullName holds an offset from the start of the structure, so it is added to the
        // buffer's address.
        return std::wstring(reinterpret_cast<const wchar_t*>(
            buffer.data() + reinterpret_cast<std::uintptr_t>(metrics->otmpFullName)));
    });
}

bool FontCovers(HWND control, const std::wstring& text) {
    return WithFont(control, [&text](HDC dc) {
        std::vector<WORD> glyphs(text.size());
        // Characters the font lacks get index 0xFFFF; an empty text yields no indices and counts
        // as covered.
        GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        for (WORD glyph : glyphs)
            if (glyph == 0xFFFF) return false;
        return true;
    });
}

// thread_ is the constructing thread, so the watcher must be made on the thread that owns the
// windows; watcher_ is declared last, so it starts after the other members are set.
MessageBoxWatcher::MessageBoxWatcher(std::function<bool()> keepOpen)
    : thread_(GetCurrentThreadId()),
      keepOpen_(std::move(keepOpen)),
      watcher_([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
    Stop();
}

void MessageBoxWatcher::Stop() {
    stop_ = true;
    // After a first join the thread is no longer joinable, so the destructor's Stop after an
    // explicit one does nothing more.
    if (watcher_.joinable()) watcher_.join();
}

namespace {

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
    // Returning FALSE ends EnumThreadWindows at the first visible dialog-class window.
    if (ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

}  // namespace

void MessageBoxWatcher::Watch() {
    while (!stop_) {
        HWND box = nullptr;
        EnumThreadWindows(thread_, FindMessageBox, reinterpret_cast<LPARAM>(&box));
        if (box == nullptr) {
            Sleep(5);
            continue;
        }
        title = TextOf(box);
        owner = GetWindow(box, GW_OWNER);
        buttons = 0;
        okButton = false;
        // okButton and text are overwritten per child, so they end as the last visible button and
        // last non-icon static found.
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (!IsWindowVisible(child)) continue;
            const std::wstring kind = ClassOf(child);
            if (kind == L"Button") {
                ++buttons;
                okButton = GetDlgCtrlID(child) == IDOK;
            } else if (kind == L"Static") {
                if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                    informationIcon =
                        reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) ==
                        LoadIconW(nullptr, IDI_INFORMATION);
                else
                    text = TextOf(child);
            }
        }
        if (keepOpen_) {
            // Holds the box open until keepOpen_ returns true or 5000 ms pass; keptOpenLongEnough
            // records whether it was true at the end.
            const ULONGLONG deadline = GetTickCount64() + 5000;
            while (!keepOpen_() && GetTickCount64() < deadline) Sleep(5);
            keptOpenLongEnough = keepOpen_();
        }
        ++seen;
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Waits up to 5 s for the box to go, so the next round does not count the same box again.
        const ULONGLONG deadline = GetTickCount64() + 5000;
        while (IsWindow(box) && GetTickCount64() < deadline) Sleep(5);
    }
}

void ProgramTest::SetUp() {
    // screenReaderServices_ is read here, so a test must set it before SetUp runs.
    program_ = std::make_unique<Program>(GetModuleHandleW(nullptr), screenReaderServices_);
    program_->Start();
    ASSERT_TRUE(
        Pump([this] { return IsWindowVisible(main()) && GetForegroundWindow() == main(); }));
}

void ProgramTest::TearDown() {
    program_.reset();
}

std::wstring ProgramTest::expectedAnswer() {
    const TestState& s = form().state();
    return Wide(
        std::string(FindQuestion(s.QuestionOrder.IdAt(s.QuestionNo))->ExpectedAnswer).c_str());
}

void ProgramTest::PressKey(WORD key, bool shift) {
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift) add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift) add(VK_SHIFT, true);
    const unsigned before = program_->keysSeen();
    // The wait below expects keysSeen to rise by one per key-up sent: 1, or 2 with shift held
    // around the key.
    const unsigned releases = shift ? 2 : 1;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // A key that ends the program has no window left to take its release.
    ASSERT_TRUE(Pump([&] {
        return program_->keysSeen() >= before + releases || program_->ended();
    })) << "the key did not arrive";
    Settle();
}

void ProgramTest::Type(const std::wstring& text) {
    HWND focus = GetFocus();
    // lParam 1 is a repeat count of one.
    for (wchar_t ch : text) PostMessageW(focus, WM_CHAR, ch, 1);
    Settle();
}

namespace {

// Posts the mouse messages of a click in the middle of the control: the press message, then the
// release. A second click within the double-click time presses with WM_LBUTTONDBLCLK.
void PostClick(HWND control, UINT press) {
    RECT r;
    GetClientRect(control, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageW(control, press, MK_LBUTTON, middle);
    PostMessageW(control, WM_LBUTTONUP, 0, middle);
}

}  // namespace

void ProgramTest::Click(HWND control) {
    PostClick(control, WM_LBUTTONDOWN);
    Settle();
}

void ProgramTest::DoubleClick(HWND control) {
    // Down, up, double-click, up: the sequence Windows sends for a double click.
    PostClick(control, WM_LBUTTONDOWN);
    PostClick(control, WM_LBUTTONDBLCLK);
    Settle();
}

int ScreenDpi = 0;

}  // namespace limaris::win32::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken out the flags gtest knows, so only the remaining arguments
    // are looked at.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // 13 is the length of "--screen-dpi=", so the rest is the number.
        if (argument.starts_with("--screen-dpi="))
            limaris::win32::testing::ScreenDpi = std::stoi(argument.substr(13));
    }
    return RUN_ALL_TESTS();
}
