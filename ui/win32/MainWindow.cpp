/*
 * Runs the main quiz window: Open creates the form and its controls, starts the clock timer, shows
 * the window and focuses the first reachable control. Button clicks, from the mouse or from Enter
 * in TranslateKey, map by control name to a TestEngine action or to the rules and scratchpad
 * windows. Act runs the action and passes the narrated question and summary to the screen reader.
 * The engine changes the window back through the MainView overrides at the end, which address
 * controls by ControlId and move the focus off controls that are hidden or moved out of reach. The
 * clock timer drives engine_.Tick while clockRunning_ is set.
 */
#include "MainWindow.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "ColouredButton.h"
#include "Program.h"
#include "Text.h"
#include "Units.h"

namespace limaris::win32 {

namespace {

constexpr UINT_PTR ClockTimer = 1;

COLORREF ToColorRef(forms::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

DWORD LabelAlignment(forms::Alignment alignment) {
    switch (alignment) {
        case forms::Alignment::Left:
            return SS_LEFT;
        case forms::Alignment::Right:
            return SS_RIGHT;
        case forms::Alignment::Centre:
            return SS_CENTER;
    }
    return SS_LEFT;
}

DWORD BoxAlignment(forms::Alignment alignment) {
    switch (alignment) {
        case forms::Alignment::Left:
            return ES_LEFT;
        case forms::Alignment::Right:
            return ES_RIGHT;
        case forms::Alignment::Centre:
            return ES_CENTER;
    }
    return ES_LEFT;
}

bool IsButton(const forms::Control& control) {
    return control.kind == forms::ControlKind::ColouredButton ||
           control.kind == forms::ControlKind::StandardButton;
}

}  // namespace

MainWindow::MainWindow(Program& program)
    : FormWindow(program, forms::MainWindow), clockInterval_(forms::ClockIntervalMs) {}

// Brushes handed out for control colours must last until the window is gone, so they are deleted
// only after DestroyWindow.
MainWindow::~MainWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
    for (const auto& [colour, brush] : brushes_) DeleteObject(brush);
}

// Create must come first, since CreateControls parents its controls on hwnd_ and sizes them with
// the density Create settled on.
void MainWindow::Open() {
    Create(nullptr);
    CreateControls();
    SetTimer(hwnd_, ClockTimer, clockInterval_, nullptr);
    clockRunning_ = true;
    Show();
    UpdateWindow(hwnd_);
    Focus(NextInTabOrder(nullptr, false));
}

void MainWindow::Show() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    // Without STARTF_USESHOWWINDOW the asked state is 0, which is SW_HIDE and so takes the normal
    // showing path below, as do the plain show states; only the others, such as
    // SW_SHOWMINNOACTIVE, are passed to ShowWindow.
    const WORD asked = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : 0;
    if (asked != SW_HIDE && asked != SW_SHOWNORMAL && asked != SW_SHOW && asked != SW_SHOWDEFAULT) {
        // As the starter asks, e.g. a shortcut set to run minimised.
        ShowWindow(hwnd_, asked);
        return;
    }
    // As ShowWindow does, but each control's background is erased when it paints, with the device
    // context it paints with, not in a pass over all controls of its own (slow under Wine).
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_DEFERERASE | SWP_NOMOVE | SWP_NOSIZE);
}

