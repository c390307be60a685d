#include "NoticeBox.h"

#include <QTimer>
#include <QWindow>

#include "Platform.h"

namespace limaris::ui {

NoticeBox::NoticeBox(const QString& title, const QString& text, QWidget* owner)
    : QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, owner) {
    // Plain text keeps the message's trailing blanks.
    setTextFormat(Qt::PlainText);
}

void NoticeBox::run() {
    if (!OnWayland()) {
        exec();
        return;
    }
    // A Wayland compositor gives no way back to a minimized box, and the main window waits on
    // it: such a box is closed and opened afresh.
    bool minimized = false;
    winId();
    connect(windowHandle(), &QWindow::windowStateChanged, this,
            [this, &minimized](Qt::WindowState state) {
                if (state != Qt::WindowMinimized) return;
                minimized = true;
                QTimer::singleShot(0, this, [this] { hide(); });
            });
    do {
        minimized = false;
        exec();
    } while (minimized);
}

bool NoticeBox::event(QEvent* event) {
    const bool handled = QMessageBox::event(event);
    // A Wayland compositor ends the program when a fixed-size window is maximized; the box makes
    // its size fixed again whenever it lays itself out.
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            if (OnWayland() && maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
                setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            break;
        default:
            break;
    }
    return handled;
}

}  // namespace limaris::ui
