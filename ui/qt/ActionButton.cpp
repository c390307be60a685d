/*
 * A push button that clicks on Return or Enter and can paint its face in an exact colour.
 * setFaceColor stores the colour and also puts it in the palette. paintEvent leaves painting to
 * the style while no valid colour is set, and otherwise draws the bevel, label and focus frame
 * itself.
 */
#include "ActionButton.h"

#include <qdrawutil.h>

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace limaris::ui {

void ActionButton::setFaceColor(const QColor& color) {
    face_ = color;
    QPalette palette = this->palette();
    // The palette's Button role gets the colour too, so the style's own drawing picks it up when
    // face_ is invalid or the style reads the palette.
    palette.setColor(QPalette::Button, color);
    setPalette(palette);
}

void ActionButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ActionButton::paintEvent(QPaintEvent* event) {
    if (!face_.isValid()) {
        QPushButton::paintEvent(event);
        return;
    }
    // Styles tint a button's colour; this face is filled with exactly the colour asked for.
    QStylePainter painter(this);
    const bool down = isDown();
    const QBrush fill(face_);
    // qDrawWinButton draws a bevel that looks sunken while the button is down, filled with exactly
    // the face colour.
    qDrawWinButton(&painter, rect(), palette(), down, &fill);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The label shifts by one pixel right and down while pressed, to match the sunken bevel.
    if (down) option.rect.translate(1, 1);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame is inset 4 pixels from every edge, and the face colour is passed as its
        // background.
        focus.rect = rect().adjusted(4, 4, -4, -4);
        focus.backgroundColor = face_;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace limaris::ui