void MainWindow::CreateControls() {
    // A new child window goes below its siblings. Made from the top down, later controls lie above
    // earlier ones, and buttons and the box above every label, with no restacking afterwards.
    std::vector<const forms::Control*> topDown;
    // Raised controls come first, each pass walking the data backwards: for data [label A, button
    // B, label C] the order is B, C, A, leaving B on top and C above A.
    for (bool raised : {true, false})
        for (auto c = data_.controls.rbegin(); c != data_.controls.rend(); ++c)
            if (c->liesAboveLabels() == raised) topDown.push_back(&*c);
    for (const forms::Control* control : topDown) {
        switch (control->kind) {
            case forms::ControlKind::Label:
                // Labels take no mnemonic prefix, so an ampersand in a caption is shown as is;
                // without word wrap a label clips its line instead of breaking it.
                CreateChild(*control, L"STATIC",
                            LabelAlignment(control->alignment) | SS_NOPREFIX |
                                (control->wordWrap ? 0 : SS_LEFTNOWORDWRAP));
                break;
            case forms::ControlKind::ColouredButton:
                // Coloured buttons are owner-drawn and painted in the WM_DRAWITEM case of Handle.
                CreateChild(*control, L"BUTTON", WS_TABSTOP | BS_OWNERDRAW);
                break;
            case forms::ControlKind::StandardButton:
                CreateChild(*control, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
                break;
            case forms::ControlKind::SingleLineBox:
            case forms::ControlKind::MultiLineBox: {
                HWND box = CreateChild(*control, L"EDIT",
                                       WS_TABSTOP | ES_AUTOHSCROLL |
                                           BoxAlignment(control->alignment),
                                       WS_EX_CLIENTEDGE);
                // No length limit: a pasted answer is kept and judged whole.
                SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
                break;
            }
        }
    }
    // Creation left children_ in creation order; sorting by the address of each control's data
    // gives them one fixed order that does not depend on it.
    std::sort(children_.begin(), children_.end(), [](const Child& a, const Child& b) {
        return std::less<const forms::Control*>()(a.control, b.control);
    });
}

void MainWindow::setClockInterval(UINT milliseconds) {
    clockInterval_ = milliseconds;
    // While the clock runs, SetTimer with the same id replaces the running timer's interval;
    // otherwise the new interval waits for the next start.
    if (clockRunning_) SetTimer(hwnd_, ClockTimer, clockInterval_, nullptr);
}

const FormWindow::Child* MainWindow::Find(HWND hwnd) const {
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [hwnd](const Child& c) { return c.hwnd == hwnd; });
    return found != children_.end() ? &*found : nullptr;
}

HWND MainWindow::Control(ControlId id) const {
    return child(ControlName(id));
}

// The window rectangle is in screen coordinates; MapWindowPoints turns its two corners into the
// form's client coordinates, so a control moved off the client area counts as unreachable even
// while visible.
bool MainWindow::Reachable(HWND control) const {
    if (control == nullptr || !IsWindowVisible(control) || !IsWindowEnabled(control)) return false;
    RECT client, place, common;
    GetClientRect(hwnd_, &client);
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, hwnd_, reinterpret_cast<POINT*>(&place), 2);
    return IntersectRect(&common, &client, &place) != FALSE;
}

// When from is not found, at starts just outside the order, so the first step lands on the first
// control going forward or on the last going back.
HWND MainWindow::NextInTabOrder(HWND from, bool backwards) const {
    const std::vector<const forms::Control*> order = forms::FocusOrder(data_);
    const int count = static_cast<int>(order.size());
    int at = backwards ? 0 : -1;
    for (int i = 0; i < count; ++i)
        if (child(order[static_cast<std::size_t>(i)]->name) == from) at = i;
    for (int step = 1; step <= count; ++step) {
        // Adding count after the remainder keeps the index non-negative: with 4 controls, at 0 and
        // going back, (-1 % 4 + 4) % 4 = 3. The count steps try every control once, ending on from
        // itself, so a lone reachable control keeps the focus; an empty order returns nullptr
        // without dividing.
        const int i = ((at + (backwards ? -step : step)) % count + count) % count;
        HWND candidate = child(order[static_cast<std::size_t>(i)]->name);
        if (Reachable(candidate)) return candidate;
    }
    return nullptr;
}

// lastFocus_ remembers the control so activation and WM_SETFOCUS can hand the focus back to it.
void MainWindow::Focus(HWND control) {
    if (control == nullptr) return;
    SetFocus(control);
    lastFocus_ = control;
}

