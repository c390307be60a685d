/*
 * Return or Enter with no modifier other than the keypad one clicks the button once per physical
 * press, swallowing auto-repeats; other keys go to QPushButton.
 */
#include "ActionButton.h"

#include <QKeyEvent>

namespace limaris::ui {

void ActionButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Masking out KeypadModifier lets the keypad Enter key count; any other modifier, such as
    // Ctrl, passes the key to QPushButton.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // The event is accepted even on auto-repeat, so holding the key clicks only once and the
        // repeats don't reach a parent.
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace limaris::ui
