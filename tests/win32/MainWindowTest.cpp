/*
 * Drives the running program's main window through the ProgramTest fixture and checks it against
 * fixed expectations. A table of 21 control rows feeds a parameterised test that compares each
 * child's place, caption, font, styles and drawn pixels. Other tests cover the window frame, the
 * stacking order, the start screen, keyboard handling, refusal message boxes, the clock, a full
 * 60-question run, and rescaling to other densities. Controls are found by name through control(),
 * program state is read through form().state(), and input goes through Click, Type and PressKey,
 * so each assertion on state follows the input that caused it.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QuestionBank.h"
#include "Win32TestSupport.h"

namespace limaris::win32::testing {
namespace {

// Exact colours that pixels read back from the drawn windows are compared with; WindowGreen is the
// form's background, which is also expected in label corners.
constexpr COLORREF WindowGreen = RGB(0, 128, 0);
constexpr COLORREF ButtonGreen = RGB(0, 192, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF PaleGreen = RGB(192, 255, 192);
constexpr COLORREF AnswerGreen = RGB(0, 64, 0);

// Selects the branch of PlaceCaptionFontAndColours that checks the control: Static labels,
// owner-drawn buttons, plain push buttons or the Edit box.
enum class Kind { Label, ColouredButton, StandardButton, Box };

struct ControlRow {
    const char* name;
    Kind kind;
    const char* caption;  // nullptr: not compared
    // Command1's {144, 104, 345, 137} is therefore a button 201 by 33 pixels in the main window's
    // client area.
    RECT place;           // pixels at 96 dots per inch: left, top, right, bottom
    // Expected as -lfHeight, the character height in pixels. For example, 16 is 12 points (12 × 4
    // / 3), and 27 is 20.25 points.
    int fontPixels;
    bool bold;
    // A colour that must appear somewhere in the drawn control. Buttons carry 0 here, because
    // their text is checked against the system button-text colour instead.
    COLORREF text;
    DWORD align;  // SS_LEFT / SS_RIGHT / SS_CENTER, ES_CENTER for the box
};

// Twips become pixels at 15 to the pixel; points become pixels at 4 to 3.
const ControlRow Controls[] = {
    {"Label10",
     Kind::Label,
     "Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно",
     {72, 8, 433, 49},
     16,
     true,
     White,
     SS_CENTER},
    {"Label5", Kind::Label, "Вопрос:", {24, 56, 113, 81}, 16, true, PaleGreen, SS_RIGHT},
    {"Label6", Kind::Label, "", {120, 56, 161, 81}, 16, true, PaleGreen, SS_LEFT},
    {"Label14", Kind::Label, "мин  :  сек", {184, 56, 305, 73}, 13, false, PaleGreen, SS_CENTER},
    {"Label3", Kind::Label, "Ошибок:", {336, 56, 425, 73}, 16, true, PaleGreen, SS_RIGHT},
    {"Label4", Kind::Label, "", {432, 56, 473, 73}, 16, true, PaleGreen, SS_LEFT},
    {"Label11", Kind::Label, "", {168, 72, 225, 97}, 16, true, PaleGreen, SS_RIGHT},
    {"Label12", Kind::Label, ":", {232, 72, 257, 97}, 19, true, PaleGreen, SS_CENTER},
    {"Label13", Kind::Label, "", {264, 72, 321, 97}, 16, true, PaleGreen, SS_LEFT},
    {"Label1", Kind::Label, "", {32, 96, 465, 153}, 21, false, White, SS_CENTER},
    {"Command1", Kind::ColouredButton, "Начать тест", {144, 104, 345, 137}, 16, true, 0, 0},
    {"Label8",
     Kind::Label,
     "Цифры A, B, C, D, E, F - только заглавными латинскими буквами",
     {16, 144, 481, 169},
     15,
     false,
     White,
     SS_CENTER},
    {"Text1", Kind::Box, "", {128, 168, 369, 209}, 27, true, AnswerGreen, ES_CENTER},
    {"Label7",
     Kind::Label,
     "Исправления принимаются только до нажатия на кнопку ПРОВЕРИТЬ",
     {88, 216, 417, 249},
     15,
     false,
     White,
     SS_CENTER},
    {"Command2", Kind::ColouredButton, "Проверить", {24, 256, 225, 289}, 16, true, 0, 0},
    {"Command4", Kind::ColouredButton, "Следующий вопрос", {272, 256, 473, 289}, 16, true, 0, 0},
    {"Label2", Kind::Label, "", {136, 296, 361, 321}, 16, true, White, SS_CENTER},
    {"Label9", Kind::Label, nullptr, {376, 304, 489, 361}, 12, false, White, SS_LEFT},
    {"Command5", Kind::StandardButton, "Правила", {24, 320, 113, 337}, 11, true, 0, 0},
    {"Command3", Kind::ColouredButton, "Выход", {184, 320, 313, 353}, 16, true, 0, 0},
    {"Command6", Kind::StandardButton, "Черновик", {24, 344, 113, 361}, 11, true, 0, 0},
};

using MainWindowTest = ProgramTest;

TEST_F(MainWindowTest, Window) {
    EXPECT_EQ(ClassOf(main()), L"Form1");
    EXPECT_EQ(TextOf(main()), Wide("Лимарис (8-ая, 16-ая и 10-ая)"));
    // The client area in screen coordinates: 498 by 368 pixels, with its top left corner at (266,
    // 81).
    EXPECT_EQ(ClientOnScreen(main()), (RECT{266, 81, 266 + 498, 81 + 368}));
    const LONG style = GetWindowLongW(main(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    // A fixed frame: it cannot be resized, minimised or maximised.
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    const LONG exStyle = GetWindowLongW(main(), GWL_EXSTYLE);
    EXPECT_FALSE(exStyle & (WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME));
    EXPECT_EQ(GetWindow(main(), GW_OWNER), nullptr);
    EXPECT_NE(GetClassLongPtrW(main(), GCLP_HICON), 0u);
    EXPECT_NE(GetClassLongPtrW(main(), GCLP_HICONSM), 0u);
    int children = 0;
    for (HWND c = GetWindow(main(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
        ++children;
    // One child for each row of Controls.
    EXPECT_EQ(children, 21);
    // 400 / 15 gives y = 26. This point and (497, 367), the last pixel of a 498 by 368 client
    // area, must both show the background green.
    EXPECT_EQ(PixelOf(main(), 2, 400 / 15), WindowGreen);
    EXPECT_EQ(PixelOf(main(), 497, 367), WindowGreen);
}

// Lets googletest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const ControlRow& row, std::ostream* out) {
    *out << row.name;
}

class MainWindowControlTest : public ProgramTest,
                              public ::testing::WithParamInterface<ControlRow> {};

TEST_P(MainWindowControlTest, PlaceCaptionFontAndColours) {
    const ControlRow& c = GetParam();
    HWND hwnd = control(c.name);
    // ASSERT stops the test here, because every later check would dereference a missing window.
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetParent(hwnd), main());
    EXPECT_EQ(PlaceIn(main(), hwnd), c.place);

    const LOGFONTW font = FontOf(hwnd);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial");
    // A negative lfHeight means a character height, so this compares pixel sizes without internal
    // leading.
    EXPECT_EQ(font.lfHeight, -c.fontPixels);
    EXPECT_EQ(font.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
    EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
    // Wine has no Arial: Liberation Sans serves it, as on the Linux side.
    EXPECT_NE(ServedFace(hwnd).find(L"Liberation Sans"), std::wstring::npos) << ServedFace(hwnd);
    if (c.caption != nullptr) {
        EXPECT_EQ(TextOf(hwnd), Wide(c.caption));
        // Every character is drawn by the served font itself.
        EXPECT_TRUE(FontCovers(hwnd, Wide(c.caption)));
    }

    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
    // Label8 is the only control hidden at start; WholeTestByMouseAndKeyboard shows it for
    // questions 17 to 30.
    const bool visible = std::string(c.name) != "Label8";
    EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, visible);
    RECT r;
    // Sizes for the pixel probes below, in the control's own coordinates.
    GetClientRect(hwnd, &r);
    switch (c.kind) {
        case Kind::Label:
            EXPECT_EQ(ClassOf(hwnd), L"Static");
            // SS_LEFT is 0, so a left-aligned label must have no other bits set in the type mask.
            EXPECT_EQ(static_cast<DWORD>(style & SS_TYPEMASK), c.align);
            // With SS_NOPREFIX an '&' would be drawn as written. The next lines also require that
            // no caption contains one, and that labels take neither focus nor clicks.
            EXPECT_TRUE(style & SS_NOPREFIX);
            EXPECT_FALSE(style & (WS_TABSTOP | SS_NOTIFY));
            EXPECT_EQ(TextOf(hwnd).find(L'&'), std::wstring::npos);
            if (visible) {
                // The label paints its background in the form's green right up to its last pixel,
                // rather than in the default dialog colour.
                EXPECT_EQ(PixelOf(hwnd, r.right - 1, r.bottom - 1), WindowGreen);
                // An empty caption draws nothing in the text colour, so only labels with text are
                // searched for it.
                if (c.caption != nullptr && *c.caption != '\0') {
                    EXPECT_TRUE(HasPixel(hwnd, c.text));
                }
            }
            break;
        case Kind::ColouredButton:
        case Kind::StandardButton: {
            EXPECT_EQ(ClassOf(hwnd), L"Button");
            const bool coloured = c.kind == Kind::ColouredButton;
            EXPECT_EQ(static_cast<DWORD>(style & BS_TYPEMASK),
                      static_cast<DWORD>(coloured ? BS_OWNERDRAW : BS_PUSHBUTTON));
            EXPECT_TRUE(style & WS_TABSTOP);
            EXPECT_EQ(TextOf(hwnd).find(L'&'), std::wstring::npos);
            if (coloured) {
                // A point one eighth of the way across at half height lies inside the face but
                // away from the centred caption. For a 201 by 33 client area this is (25, 16).
                EXPECT_EQ(PixelOf(hwnd, r.right / 8, r.bottom / 2), ButtonGreen);
                // Raised: light above and to the left, dark below and to the right.
                EXPECT_EQ(PixelOf(hwnd, 0, 0), GetSysColor(COLOR_3DLIGHT));
                EXPECT_EQ(PixelOf(hwnd, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
                EXPECT_EQ(PixelOf(hwnd, r.right - 2, r.bottom - 2), GetSysColor(COLOR_BTNSHADOW));
                EXPECT_EQ(PixelOf(hwnd, r.right - 1, r.bottom - 1), GetSysColor(COLOR_3DDKSHADOW));
                EXPECT_TRUE(HasPixel(hwnd, GetSysColor(COLOR_BTNTEXT)));
            } else {
                // A plain push button keeps the system face colour and must not be painted green.
                EXPECT_NE(PixelOf(hwnd, r.right / 8, r.bottom / 2), ButtonGreen);
            }
            break;
        }
        case Kind::Box:
            EXPECT_EQ(ClassOf(hwnd), L"Edit");
            // ES_LEFT is 0, so masking with ES_CENTER | ES_RIGHT leaves exactly the alignment.
            EXPECT_EQ(static_cast<DWORD>(style & (ES_CENTER | ES_RIGHT)), c.align);
            EXPECT_FALSE(style & ES_MULTILINE);
            EXPECT_TRUE(exStyle & WS_EX_CLIENTEDGE);
            EXPECT_TRUE(style & WS_TABSTOP);
            // The limit has been raised to at least this size, which AnswerBoxHasNoLengthLimit
            // relies on when it pastes 100000 characters.
            EXPECT_GE(SendMessageW(hwnd, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
            // Some text must be present for HasPixel to find the text colour; the corner pixel
            // checks the white background.
            SetWindowTextW(hwnd, L"88");
            EXPECT_EQ(PixelOf(hwnd, 2, 2), White);
            EXPECT_TRUE(HasPixel(hwnd, c.text));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Form1, MainWindowControlTest, ::testing::ValuesIn(Controls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ButtonsAndTheBoxLieAboveLabels) {
    std::vector<std::wstring> order;
    std::vector<int> ids;  // top first
    // GW_CHILD gives the topmost child and GW_HWNDNEXT steps downwards, so index 0 is the top of
    // the stacking order.
    for (HWND c = GetWindow(main(), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        order.push_back(ClassOf(c));
        ids.push_back(GetDlgCtrlID(c));
    }
    // The index in the stacking order, where smaller means higher. A name whose id is absent gives
    // ids.size().
    const auto depth = [&ids](const char* name) {
        return std::find(ids.begin(), ids.end(), Id(name)) - ids.begin();
    };
    // Among labels, a later one lies above an earlier one: the hint over the prompt's last line.
    EXPECT_LT(depth("Label8"), depth("Label1"));
    EXPECT_LT(depth("Label9"), depth("Label2"));
    EXPECT_LT(depth("Command6"), depth("Command1"));
    // A reverse iterator to the lowest Button. rend() - it - 1 turns it into a forward index: for
    // [Button, Button, Edit, Static] this gives 1, which must be less than 3, the first Static, so
    // every button lies above every label.
    const auto lastAbove = std::find(order.rbegin(), order.rend(), L"Button");
    const auto firstLabel = std::find(order.begin(), order.end(), L"Static");
    EXPECT_LT(order.rend() - lastAbove - 1, firstLabel - order.begin());
    // The Edit box must also lie above every label.
    EXPECT_LT(std::find(order.begin(), order.end(), L"Edit") - order.begin(),
              firstLabel - order.begin());

    // Command1 covers part of Label1: on the screen the button face shows there.
    RECT face;
    GetWindowRect(control("Command1"), &face);
    // The screen DC reads what is actually composed where the two controls overlap, not what
    // either window would draw alone.
    HDC screen = GetDC(nullptr);
    // RDW_UPDATENOW paints synchronously, so the pixel is read only after the whole tree has been
    // drawn.
    RedrawWindow(main(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // At 96 dots per inch this point is (164, 128) in client terms, inside both Command1 {144,
    // 104, 345, 137} and Label1 {32, 96, 465, 153}.
    EXPECT_EQ(GetPixel(screen, face.left + 20, face.top + 3 * (face.bottom - face.top) / 4),
              ButtonGreen);
    ReleaseDC(nullptr, screen);
    POINT middle{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    // Hit-testing must also pick the button, so clicks on the overlap reach it.
    EXPECT_EQ(WindowFromPoint(middle), control("Command1"));
}

TEST_F(MainWindowTest, StartScreen) {
    for (const char* name : {"Label11", "Label13", "Label6", "Label4", "Label1", "Label2"})
        EXPECT_EQ(caption(name), L"") << name;
    EXPECT_FALSE(IsWindowVisible(control("Label8")));
    // Focus starts on the Start button, which is why a bare Space or Enter starts the test.
    EXPECT_EQ(GetFocus(), control("Command1"));
    // The focused button shows a dotted frame in the text colour inside its edges.
    const auto dotsDown = [](HWND button) {
        RECT r;
        GetClientRect(button, &r);
        int dots = 0;
        for (int y = 6; y < r.bottom - 6; ++y)
            dots += PixelOf(button, 4, y) == GetSysColor(COLOR_BTNTEXT);
        return dots;
    };
    EXPECT_GT(dotsDown(control("Command1")), 5);
    // Zero on the unfocused button also shows that the column misses the caption itself.
    EXPECT_EQ(dotsDown(control("Command2")), 0);
    EXPECT_TRUE(form().clockRunning());
    EXPECT_EQ(program_->rulesWindow(), nullptr);
    EXPECT_EQ(program_->scratchpadWindow(), nullptr);
    // No button is a default button.
    EXPECT_EQ(LOWORD(SendMessageW(main(), DM_GETDEFID, 0, 0)), 0);
    for (const char* name :
         {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"})
        EXPECT_NE(GetWindowLongW(control(name), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON) << name;
    // The answer box takes typing before the test has started.
    Click(control("Text1"));
    EXPECT_EQ(GetFocus(), control("Text1"));
    Type(L"12");
    EXPECT_EQ(caption("Text1"), L"12");
    // Typing alone does not start the test: StartMark stays 0 until Command1 is pressed.
    EXPECT_EQ(form().state().StartMark, 0);
}

struct KeyRow {
    const char* name;
    WORD key;
};

void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << row.name;
}

class MainWindowKeyTest : public ProgramTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(MainWindowKeyTest, ClicksTheFocusedButton) {
    // The key goes to Command1, which has the focus at start.
    PressKey(GetParam().key);
    EXPECT_EQ(form().state().StartMark, 5);
    EXPECT_FALSE(IsWindowVisible(control("Command1")));
    EXPECT_EQ(GetFocus(), control("Text1"));

    // The same key on the focused Check button judges the answer.
    Type(expectedAnswer());
    // Focus is moved directly, because Tab order is covered by its own test.
    SetFocus(control("Command2"));
    PressKey(GetParam().key);
    EXPECT_EQ(form().state().CheckedCount, 1);
    EXPECT_EQ(caption("Label2"), Wide("Правильно"));
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowKeyTest,
                         ::testing::Values(KeyRow{"Space", VK_SPACE}, KeyRow{"Enter", VK_RETURN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, EnterAndEscapeInTheAnswerBoxPressNothing) {
    // Starts the test and puts the focus in the answer box.
    PressKey(VK_SPACE);
    ASSERT_EQ(GetFocus(), control("Text1"));
    Type(expectedAnswer());
    MessageBoxWatcher watcher;
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    Settle();
    watcher.Stop();
    // Neither key may open a box, judge the answer, move to another question or close the window,
    // and the typed text stays in the box.
    EXPECT_EQ(watcher.seen, 0);
    EXPECT_EQ(form().state().CheckedCount, 0);
    EXPECT_EQ(form().state().QuestionNo, 1);
    EXPECT_TRUE(IsWindowVisible(main()));
    EXPECT_EQ(caption("Label2"), L"");
    EXPECT_EQ(caption("Text1"), expectedAnswer());
}

TEST_F(MainWindowTest, TabCyclesOverTheVisibleControlsInOrder) {
    // Presses Tab, or Shift+Tab, steps times and names each focused control. Ids from 300 up are
    // boxes and the rest are buttons numbered from 200, so 301 becomes "Text1" and 204 becomes
    // "Command4".
    const auto walk = [this](bool shift, int steps) {
        std::string names;
        for (int i = 0; i < steps; ++i) {
            PressKey(VK_TAB, shift);
            const int id = GetDlgCtrlID(GetFocus());
            names +=
                (names.empty() ? "" : " ") + (id >= 300 ? "Text" + std::to_string(id - 300)
                                                        : "Command" + std::to_string(id - 200));
        }
        return names;
    };
    // Seven steps from Command1 go once round the cycle back to Command1, in both directions.
    EXPECT_EQ(walk(false, 7), "Command2 Command3 Command4 Text1 Command5 Command6 Command1");
    EXPECT_EQ(walk(true, 7), "Command6 Command5 Text1 Command4 Command3 Command2 Command1");
    PressKey(VK_SPACE);  // Start hides Command1
    // After Start, Command1 is hidden and the focus is in Text1, so the cycle has six stops and
    // begins at Command5.
    EXPECT_EQ(walk(false, 6), "Command5 Command6 Command2 Command3 Command4 Text1");
}

// One refusal case: the button clicked, whether Start is clicked first, the text put in the answer
// box, and the message expected.
struct MessageRow {
    const char* name;
    const char* button;
    bool started;
    const char* typed;
    const char* text;
};

void PrintTo(const MessageRow& row, std::ostream* out) {
    *out << row.name;
}

class MainWindowMessageBoxTest : public ProgramTest,
                                 public ::testing::WithParamInterface<MessageRow> {};

TEST_P(MainWindowMessageBoxTest, ShowsTheTextAndWaits) {
    const MessageRow& row = GetParam();
    if (row.started) Click(control("Command1"));
    // Sets the box directly, so no typing messages are involved.
    SetWindowTextW(control("Text1"), Wide(row.typed).c_str());
    const int questionNo = form().state().QuestionNo;
    MessageBoxWatcher watcher;
    Click(control(row.button));
    watcher.Stop();
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_EQ(watcher.title, Wide("Внимание!"));
    EXPECT_EQ(watcher.text, Wide(row.text));
    EXPECT_TRUE(watcher.informationIcon);
    EXPECT_EQ(watcher.buttons, 1);
    EXPECT_TRUE(watcher.okButton);
    EXPECT_EQ(watcher.owner, main());
    // A refusal leaves the question, the check count and the typed text unchanged, and the main
    // window stays visible and enabled.
    EXPECT_EQ(form().state().QuestionNo, questionNo);
    EXPECT_EQ(form().state().CheckedCount, 0);
    EXPECT_EQ(caption("Text1"), Wide(row.typed));
    EXPECT_TRUE(IsWindowVisible(main()));
    EXPECT_TRUE(IsWindowEnabled(main()));
}

// The trailing spaces are part of the expected texts, which are compared exactly.
constexpr const char* PressStart = "Нажмите кнопку НАЧАТЬ ТЕСТ    ";
constexpr const char* PressCheck = "Нажмите кнопку ПРОВЕРИТЬ    ";

INSTANTIATE_TEST_SUITE_P(
    Refusals, MainWindowMessageBoxTest,
    ::testing::Values(MessageRow{"NextBeforeStart", "Command4", false, "", PressStart},
                      MessageRow{"CheckBeforeStart", "Command2", false, "1", PressStart},
                      MessageRow{"NextUnchecked", "Command4", true, "", PressCheck},
                      MessageRow{"ExitUnchecked", "Command3", true, "", PressCheck},
                      MessageRow{"CheckEmpty", "Command2", true, "", "Введите ответ    "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ClockTicksWhileAMessageBoxIsOpen) {
    // Speeds up the clock so that a few seconds pass quickly.
    form().setClockInterval(10);
    HWND seconds = control("Label13");
    // The predicate keeps the box open until the seconds label reaches 3. The empty check matters
    // because std::stoi throws on an empty string.
    MessageBoxWatcher watcher([seconds] {
        const std::wstring shown = TextOf(seconds);
        return !shown.empty() && std::stoi(shown) >= 3;
    });
    // Before Start this opens the "press Start" box, while the clock is already running.
    Click(control("Command4"));
    watcher.Stop();
    EXPECT_EQ(watcher.seen, 1);
    // Seconds counted during the modal box must show both on the label and in ElapsedSeconds.
    EXPECT_TRUE(watcher.keptOpenLongEnough);
    EXPECT_GE(form().state().ElapsedSeconds, 3);
}

TEST_F(MainWindowTest, Clock) {
    // The first tick shows 0 minutes and 1 second.
    ASSERT_TRUE(Pump([this] { return !caption("Label13").empty(); }, 3000));
    EXPECT_EQ(caption("Label11"), L"0");
    EXPECT_EQ(caption("Label13"), L"1");
    // A quick clock past the first minute; the labels show what it counted.
    form().setClockInterval(5);
    // With the quick clock, ElapsedSeconds passes a minute. At 61 the labels read "1" and "1", and
    // the minutes label must still read 1 when it is checked.
    ASSERT_TRUE(Pump([this] { return form().state().ElapsedSeconds >= 61; }, 10000));
    const int elapsed = form().state().ElapsedSeconds;
    EXPECT_EQ(caption("Label11"), std::to_wstring(elapsed / 60));
    EXPECT_EQ(caption("Label13"), std::to_wstring(elapsed % 60));
    EXPECT_EQ(caption("Label11"), L"1");
}

TEST_F(MainWindowTest, AnswerBoxHasNoLengthLimit) {
    Click(control("Command1"));
    const std::wstring longAnswer(100000, L'7');
    ASSERT_TRUE(OpenClipboard(main()));
    EmptyClipboard();
    // Counts the terminating null: (100000 + 1) × 2 bytes on Windows' 2-byte wchar_t.
    const std::size_t bytes = (longAnswer.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), longAnswer.c_str(), bytes);
    GlobalUnlock(memory);
    // After SetClipboardData succeeds, the clipboard owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SendMessageW(control("Text1"), WM_PASTE, 0, 0);
    EXPECT_EQ(caption("Text1").size(), longAnswer.size());
    // The form reads back all 100000 characters unchanged.
    EXPECT_EQ(form().GetText(ControlId::Text1), std::string(100000, '7'));
    Click(control("Command2"));
    // The long answer is still judged, and it counts as wrong.
    EXPECT_EQ(caption("Label2"), Wide("Ошибка"));
}

TEST_F(MainWindowTest, DoubleClickIsTwoClicks) {
    Click(control("Command1"));
    Type(expectedAnswer());
    Click(control("Command2"));
    ASSERT_EQ(form().state().CheckedCount, 1);
    MessageBoxWatcher watcher;
    // The first click moves on to question 2, the second finds it unchecked.
    DoubleClick(control("Command4"));
    watcher.Stop();
    EXPECT_EQ(form().state().QuestionNo, 2);
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_EQ(watcher.text, Wide(PressCheck));
}

TEST_F(MainWindowTest, WholeTestByMouseAndKeyboard) {
    // Enter on the focused Start button begins the run.
    PressKey(VK_RETURN);
    int wrong = 0;
    for (int n = 1; n <= 60; ++n) {
        ASSERT_EQ(caption("Label6"), std::to_wstring(n));
        // Questions come in the order kept by QuestionOrder, so the expected prompt is looked up
        // by the id at position n.
        const int id = form().state().QuestionOrder.IdAt(n);
        EXPECT_EQ(caption("Label1"), Wide(std::string(FindQuestion(id)->Prompt).c_str()));
        // The hint about capital Latin letters shows only for question ids 17 to 30.
        EXPECT_EQ(IsWindowVisible(control("Label8")) != FALSE, id >= 17 && id <= 30);
        EXPECT_EQ(caption("Text1"), L"");
        // Every seventh answer is typed in lower case or with a leading zero.
        const bool typo = n % 7 == 0;
        std::wstring answer = expectedAnswer();
        if (typo) {
            if (answer.find_first_of(L"ABCDEF") != std::wstring::npos)
                for (wchar_t& ch : answer) ch = static_cast<wchar_t>(towlower(ch));
            else
                answer = L"0" + answer;
        }
        wrong += typo;
        Click(control("Text1"));
        Type(answer);
        // Even questions are checked by mouse, odd ones by Space on the focused button.
        if (n % 2 == 0) {
            Click(control("Command2"));
        } else {
            SetFocus(control("Command2"));
            PressKey(VK_SPACE);
        }
        ASSERT_EQ(caption("Label2"), Wide(typo ? "Ошибка" : "Правильно"));
        EXPECT_EQ(caption("Label4"), std::to_wstring(wrong));
        if (n < 60) {
            EXPECT_EQ(PlaceIn(main(), control("Command4")), (RECT{272, 256, 473, 289}));
            Click(control("Command4"));
        }
    }
    // After the 60th question, Command4 lies outside the 498 by 368 client area, and Command2 has
    // moved.
    EXPECT_EQ(PlaceIn(main(), control("Command4")), (RECT{933, 667, 1134, 700}));
    EXPECT_EQ(PlaceIn(main(), control("Command2")), (RECT{153, 209, 354, 242}));
    // The centre of Command2's new place: (153 + 354) / 2 = 253 and (209 + 242) / 2 = 225.
    POINT middle{253, 225};
    ClientToScreen(main(), &middle);
    EXPECT_EQ(WindowFromPoint(middle), control("Command2"));
    // Eight Tab presses visit the remaining visible controls more than once, and none of them
    // lands on the moved Command4.
    for (int i = 0; i < 8; ++i) {
        PressKey(VK_TAB);
        EXPECT_NE(GetFocus(), control("Command4"));
    }

    // The time is read before Exit, so the later equality shows that Exit stopped the clock.
    const int elapsed = form().state().ElapsedSeconds;
    Click(control("Command3"));
    EXPECT_EQ(wrong, 8);
    EXPECT_EQ(caption("Label1"), Wide("Ваша оценка: 4"));  // 52 of 60 right
    EXPECT_EQ(PlaceIn(main(), control("Label1")), (RECT{20, 147, 453, 204}));
    EXPECT_EQ(PlaceIn(main(), control("Label8")), (RECT{200, 333, 665, 358}));
    for (const char* name : {"Text1", "Command2", "Command4"})
        EXPECT_FALSE(IsWindowVisible(control(name))) << name;
    for (const char* name : {"Command3", "Command5", "Command6", "Label6", "Label4"})
        EXPECT_TRUE(IsWindowVisible(control(name))) << name;
    EXPECT_EQ(caption("Label2"), L"");
    EXPECT_EQ(caption("Label7"), L"");
    EXPECT_FALSE(form().clockRunning());
    EXPECT_EQ(GetFocus(), control("Command3"));
    EXPECT_EQ(form().state().ElapsedSeconds, elapsed);
    // The first Exit shows the mark without ending the program. Enter on the now-focused Exit
    // button then ends it with code 0 and destroys the window.
    EXPECT_FALSE(program_->ended());

    HWND window = main();
    PressKey(VK_RETURN);
    EXPECT_TRUE(Pump([this] { return program_->ended(); }));
    EXPECT_EQ(program_->exitCode(), 0);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(MainWindowTest, ExitBeforeStartEndsTheProgram) {
    HWND window = main();
    // Before Start, a single Exit ends the program at once.
    Click(control("Command3"));
    EXPECT_TRUE(Pump([this] { return program_->ended(); }));
    EXPECT_EQ(program_->exitCode(), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(form().clockRunning());
}

struct DpiRow {
    const char* name;
    int dpi;
    RECT command1, text1;
    // Pixel heights are points × dpi / 72, rounded. At 120 dots per inch: 12 gives 20, 20.25 gives
    // 33.75 and so 34, 15.75 gives 26.25 and so 26.
    int font12, font20, font15;  // 12, 20.25 and 15.75 points
};

void PrintTo(const DpiRow& row, std::ostream* out) {
    *out << row.name;
}

class MainWindowDpiTest : public ProgramTest, public ::testing::WithParamInterface<DpiRow> {};

TEST_P(MainWindowDpiTest, LayoutAndFontsScaleTogether) {
    const DpiRow& row = GetParam();
    // 747 by 552 is 498 by 368 scaled by 1.5.
    RECT suggested{0, 0, 747, 552};  // the client area at 150 %, any frame will do here
    // WM_DPICHANGED carries the same density for x and y in the two words of wParam.
    SendMessageW(main(), WM_DPICHANGED, MAKEWPARAM(row.dpi, row.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form().dpi(), row.dpi);
    // Places scale by dpi / 96 and are rounded. At 120, Command1's {144, 104, 345, 137} becomes
    // {180, 130, 431, 171}, since 345 × 1.25 = 431.25.
    EXPECT_EQ(PlaceIn(main(), control("Command1")), row.command1);
    EXPECT_EQ(PlaceIn(main(), control("Text1")), row.text1);
    EXPECT_EQ(FontOf(control("Command1")).lfHeight, -row.font12);
    EXPECT_EQ(FontOf(control("Text1")).lfHeight, -row.font20);
    EXPECT_EQ(FontOf(control("Label1")).lfHeight, -row.font15);
    EXPECT_EQ(FontOf(control("Label1")).lfCharSet, RUSSIAN_CHARSET);
    // The buttons still take their clicks at the new density.
    Click(control("Command1"));
    // Label6 shows question 1, so the rescaled Start button still worked.
    EXPECT_EQ(caption("Label6"), L"1");
}

INSTANTIATE_TEST_SUITE_P(
    Scales, MainWindowDpiTest,
    ::testing::Values(
        DpiRow{"Percent100", 96, {144, 104, 345, 137}, {128, 168, 369, 209}, 16, 27, 21},
        DpiRow{"Percent125", 120, {180, 130, 431, 171}, {160, 210, 461, 261}, 20, 34, 26},
        DpiRow{"Percent150", 144, {216, 156, 517, 205}, {192, 252, 553, 313}, 24, 41, 32},
        DpiRow{"Percent200", 192, {288, 208, 690, 274}, {256, 336, 738, 418}, 32, 54, 42}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenRow {
    int dpi;
    RECT client, command1, rules, scratchpad;
    int font12;
};

// The screen's own density, set for the whole run: each window opens at it.
TEST_F(MainWindowTest, OpensAtTheScreensDensity) {
    // At 144 the client area is the 96-dot one scaled by 1.5: 266 × 1.5 = 399, and 81 × 1.5 =
    // 121.5, which becomes 121, with a size of 747 by 552.
    static constexpr ScreenRow Rows[] = {
        {96,
         {266, 81, 764, 449},
         {144, 104, 345, 137},
         {16, 524, 862, 732},
         {634, 394, 1003, 511},
         16},
        {144,
         {399, 121, 1146, 673},
         {216, 156, 517, 205},
         {24, 786, 1293, 1098},
         {951, 591, 1504, 766},
         24},
    };
    const int dpi = form().dpi();
    // If the run fixes the screen density it must match; otherwise whatever density the window
    // reports is looked up below.
    if (ScreenDpi != 0) {
        ASSERT_EQ(dpi, ScreenDpi);
    }
    const ScreenRow* row = nullptr;
    for (const ScreenRow& r : Rows) {
        if (r.dpi == dpi) row = &r;
    }
    // Only 96 and 144 have expectations, so any other density fails here.
    ASSERT_NE(row, nullptr) << "no row for " << dpi << " dots per inch";
    EXPECT_EQ(ClientOnScreen(main()), row->client);
    EXPECT_EQ(PlaceIn(main(), control("Command1")), row->command1);
    EXPECT_EQ(FontOf(control("Command1")).lfHeight, -row->font12);
    // Opens the rules and scratchpad windows, so their placement at the same density can be
    // checked.
    Click(control("Command5"));
    Click(control("Command6"));
    ASSERT_NE(program_->rulesWindow(), nullptr);
    ASSERT_NE(program_->scratchpadWindow(), nullptr);
    EXPECT_EQ(ClientOnScreen(program_->rulesWindow()->hwnd()), row->rules);
    // The rules window draws its doubled picture exactly when the density is above 96.
    EXPECT_EQ(program_->rulesWindow()->drawsDoublePicture(), dpi > 96);
    EXPECT_EQ(ClientOnScreen(program_->scratchpadWindow()->hwnd()), row->scratchpad);
}

}  // namespace
}  // namespace limaris::win32::testing