bool MainWindow::TranslateKey(const MSG& message) {
    // Only key-down messages sent to one of this window's own controls are considered; the rest
    // are reported as not taken.
    if (hwnd_ == nullptr || message.message != WM_KEYDOWN) return false;
    const Child* target = Find(message.hwnd);
    if (target == nullptr) return false;
    switch (message.wParam) {
        case VK_TAB: {
            // Ctrl+Tab and Alt+Tab are not taken.
            if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
            HWND next = NextInTabOrder(message.hwnd, GetKeyState(VK_SHIFT) < 0);
            Focus(next);
            // Tabbing into the box selects its text, as in a dialog.
            if (next == Control(ControlId::Text1)) SendMessageW(next, EM_SETSEL, 0, -1);
            return true;
        }
        case VK_RETURN:
            if (IsButton(*target->control)) {
                // Bit 30 of lParam is set when the key was already down, so holding Enter clicks
                // only once.
                const bool repeated = (message.lParam & (1 << 30)) != 0;
                if (!repeated) Click(message.hwnd);
                return true;
            }
            // No default button: Enter in the box presses nothing.
            return true;
        case VK_ESCAPE:
            // No cancel button either.
            return target->control->kind == forms::ControlKind::SingleLineBox;
        default:
            return false;
    }
}

void MainWindow::Click(HWND button) {
    const Child* pressed = Find(button);
    // A hidden button raises no click.
    if (pressed == nullptr || !IsWindowVisible(button)) return;
    const std::string_view name = pressed->control->name;
    // Buttons map to actions by their control name.
    if (name == "Command1")
        Act(&TestEngine::Start);
    else if (name == "Command2")
        Act(&TestEngine::Check);
    else if (name == "Command3")
        Act(&TestEngine::Exit);
    else if (name == "Command4")
        Act(&TestEngine::Next);
    else if (name == "Command5")
        program_.ShowRules();
    else if (name == "Command6")
        program_.ShowScratchpad();
}

void MainWindow::Act(void (TestEngine::*action)()) {
    HWND focusBefore = GetFocus();
    narrated_.BeginAction();
    (engine_.*action)();
    if (hwnd_ == nullptr) return;  // the program has ended
    ScreenReader& reader = program_.screenReader();
    HWND box = Control(ControlId::Text1);
    // Read with the answer box, and by "where am I" there.
    const std::string question = narrated_.Question();
    reader.SetDescription(box, question);
    const std::string summary = narrated_.Summary();
    // A screen reader says the question with the answer box when the focus comes to it.
    const bool saidWithFocus = GetFocus() == box && focusBefore != box && summary == question;
    if (!summary.empty() && !saidWithFocus) reader.ReadOut(hwnd_, summary);
}

