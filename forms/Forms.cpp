/*
 * Defines the program's three windows as constant data: control lists for the main window and the
 * scratchpad, and a rules window made of a picture with a spoken description. Small builders fill
 * the fields that every label or button shares, so each list entry gives only what varies.
 * FindControl and FocusOrder query a window's control span, and both hand out pointers into these
 * static arrays.
 */
#include "Forms.h"

#include <algorithm>
#include <array>

namespace limaris::forms {

namespace {

constexpr Rgb Green{0, 128, 0};
constexpr Rgb White{255, 255, 255};
constexpr Rgb PaleGreen{192, 255, 192};
constexpr Rgb AnswerGreen{0, 64, 0};
constexpr Rgb ButtonFace{0, 192, 0};
// An empty optional: wherever it is used, the system colour applies.
constexpr std::optional<Rgb> System;

// Every font in these windows is Arial with the Cyrillic charset; only size and weight vary.
constexpr Font Arial(double points, bool bold = false) {
    return {"Arial", points, bold, Charset::Cyrillic};
}

// Named flags, so call sites read as words rather than bare true or false.
constexpr bool Bold = true;
constexpr bool Wrap = true;
constexpr bool Hidden = false;
constexpr bool Shown = true;

// Every label gets Green as its opaque background and wraps at word boundaries. labelFor names the
// control the label speaks for, as Label5 does for Label6.
constexpr Control Label(std::string_view name, std::string_view caption, Rect place, Font font,
                        Rgb text, Alignment alignment, int tab, bool visible = true,
                        std::string_view labelFor = {}) {
    return {name,    ControlKind::Label, caption, place, font,    text,
            Green,   alignment,          Wrap,    tab,   visible, {},
            labelFor};
}

constexpr Control Button(std::string_view name, ControlKind kind, std::string_view caption,
                         Rect place, Font font, int tab) {
    // Only coloured buttons get a face colour of their own, and every button's text keeps the
    // system colour.
    const std::optional<Rgb> face =
        kind == ControlKind::ColouredButton ? std::optional<Rgb>(ButtonFace) : System;
    return {name,  kind, caption, place, font, System, face, Alignment::Centre,
            !Wrap, tab,  true,    {},    {}};
}

constexpr auto Coloured = ControlKind::ColouredButton;
constexpr auto Standard = ControlKind::StandardButton;
constexpr auto Left = Alignment::Left;
constexpr auto Right = Alignment::Right;
constexpr auto Centre = Alignment::Centre;

// Listed top to bottom, which is both reading and drawing order. Labels hold tab numbers too, but
// only the other controls take focus, giving Command1 1, Command2 3, Command3 5, Command4 8, Text1
// 10, Command5 11 and Command6 20. Text1 is spelled out field by field because it needs a white
// background and an accessible name that no builder gives.
const std::array MainControls{
    Label("Label10", "Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно",
          {1080, 120, 5415, 615}, Arial(12, Bold), White, Centre, 19),
    Label("Label5", "Вопрос:", {360, 840, 1335, 375}, Arial(12, Bold), PaleGreen, Right, 6, Shown,
          "Label6"),
    Label("Label6", "", {1800, 840, 615, 375}, Arial(12, Bold), PaleGreen, Left, 7),
    Label("Label14", "мин  :  сек", {2760, 840, 1815, 255}, Arial(9.75), PaleGreen, Centre, 15),
    Label("Label3", "Ошибок:", {5040, 840, 1335, 255}, Arial(12, Bold), PaleGreen, Right, 2, Shown,
          "Label4"),
    Label("Label4", "", {6480, 840, 615, 255}, Arial(12, Bold), PaleGreen, Left, 4),
    Label("Label11", "", {2520, 1080, 855, 375}, Arial(12, Bold), PaleGreen, Right, 18),
    Label("Label12", ":", {3480, 1080, 375, 375}, Arial(14.25, Bold), PaleGreen, Centre, 17),
    Label("Label13", "", {3960, 1080, 855, 375}, Arial(12, Bold), PaleGreen, Left, 16),
    Label("Label1", "", {480, 1440, 6495, 855}, Arial(15.75), White, Centre, 0),
    Button("Command1", Coloured, "Начать тест", {2160, 1560, 3015, 495}, Arial(12, Bold), 1),
    Label("Label8", "Цифры A, B, C, D, E, F - только заглавными латинскими буквами",
          {240, 2160, 6975, 375}, Arial(11.25), White, Centre, 14, Hidden),
    Control{.name = "Text1",
            .kind = ControlKind::SingleLineBox,
            .caption = "",
            .place = {1920, 2520, 3615, 615},
            .font = Arial(20.25, Bold),
            .text = AnswerGreen,
            .background = White,
            .alignment = Centre,
            .wordWrap = false,
            .tab = 10,
            .visibleAtStart = true,
            .accessibleName = "Поле ответа",
            .labelFor = {}},
    Label("Label7", "Исправления принимаются только до нажатия на кнопку ПРОВЕРИТЬ",
          {1320, 3240, 4935, 495}, Arial(11.25), White, Centre, 13),
    Button("Command2", Coloured, "Проверить", {360, 3840, 3015, 495}, Arial(12, Bold), 3),
    Button("Command4", Coloured, "Следующий вопрос", {4080, 3840, 3015, 495}, Arial(12, Bold), 8),
    Label("Label2", "", {2040, 4440, 3375, 375}, Arial(12, Bold), White, Centre, 12),
    Label("Label9", "Лимарис 1.0\nтренажёр систем счисления", {5640, 4560, 1695, 855}, Arial(9),
          White, Left, 9),
    Button("Command5", Standard, "Правила", {360, 4800, 1335, 255}, Arial(8.25, Bold), 11),
    Button("Command3", Coloured, "Выход", {2760, 4800, 1935, 495}, Arial(12, Bold), 5),
    Button("Command6", Standard, "Черновик", {360, 5160, 1335, 255}, Arial(8.25, Bold), 20),
};

// The scratchpad's only box is also named Text1. FindControl searches one window at a time, so the
// two names do not clash.
const std::array ScratchpadControls{
    Control{.name = "Text1",
            .kind = ControlKind::MultiLineBox,
            .caption = "",
            .place = {120, 120, 5295, 1455},
            .font = Arial(14.25),
            .text = System,
            .background = System,
            .alignment = Left,
            .wordWrap = true,
            .tab = 0,
            .visibleAtStart = true,
            .accessibleName = "Черновик",
            .labelFor = {}},
};

}  // namespace

// Its 7470 by 5520 twip client area is the space in which every main control's place is measured.
const Window MainWindow{
    .name = "Form1",
    .title = "Лимарис (8-ая, 16-ая и 10-ая)",
    .client = {3990, 1215, 7470, 5520},
    .frame = Frame::FixedSingle,
    .minimizeBox = false,
    .maximizeBox = false,
    .taskbarEntry = true,
    .background = Green,
    .picture = "",
    .description = "",
    .controls = MainControls,
};

// Has no controls: the picture named rules carries the content, and description gives the same
// four worked conversions in words for screen readers.
const Window RulesWindow{
    .name = "Form2",
    .title = "Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно",
    .client = {240, 7860, 12690, 3120},
    .frame = Frame::FixedDialog,
    .minimizeBox = false,
    .maximizeBox = false,
    .taskbarEntry = false,
    .background = System,
    .picture = "rules",
    .description =
        "Четыре примера перевода чисел. "
        "Первый: из десятичной системы в шестнадцатеричную. 44 в десятичной системе равно "
        "сколько в шестнадцатеричной? Делим на 16. Частные: 44, 2, 0. Остатки: 12, это цифра C, "
        "и 2. Остатки читаются справа налево: 44 в десятичной системе равно 2C в "
        "шестнадцатеричной. "
        "Второй: из десятичной системы в восьмеричную. 44 в десятичной системе равно сколько в "
        "восьмеричной? Делим на 8. Частные: 44, 5, 0. Остатки: 4 и 5. Остатки читаются справа "
        "налево: 44 в десятичной системе равно 54 в восьмеричной. "
        "Третий: из восьмеричной системы в десятичную. Разряды цифр числа 153 пронумерованы "
        "справа налево: 2, 1, 0. 153 в восьмеричной системе равно 1 умножить на 8 в степени 2, "
        "плюс 5 умножить на 8 в степени 1, плюс 3 умножить на 8 в степени 0, равно 64 плюс 40 "
        "плюс 3, равно 107 в десятичной системе. "
        "Четвёртый: из шестнадцатеричной системы в десятичную. Разряды цифр числа B4 "
        "пронумерованы справа налево: 1, 0. B4 в шестнадцатеричной системе равно 11 умножить на "
        "16 в степени 1, плюс 4 умножить на 16 в степени 0, равно 176 плюс 4, равно 180 в "
        "десятичной системе.",
    .controls = {},
};

// The only resizable window, and the only one with minimize and maximize boxes.
const Window ScratchpadWindow{
    .name = "Form3",
    .title = "Черновик для вычислений",
    .client = {9510, 5910, 5535, 1755},
    .frame = Frame::Sizeable,
    .minimizeBox = true,
    .maximizeBox = true,
    .taskbarEntry = true,
    .background = System,
    .picture = "",
    .description = "",
    .controls = ScratchpadControls,
};

// A linear search in list order that gives the first control with that name, or nullptr. The
// pointer stays valid as long as the window's control storage does, and for these windows that
// storage is static.
const Control* FindControl(const Window& window, std::string_view name) {
    const auto found =
        std::find_if(window.controls.begin(), window.controls.end(),
                     [name](const Control& control) { return control.name == name; });
    return found != window.controls.end() ? &*found : nullptr;
}

// Labels are dropped before sorting, so their tab numbers never take part. std::sort is not
// stable, so controls sharing a tab number would come out in no fixed order; in MainControls the
// focusable controls all have different numbers.
std::vector<const Control*> FocusOrder(const Window& window) {
    std::vector<const Control*> order;
    for (const Control& control : window.controls)
        if (control.takesFocus()) order.push_back(&control);
    std::sort(order.begin(), order.end(),
              [](const Control* a, const Control* b) { return a->tab < b->tab; });
    return order;
}

}  // namespace limaris::forms
