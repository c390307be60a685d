/*
 * Sets up the program before its windows appear. DisplayAvailable checks for a display to open
 * windows on. ConfigureApplication gives every window the same style, names and multi-size icon.
 */
#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

namespace limaris::ui {

bool DisplayAvailable(const char* program) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    // An empty value counts as unset; if none of the three variables has a value, a hint goes to
    // stderr and false is returned. On other platforms the function always returns true.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "limaris: no display to open the window on; on a machine without a desktop "
                     "see it under Xvfb: xvfb-run -a %s\n",
                     program);
        return false;
    }
#endif
    return true;
}

void ConfigureApplication(QApplication& app) {
    // One style everywhere, so every machine draws the buttons alike.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setApplicationName(QStringLiteral("limaris"));
    // The version string comes from the LIMARIS_VERSION macro, which the build has to define.
    app.setApplicationVersion(QStringLiteral(LIMARIS_VERSION));
    app.setDesktopFileName(QString::fromLatin1(DesktopId));
    QIcon icon;
    // Each PNG is registered under its own size, so QIcon can pick the nearest size for a taskbar
    // or title bar.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}

}  // namespace limaris::ui