// One brush per colour, reused for every later colour message and kept until the destructor, since
// a returned brush must outlive the message.
HBRUSH MainWindow::Brush(COLORREF colour) {
    for (const auto& [made, brush] : brushes_)
        if (made == colour) return brush;
    brushes_.emplace_back(colour, CreateSolidBrush(colour));
    return brushes_.back().second;
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const WORD code = HIWORD(wParam);
            // A second click within the double-click time comes as a double click.
            if (lParam != 0 && (code == BN_CLICKED || code == BN_DOUBLECLICKED))
                Click(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        case WM_TIMER:
            // A timer message arriving after the clock stopped is ignored.
            if (wParam == ClockTimer && clockRunning_) engine_.Tick();
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: {
            // Controls with no background colour keep the system colours; for the others the text
            // and background colours are set on the control's device context, and a brush of the
            // background colour is returned to fill the rest.
            const Child* control = Find(reinterpret_cast<HWND>(lParam));
            if (control == nullptr || !control->control->background)
                return DefWindowProcW(hwnd_, message, wParam, lParam);
            HDC dc = reinterpret_cast<HDC>(wParam);
            if (control->control->text) SetTextColor(dc, ToColorRef(*control->control->text));
            const COLORREF back = ToColorRef(*control->control->background);
            SetBkColor(dc, back);
            SetBkMode(dc, OPAQUE);
            return reinterpret_cast<LRESULT>(Brush(back));
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            const Child* control = Find(item->hwndItem);
            if (control == nullptr || !control->control->background) return FALSE;
            // The button is drawn in its background colour with its font from the current-density
            // cache.
            DrawColouredButton(*item, ToColorRef(*control->control->background),
                               Font(control->control->font));
            return TRUE;
        }
        case WM_ACTIVATE:
            // On deactivation the focused child is remembered; on activation while not minimised
            // it gets the focus back if still reachable, else the first reachable control does.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (Find(focus) != nullptr) lastFocus_ = focus;
            } else if (!HIWORD(wParam)) {
                Focus(Reachable(lastFocus_) ? lastFocus_ : NextInTabOrder(nullptr, false));
            }
            return 0;
        case WM_SETFOCUS:
            // Focus given to the form itself is passed on to a child control.
            Focus(Reachable(lastFocus_) ? lastFocus_ : NextInTabOrder(nullptr, false));
            return 0;
        case WM_DESTROY:
            // The timer ends with the window; clearing clockRunning_ keeps setClockInterval from
            // restarting it.
            KillTimer(hwnd_, ClockTimer);
            clockRunning_ = false;
            return 0;
        default:
            return FormWindow::Handle(message, wParam, lParam);
    }
}

void MainWindow::SetCaption(ControlId id, std::string_view text) {
    if (HWND label = Control(id)) SetWindowTextW(label, Widen(text).c_str());
}

void MainWindow::SetText(ControlId id, std::string_view text) {
    // Only the answer box holds text; other ids are ignored.
    if (id == ControlId::Text1) SetWindowTextW(Control(id), Widen(text).c_str());
}

std::string MainWindow::GetText(ControlId id) {
    HWND box = Control(id);
    if (id != ControlId::Text1 || box == nullptr) return {};
    // The buffer has room for the terminating null; it is then cut to the count GetWindowTextW
    // actually copied, so an empty box gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void MainWindow::SetVisible(ControlId id, bool visible) {
    HWND control = Control(id);
    if (control == nullptr) return;
    // The focus leaves a control before it is hidden, so the keyboard is not left on an invisible
    // control.
    if (!visible && GetFocus() == control) {
        // The pupil types next after the start; elsewhere Exit is what remains.
        HWND next = id == ControlId::Command1 ? Control(ControlId::Text1) : child("Command3");
        if (!Reachable(next)) next = child("Command3");
        Focus(next);
    }
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(control, visible ? SW_SHOWNA : SW_HIDE);
}

void MainWindow::MoveTo(ControlId id, int left, int top) {
    HWND control = Control(id);
    if (control == nullptr) return;
    // The new place is stored in twips so Layout keeps it after a density change; the size stays
    // as it was.
    for (Child& c : children_) {
        if (c.hwnd != control) continue;
        c.place.left = left;
        c.place.top = top;
    }
    SetWindowPos(control, nullptr, Px(left), Px(top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A control out of sight is out of the keyboard's reach too.
    if (GetFocus() == control && !Reachable(control)) Focus(NextInTabOrder(control, false));
}

void MainWindow::SetEnabled(ControlId id, bool enabled) {
    // Of the ids, only the clock timer is enabled or disabled here, and only while the window
    // exists.
    if (id != ControlId::Timer1 || hwnd_ == nullptr) return;
    if (enabled)
        SetTimer(hwnd_, ClockTimer, clockInterval_, nullptr);
    else
        KillTimer(hwnd_, ClockTimer);
    clockRunning_ = enabled;
}

void MainWindow::ShowInfo(std::string_view text) {
    MessageBoxW(hwnd_, Widen(text).c_str(), Widen(forms::MessageTitle).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

void MainWindow::EndProgram() {
    // The clock stops before the program ends, so no further tick is handled.
    SetEnabled(ControlId::Timer1, false);
    program_.End();
}

}  // namespace limaris::win32
