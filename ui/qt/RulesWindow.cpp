#include "RulesWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include "FormsQt.h"

#ifdef LIMARIS_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#endif

namespace limaris::ui {

namespace {

#ifdef LIMARIS_HAVE_XCB
// Qt has no call for this X11 hint, but keeps a _NET_WM_STATE set on the window before it is
// mapped.
void KeepOffTaskbar(const QWidget& window) {
    // Other platforms, the offscreen one among them, may answer for X11 without an X server.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const auto atom = [connection](std::string_view name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr);
        const xcb_atom_t result = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    };
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom("_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) return;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window.winId()),
                        state, XCB_ATOM_ATOM, 32, 1, &skipTaskbar);
}
#else
void KeepOffTaskbar(const QWidget&) {}
#endif

}  // namespace

RulesWindow::RulesWindow(QWidget* parent) : QWidget(parent) {
    SetUpWindow(*this, forms::RulesWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose);
    // A screen reader reads the worked examples out when the window opens.
    setAccessibleDescription(ToQString(forms::RulesWindow.description));

    // On a scaled screen the picture twice the size keeps it sharp at the same place.
    const bool doubled = devicePixelRatioF() > 1.0;
    const QString picture = ToQString(forms::RulesWindow.picture);
    picture_.load(
        QStringLiteral(":/%1%2.png").arg(picture, doubled ? QStringLiteral("@2x") : QString()));
    if (doubled) picture_.setDevicePixelRatio(2.0);
}

void RulesWindow::setVisible(bool visible) {
    if (visible && !isVisible() && isWindow()) {
        create();
        KeepOffTaskbar(*this);
    }
    QWidget::setVisible(visible);
}

void RulesWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes it, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RulesWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace limaris::ui
