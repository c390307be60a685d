#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace limaris::ui {

void ConfigureApplication(QApplication& app) {
    // One style everywhere, so every machine draws the buttons alike.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setApplicationName(QStringLiteral("limaris"));
    app.setApplicationVersion(QStringLiteral(LIMARIS_VERSION));
    app.setDesktopFileName(QString::fromLatin1(DesktopId));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    app.setWindowIcon(icon);
}

}  // namespace limaris::ui
