#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace limaris::forms {

// The program's three windows as data: every front-end draws them from here. Places and sizes
// are twips in a window's client area, fonts are points, texts are UTF-8.

struct Rgb {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

struct Rect {
    int left, top, width, height;
    friend constexpr bool operator==(Rect, Rect) = default;
};

enum class Charset { Cyrillic };

struct Font {
    std::string_view face;
    double points;
    bool bold;
    Charset charset;
};

enum class ControlKind {
    Label,           // opaque, text broken at word boundaries and cut at its height
    ColouredButton,  // push button with a face of its own colour and raised edges
    StandardButton,  // push button with the system's face
    SingleLineBox,   // one-line text box, no length limit
    MultiLineBox,    // multi-line text box, no length limit, no scroll bars
};

enum class Alignment { Left, Right, Centre };

struct Control {
    std::string_view name;  // the control's name, e.g. "Command1"
    ControlKind kind;
    std::string_view caption;  // a label's or button's caption, a box's initial text
    Rect place;
    Font font;
    std::optional<Rgb> text;        // none: the system's colour
    std::optional<Rgb> background;  // a label's background, a coloured button's face, a box's
    Alignment alignment;
    bool wordWrap;
    int tab;  // place in the tab order; labels hold one but never take the focus
    bool visibleAtStart;
    std::string_view accessibleName;  // for a control whose caption does not say what it is
    std::string_view labelFor;        // a label's: the control it names, for screen readers

    // Whether the control ever takes the keyboard focus.
    constexpr bool takesFocus() const { return kind != ControlKind::Label; }
    // Buttons and boxes lie above labels wherever they overlap.
    constexpr bool liesAboveLabels() const { return kind != ControlKind::Label; }
};

enum class Frame {
    FixedSingle,  // moved, not resized: icon with system menu, title, close
    FixedDialog,  // moved, not resized: title, close
    Sizeable,     // moved and resized: icon with system menu, title, minimize, maximize, close
};

struct Window {
    std::string_view name;  // e.g. "Form1"
    std::string_view title;
    Rect client;  // the client area's place on the screen and its size
    Frame frame;
    bool minimizeBox;
    bool maximizeBox;
    bool taskbarEntry;
    std::optional<Rgb> background;      // none: the system's dialog colour
    std::string_view picture;           // drawn unscaled from the top-left corner; empty for none
    std::string_view description;       // the picture in words, for screen readers
    std::span<const Control> controls;  // in reading order; later ones lie above earlier ones
};

extern const Window MainWindow;        // Form1
extern const Window RulesWindow;       // Form2
extern const Window ScratchpadWindow;  // Form3

// The title of the main window's message boxes.
inline constexpr std::string_view MessageTitle = "Внимание!";

// The main window's one-second timer, Timer1.
inline constexpr int ClockIntervalMs = 1000;

// The control of that name, or nullptr.
const Control* FindControl(const Window& window, std::string_view name);

// The controls that take the focus, in tab order.
std::vector<const Control*> FocusOrder(const Window& window);

}  // namespace limaris::forms
