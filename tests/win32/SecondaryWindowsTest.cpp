/*
 * Checks the program's two secondary windows, the rules window (class Form2, opened by Command5)
 * and the scratchpad (class Form3, opened by Command6): their styles, placement, drawing, DPI
 * scaling, the scratchpad's edit box, and how they live alongside the main window. SecondaryTest
 * adds Press, which clicks a button and returns the handle the program then reports, Window, which
 * reads that handle without clicking, and Close, which sends WM_CLOSE and settles. Parameterised
 * suites cover resizing the scratchpad, pressing a button again or after a close, and the orders
 * of closing after which the program ends.
 */
#include <string>
#include <vector>

#include "Win32TestSupport.h"

namespace limaris::win32::testing {
namespace {

// The class name to match, and the count of visible windows of that class found so far.
struct Search {
    const wchar_t* name;
    int count;
};

BOOL CALLBACK CountVisible(HWND window, LPARAM data) {
    auto* s = reinterpret_cast<Search*>(data);
    // The bool adds 0 or 1, and returning TRUE lets the enumeration visit every window.
    s->count += ClassOf(window) == s->name && IsWindowVisible(window);
    return TRUE;
}

int CountWindows(const wchar_t* className) {
    Search search{className, 0};
    // Only top-level windows owned by the calling thread are visited.
    EnumThreadWindows(GetCurrentThreadId(), CountVisible, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

enum class Which { Rules, Scratchpad };

struct SecondaryTest : ProgramTest {
    // Returns nullptr if, after the click, the program reports no window of that kind.
    HWND Press(Which which) {
        Click(control(which == Which::Rules ? "Command5" : "Command6"));
        return Window(which);
    }
    HWND Window(Which which) {
        if (which == Which::Rules)
            return program_->rulesWindow() != nullptr ? program_->rulesWindow()->hwnd() : nullptr;
        return program_->scratchpadWindow() != nullptr ? program_->scratchpadWindow()->hwnd()
                                                       : nullptr;
    }
    // Expects the scratchpad to be open, because the result of scratchpadWindow() is used without
    // a check.
    HWND Box() { return program_->scratchpadWindow()->textBox(); }
    void Close(HWND window) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        // Settle runs after WM_CLOSE so that the close has been fully handled before the test
        // looks at the windows.
        Settle();
    }
};

// Screen rectangles written as origin plus size: the rules client area is 846 by 208 at 16,524.
// BoxPlace is relative to the scratchpad's client area.
constexpr RECT RulesClient{16, 524, 16 + 846, 524 + 208};
constexpr RECT ScratchpadClient{634, 394, 634 + 369, 394 + 117};
constexpr RECT BoxPlace{8, 8, 8 + 353, 8 + 97};

using SecondaryWindowsTest = SecondaryTest;

TEST_F(SecondaryWindowsTest, NothingOfThemExistsAtStart) {
    EXPECT_EQ(CountWindows(L"Form2"), 0);
    EXPECT_EQ(CountWindows(L"Form3"), 0);
}

TEST_F(SecondaryWindowsTest, RulesWindow) {
    HWND rules = Press(Which::Rules);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(ClassOf(rules), L"Form2");
    EXPECT_EQ(TextOf(rules),
              Wide("Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно"));
    EXPECT_EQ(ClientOnScreen(rules), RulesClient);
    const LONG style = GetWindowLongW(rules, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    const LONG exStyle = GetWindowLongW(rules, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
    // Off the taskbar by an invisible owner, not as a tool window; independent of Form1.
    EXPECT_FALSE(exStyle & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW));
    // The owner must exist, must not be the main window and must stay hidden.
    HWND owner = GetWindow(rules, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_NE(owner, main());
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(ChildCount(rules), 0);

    // The picture unscaled from the top left; the strips beyond it in the dialog colour.
    EXPECT_EQ(PixelOf(rules, 10, 100), RGB(210, 207, 176));
    EXPECT_EQ(PixelOf(rules, 5, 100), RGB(27, 127, 31));
    EXPECT_EQ(PixelOf(rules, 400, 150), RGB(214, 211, 180));
    EXPECT_EQ(PixelOf(rules, 845, 100), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(rules, 400, 206), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(program_->rulesWindow()->drawsDoublePicture());
}

TEST_F(SecondaryWindowsTest, EscapeClosesTheRulesWindow) {
    HWND rules = Press(Which::Rules);
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(Pump([&] { return GetForegroundWindow() == rules && GetFocus() == rules; }));
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(Pump([&] { return !IsWindow(rules); }));
    EXPECT_EQ(program_->rulesWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(main()));
    EXPECT_FALSE(program_->ended());
}

TEST_F(SecondaryWindowsTest, RulesPictureOfTwiceTheSizeOnAScaledScreen) {
    HWND rules = Press(Which::Rules);
    ASSERT_NE(rules, nullptr);
    // 1692 by 416 is twice the 846 by 208 client area. AdjustWindowRectEx grows it to the outer
    // frame for this window's styles, and OffsetRect moves it back to 0,0 to serve as the
    // suggested rectangle. 192 dpi is twice 96.
    RECT frame{0, 0, 1692, 416};
    AdjustWindowRectEx(&frame, GetWindowLongW(rules, GWL_STYLE), FALSE,
                       GetWindowLongW(rules, GWL_EXSTYLE));
    OffsetRect(&frame, -frame.left, -frame.top);
    SendMessageW(rules, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&frame));
    EXPECT_TRUE(program_->rulesWindow()->drawsDoublePicture());
    // These are the same pixels as (10,100) and (5,100) in the unscaled check, with the
    // coordinates doubled.
    EXPECT_EQ(PixelOf(rules, 20, 200), RGB(210, 207, 176));
    EXPECT_EQ(PixelOf(rules, 10, 200), RGB(27, 127, 31));
    // Beyond the unscaled picture's width: the doubled picture is drawn pixel for pixel.
    EXPECT_EQ(PixelOf(rules, 1400, 60), RGB(210, 207, 176));
    EXPECT_EQ(PixelOf(rules, 1691, 100), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SecondaryWindowsTest, Scratchpad) {
    HWND pad = Press(Which::Scratchpad);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(ClassOf(pad), L"Form3");
    EXPECT_EQ(TextOf(pad), Wide("Черновик для вычислений"));
    EXPECT_EQ(ClientOnScreen(pad), ScratchpadClient);
    const LONG style = GetWindowLongW(pad, GWL_STYLE);
    // Masking the style and comparing it with the full mask requires all five bits to be set at
    // once.
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    EXPECT_EQ(GetWindow(pad, GW_OWNER), nullptr);
    EXPECT_FALSE(GetWindowLongW(pad, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(PixelOf(pad, 2, 2), GetSysColor(COLOR_BTNFACE));

    HWND box = Box();
    EXPECT_EQ(ChildCount(pad), 1);
    EXPECT_EQ(ClassOf(box), L"Edit");
    EXPECT_EQ(GetDlgCtrlID(box), 301);
    EXPECT_EQ(PlaceIn(pad, box), BoxPlace);
    const LONG boxStyle = GetWindowLongW(box, GWL_STYLE);
    EXPECT_TRUE(boxStyle & ES_MULTILINE);
    EXPECT_FALSE(boxStyle & (WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL | ES_READONLY));
    EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // A limit of at least 0x7FFFFFFE characters means the box imposes no practical limit on the
    // text.
    EXPECT_GE(static_cast<DWORD>(SendMessageW(box, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
    const LOGFONTW font = FontOf(box);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial");
    EXPECT_EQ(font.lfHeight, -19);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
    EXPECT_NE(ServedFace(box).find(L"Liberation Sans"), std::wstring::npos);
    EXPECT_EQ(TextOf(box), L"");
    EXPECT_EQ(PixelOf(box, 2, 2), GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(Pump([&] { return GetFocus() == box; }));
}

TEST_F(SecondaryWindowsTest, ScratchpadScalesWithTheScreen) {
    HWND pad = Press(Which::Scratchpad);
    ASSERT_NE(pad, nullptr);
    Type(L"44 = 2C");
    // 144 dpi is 1.5 times 96: the box's offset goes 8 to 12, its width 353 to 529 and its height
    // 97 to 145, and the font height goes -19 to -29 from 28.5. The window takes the suggested
    // rectangle exactly, and the typed text survives.
    RECT suggested{100, 100, 700, 400};
    SendMessageW(pad, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(PlaceIn(pad, Box()), (RECT{12, 12, 12 + 529, 12 + 145}));
    EXPECT_EQ(FontOf(Box()).lfHeight, -29);  // 14.25 points at 144 dots per inch
    EXPECT_EQ(TextOf(Box()), L"44 = 2C");
    RECT frame;
    GetWindowRect(pad, &frame);
    EXPECT_EQ(frame, suggested);
}

TEST_F(SecondaryWindowsTest, ScratchpadLinesBreakAndEnterStartsANewOne) {
    Press(Which::Scratchpad);
    ASSERT_TRUE(Pump([&] { return GetFocus() == Box(); }));
    Type(L"44 : 8");
    PressKey(VK_RETURN);
    Type(L"= 5");
    EXPECT_EQ(TextOf(Box()), L"44 : 8\r\n= 5");
    EXPECT_EQ(SendMessageW(Box(), EM_GETLINECOUNT, 0, 0), 2);

    // Clearing the box first makes its character indices line up with words, since a wrapped line
    // adds no characters of its own.
    SetWindowTextW(Box(), L"");
    std::wstring words;
    for (int i = 0; i < 12; ++i) words += L"сорок четыре ";
    Type(words);
    const LRESULT lines = SendMessageW(Box(), EM_GETLINECOUNT, 0, 0);
    EXPECT_GT(lines, 1);
    // Each line after the first starts where a word does.
    for (LRESULT line = 1; line < lines; ++line) {
        const LRESULT start = SendMessageW(Box(), EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        // start - 1 is the character just before the line's first character. For every line after
        // the first it must be a space, which shows the text wrapped between words.
        EXPECT_EQ(words[static_cast<std::size_t>(start - 1)], L' ') << line;
    }
}

struct ResizeRow {
    const char* name;
    int show;   // SW_MAXIMIZE, or 0 to size the window
    int width;  // the new outer size
    int height;
};

void PrintTo(const ResizeRow& row, std::ostream* out) {
    *out << row.name;
}

class SecondaryWindowsResizeTest : public SecondaryTest,
                                   public ::testing::WithParamInterface<ResizeRow> {};

TEST_P(SecondaryWindowsResizeTest, BoxKeepsItsPlaceAndSize) {
    HWND pad = Press(Which::Scratchpad);
    ASSERT_NE(pad, nullptr);
    const ResizeRow& row = GetParam();
    // A row with a show value uses ShowWindow; otherwise SetWindowPos resizes the outer window and
    // leaves its position alone.
    if (row.show != 0)
        ShowWindow(pad, row.show);
    else
        SetWindowPos(pad, nullptr, 0, 0, row.width, row.height, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    RECT client;
    GetClientRect(pad, &client);
    // A maximised client area wider than 1000 shows that maximising actually happened.
    if (row.show == SW_MAXIMIZE) {
        EXPECT_GT(client.right, 1000);
    }
    // The box keeps its place and size whatever the window's size, including when the window is
    // smaller than the box.
    EXPECT_EQ(PlaceIn(pad, Box()), BoxPlace);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SecondaryWindowsResizeTest,
                         ::testing::Values(ResizeRow{"Maximized", SW_MAXIMIZE, 0, 0},
                                           ResizeRow{"Enlarged", 0, 900, 600},
                                           ResizeRow{"Shrunk", 0, 200, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

class SecondaryWindowsOneTest : public SecondaryTest, public ::testing::WithParamInterface<Which> {
protected:
    const wchar_t* ClassName() const { return GetParam() == Which::Rules ? L"Form2" : L"Form3"; }
    RECT Client() const { return GetParam() == Which::Rules ? RulesClient : ScratchpadClient; }
};

TEST_P(SecondaryWindowsOneTest, PressingAgainGivesTheSameWindowAsItIs) {
    HWND first = Press(GetParam());
    ASSERT_NE(first, nullptr);
    if (GetParam() == Which::Scratchpad) Type(L"44 = 2C");
    // The window is moved to 40,40 and its rectangle recorded, so the test can show that a second
    // press neither moves nor recreates it.
    SetWindowPos(first, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT moved;
    GetWindowRect(first, &moved);
    // The main window is brought to the foreground first, so the second press has to bring the
    // secondary window forward itself.
    SetForegroundWindow(main());
    EXPECT_EQ(Press(GetParam()), first);
    EXPECT_EQ(CountWindows(ClassName()), 1);
    RECT after;
    GetWindowRect(first, &after);
    EXPECT_EQ(after, moved);
    EXPECT_TRUE(Pump([&] { return GetForegroundWindow() == first; }));
    if (GetParam() == Which::Scratchpad) {
        EXPECT_EQ(TextOf(Box()), L"44 = 2C");
    }
}

TEST_P(SecondaryWindowsOneTest, ReopeningAfterCloseStartsAfresh) {
    HWND old = Press(GetParam());
    ASSERT_NE(old, nullptr);
    if (GetParam() == Which::Scratchpad) Type(L"44 = 2C");
    // Moving the window before closing it lets the fresh window prove, by landing back on
    // Client(), that its position is not remembered.
    SetWindowPos(old, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Close(old);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(Window(GetParam()), nullptr);
    EXPECT_FALSE(program_->ended());
    HWND fresh = Press(GetParam());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(ClientOnScreen(fresh), Client());
    if (GetParam() == Which::Scratchpad) {
        EXPECT_EQ(TextOf(Box()), L"");
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SecondaryWindowsOneTest,
                         ::testing::Values(Which::Rules, Which::Scratchpad), [](const auto& info) {
                             return std::string(info.param == Which::Rules ? "Rules"
                                                                           : "Scratchpad");
                         });

TEST_F(SecondaryWindowsTest, PressingBringsBackAMinimizedScratchpad) {
    HWND pad = Press(Which::Scratchpad);
    Type(L"44 = 2C");
    ShowWindow(pad, SW_MINIMIZE);
    Settle();
    ASSERT_TRUE(IsIconic(pad));
    EXPECT_EQ(Press(Which::Scratchpad), pad);
    EXPECT_FALSE(IsIconic(pad));
    EXPECT_EQ(ClientOnScreen(pad), ScratchpadClient);
    EXPECT_EQ(TextOf(Box()), L"44 = 2C");
}

struct QuitRow {
    const char* name;
    std::vector<const char*> closing;  // in this order
};

void PrintTo(const QuitRow& row, std::ostream* out) {
    *out << row.name;
}

class SecondaryWindowsQuitTest : public SecondaryTest,
                                 public ::testing::WithParamInterface<QuitRow> {};

TEST_P(SecondaryWindowsQuitTest, ProgramEndsWithItsLastWindow) {
    // Opens both secondary windows, then closes all three windows in the row's order.
    HWND windows[] = {main(), Press(Which::Rules), Press(Which::Scratchpad)};
    const auto find = [&windows](const std::string& name) {
        // Any name other than Form1 or Form2 maps to the scratchpad.
        return name == "Form1" ? windows[0] : name == "Form2" ? windows[1] : windows[2];
    };
    const std::vector<const char*>& closing = GetParam().closing;
    for (std::size_t i = 0; i < closing.size(); ++i) {
        Close(find(closing[i]));
        EXPECT_FALSE(IsWindow(find(closing[i]))) << closing[i];
        // The program must keep running until the last window in the row closes, then end with
        // exit code 0.
        const bool last = i + 1 == closing.size();
        if (last)
            EXPECT_TRUE(Pump([this] { return program_->ended(); }));
        else
            EXPECT_FALSE(program_->ended()) << "after closing " << closing[i];
    }
    EXPECT_EQ(program_->exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, SecondaryWindowsQuitTest,
                         ::testing::Values(QuitRow{"MainFirst", {"Form1", "Form2", "Form3"}},
                                           QuitRow{"MainBetween", {"Form3", "Form1", "Form2"}},
                                           QuitRow{"MainLast", {"Form2", "Form3", "Form1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondaryWindowsTest, EndingTheProgramClosesEveryWindow) {
    HWND rules = Press(Which::Rules);
    HWND pad = Press(Which::Scratchpad);
    ASSERT_TRUE(rules != nullptr && pad != nullptr);
    Click(control("Command3"));  // Exit before the start ends the program
    EXPECT_TRUE(Pump([this] { return program_->ended(); }));
    EXPECT_EQ(program_->exitCode(), 0);
    // Command3 also closes the secondary windows, not only the main one.
    for (HWND window : {main(), rules, pad}) EXPECT_FALSE(IsWindow(window));
}

TEST_F(SecondaryWindowsTest, MainWindowWorksOnWhileTheyAreOpen) {
    form().setClockInterval(10);
    Click(control("Command1"));
    const std::wstring prompt = caption("Label1");
    Press(Which::Rules);
    Press(Which::Scratchpad);
    Type(L"44 : 16 = 2, 12");
    // Opening both windows and typing into the scratchpad leaves the question and its prompt
    // unchanged. The clock then advances at least three more seconds, the scratchpad keeps its
    // text, and a right answer is still accepted.
    EXPECT_EQ(form().state().QuestionNo, 1);
    EXPECT_EQ(caption("Label1"), prompt);
    const int before = form().state().ElapsedSeconds;
    EXPECT_TRUE(Pump([&] { return form().state().ElapsedSeconds >= before + 3; }));
    EXPECT_EQ(TextOf(Box()), L"44 : 16 = 2, 12");
    Click(control("Text1"));
    Type(expectedAnswer());
    Click(control("Command2"));
    EXPECT_EQ(caption("Label2"), Wide("Правильно"));
}

}  // namespace
}  // namespace limaris::win32::testing
