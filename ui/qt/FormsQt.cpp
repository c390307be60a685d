/*
 * Turns the forms description of windows and controls into Qt values and applies them to existing
 * widgets. Each To* helper converts one forms value into its Qt counterpart. SetUpWindow and
 * SetUpControl use them to set names, geometry, fonts, window flags and colours.
 */
#include "FormsQt.h"

#include <QWidget>

#include "Platform.h"
#include "Units.h"

namespace limaris::ui {

QString ToQString(std::string_view text) {
    // The size is passed explicitly, so the view need not end in a null character and any embedded
    // nulls are kept.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect ToPixels(const forms::Rect& twips) {
    using forms::TwipsToPixels;
    return {TwipsToPixels(twips.left), TwipsToPixels(twips.top), TwipsToPixels(twips.width),
            TwipsToPixels(twips.height)};
}

QFont ToFont(const forms::Font& font) {
    QFont result(ToQString(font.face));
    result.setPixelSize(forms::PointsToPixels(font.points));
    result.setBold(font.bold);
    return result;
}

QColor ToColor(forms::Rgb rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

Qt::Alignment ToAlignment(forms::Alignment alignment) {
    switch (alignment) {
        case forms::Alignment::Left:
            return Qt::AlignLeft;
        case forms::Alignment::Right:
            return Qt::AlignRight;
        case forms::Alignment::Centre:
            return Qt::AlignHCenter;
    }
    // Reached only for a value outside the three listed, which falls back to left.
    return Qt::AlignLeft;
}

void SetUpWindow(QWidget& widget, const forms::Window& window) {
    widget.setObjectName(ToQString(window.name));
    widget.setWindowTitle(ToQString(window.title));
    const bool allButtons = window.minimizeBox && window.maximizeBox;
    Qt::WindowFlags flags = window.frame == forms::Frame::FixedDialog ? Qt::Dialog : Qt::Window;
    // Unless the frame is sizeable and has both boxes, the title bar is built by hand: a close
    // button always, minimize and maximize only as asked. A sizeable window with both keeps the
    // default decoration.
    if (window.frame != forms::Frame::Sizeable || !allButtons) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
        if (window.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
        if (window.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    }
    widget.setWindowFlags(flags);
    // A window's geometry is that of its client area, as the layout gives it.
    widget.setGeometry(ToPixels(window.client));
    // The size fixed here is the one just taken from the client rectangle, so setGeometry must
    // come first.
    if (window.frame != forms::Frame::Sizeable) {
        // A Wayland compositor ends the program when a fixed-size window is maximized, and
        // offers maximize on every window: there the size is only a minimum.
        if (OnWayland())
            widget.setMinimumSize(widget.size());
        else
            widget.setFixedSize(widget.size());
    }
    if (window.background) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, ToColor(*window.background));
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
    }
}

void SetUpControl(QWidget& widget, const forms::Control& control) {
    widget.setObjectName(ToQString(control.name));
    widget.setGeometry(ToPixels(control.place));
    widget.setFont(ToFont(control.font));
    if (!control.accessibleName.empty())
        widget.setAccessibleName(ToQString(control.accessibleName));
    // A control that takes no focus is skipped by Tab and is not focused by a click.
    if (!control.takesFocus()) widget.setFocusPolicy(Qt::NoFocus);
}

}  // namespace limaris::ui
