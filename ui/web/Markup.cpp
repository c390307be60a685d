// Writes the page's three windows as HTML from their data, once, when the page is built: the main
// window ready to show, the rules and scratchpad windows as templates that the page copies each
// time one opens, and the message box. Run under node; the markup goes to standard output.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Forms.h"
#include "Units.h"

namespace {

using namespace limaris::forms;

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Px(int twips) {
    return std::to_string(TwipsToPixels(twips)) + "px";
}

std::string Colour(Rgb rgb) {
    return "rgb(" + std::to_string(rgb.red) + "," + std::to_string(rgb.green) + "," +
           std::to_string(rgb.blue) + ")";
}

std::string Place(const Rect& place) {
    return "left:" + Px(place.left) + ";top:" + Px(place.top) + ";width:" + Px(place.width) +
           ";height:" + Px(place.height);
}

std::string FontStyle(const Font& font) {
    // The generic family is where a browser without the face looks for a like one.
    return std::string("font:") + (font.bold ? "bold " : "") +
           std::to_string(PointsToPixels(font.points)) + "px " + std::string(font.face) +
           ",sans-serif";
}

const char* AlignmentName(Alignment alignment) {
    switch (alignment) {
        case Alignment::Left:
            return "left";
        case Alignment::Right:
            return "right";
        case Alignment::Centre:
            return "center";
    }
    return "left";
}

const char* KindClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "label";
        case ControlKind::ColouredButton:
            return "button coloured";
        case ControlKind::StandardButton:
            return "button standard";
        case ControlKind::SingleLineBox:
            return "box single";
        case ControlKind::MultiLineBox:
            return "box multi";
    }
    return "";
}

const char* FrameName(Frame frame) {
    switch (frame) {
        case Frame::FixedSingle:
            return "fixed";
        case Frame::FixedDialog:
            return "dialog";
        case Frame::Sizeable:
            return "sizeable";
    }
    return "";
}

// A control's element; its id is the control's name, prefixed with the window's for the
// secondary windows so that no id repeats in the page.
std::string ControlMarkup(const Window& window, const Control& control, bool first) {
    const std::string id = (&window == &MainWindow ? "" : std::string(window.name) + "-") +
                           std::string(control.name);
    std::string style = Place(control.place) + ";" + FontStyle(control.font) +
                        ";text-align:" + AlignmentName(control.alignment);
    if (control.text) style += ";color:" + Colour(*control.text);
    if (control.background) style += ";background-color:" + Colour(*control.background);
    if (!control.wordWrap) style += ";white-space:pre";

    std::string attributes = " id=\"" + id + "\" class=\"" + KindClass(control.kind) +
                             (control.liesAboveLabels() ? " above" : "") + "\" style=\"" + style +
                             "\"";
    if (control.takesFocus()) attributes += " data-tab=\"" + std::to_string(control.tab) + "\"";
    if (!control.visibleAtStart) attributes += " hidden";
    if (first) attributes += " autofocus";
    if (!control.accessibleName.empty())
        attributes += " aria-label=\"" + Escaped(control.accessibleName) + "\"";

    const std::string caption = Escaped(control.caption);
    switch (control.kind) {
        case ControlKind::Label:
            return "<div" + attributes + ">" + caption + "</div>";
        case ControlKind::ColouredButton:
        case ControlKind::StandardButton:
            return "<button type=\"button\"" + attributes + ">" + caption + "</button>";
        case ControlKind::SingleLineBox:
            // The answer is judged as typed: nothing may correct, complete or lower-case it.
            return "<input type=\"text\"" + attributes + " value=\"" + caption +
                   "\" autocomplete=\"off\" autocorrect=\"off\" autocapitalize=\"characters\" "
                   "spellcheck=\"false\">";
        case ControlKind::MultiLineBox:
            return "<textarea" + attributes + " spellcheck=\"false\">" + caption + "</textarea>";
    }
    return "";
}

std::string WindowMarkup(const Window& window) {
    const std::string name(window.name);
    const bool main = &window == &MainWindow;
    std::string out = "<section class=\"window " + std::string(FrameName(window.frame)) +
                      "\" id=\"" + name + "\" aria-labelledby=\"" + name + "-title\"";
    if (main) out += " data-interval=\"" + std::to_string(ClockIntervalMs) + "\"";
    else out += " role=\"dialog\" tabindex=\"-1\"";
    if (!window.picture.empty()) out += " aria-describedby=\"" + name + "-picture\"";
    out += " style=\"--left:" + Px(window.client.left) + ";--top:" + Px(window.client.top) + "\">";

    out += "<div class=\"titlebar\">";
    // A dialog frame has no icon; the others carry the program's.
    if (window.frame != Frame::FixedDialog)
        out += "<span class=\"icon\"></span>";
    out += "<span class=\"title\" id=\"" + name + "-title\">" + Escaped(window.title) + "</span>";
    out += "<button type=\"button\" class=\"close\" tabindex=\"-1\" aria-label=\"Закрыть\">"
           "</button></div>";

    out += "<div class=\"client\" style=\"width:" + Px(window.client.width) +
           ";height:" + Px(window.client.height);
    if (window.background) out += ";background-color:" + Colour(*window.background);
    out += "\">";
    if (!window.picture.empty())
        out += "<img id=\"" + name + "-picture\" class=\"picture\" src=\"@PICTURE:" +
               std::string(window.picture) + "@\" alt=\"" + Escaped(window.description) + "\">";
    const std::vector<const Control*> order = FocusOrder(window);
    for (const Control& control : window.controls)
        out += ControlMarkup(window, control, main && !order.empty() && order.front() == &control);
    out += "</div></section>";
    return out;
}

}  // namespace

int main() {
    // The page's title on the first line, the markup after it.
    std::string out = Escaped(MainWindow.title) + "\n" + WindowMarkup(MainWindow);
    // Opened afresh, each time, from these.
    out += "\n<template id=\"" + std::string(RulesWindow.name) + "-template\">" +
           WindowMarkup(RulesWindow) + "</template>";
    out += "\n<template id=\"" + std::string(ScratchpadWindow.name) + "-template\">" +
           WindowMarkup(ScratchpadWindow) + "</template>";
    // The title is said as the box's name, the text with its OK button. Not an alert dialog:
    // Orca reads one out whole as Chromium adds it, and again with the focus.
    out += "\n<dialog id=\"MessageBox\" role=\"dialog\" aria-label=\"" +
           Escaped(MessageTitle) +
           "\"><div class=\"titlebar\" aria-hidden=\"true\"><span class=\"title\">" +
           Escaped(MessageTitle) +
           "</span></div><div class=\"message\"><svg class=\"information\" aria-hidden=\"true\" "
           "viewBox=\"0 0 32 32\"><circle cx=\"16\" cy=\"16\" r=\"15\"/><path d=\"M14 13h4v12h-4z"
           "M14 6h4v4h-4z\"/></svg><p id=\"MessageBox-text\"></p></div><button type=\"button\" "
           "class=\"ok\" aria-describedby=\"MessageBox-text\">OK</button></dialog>\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
