#pragma once

#include <QGuiApplication>

namespace limaris::ui {

// Whether the windows are on a Wayland compositor, which places them itself and lets every
// window be maximized.
inline bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace limaris::ui
