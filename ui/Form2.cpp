#include "Form2.h"

#include <QPainter>

#include "Units.h"

namespace limaris::ui {

Form2::Form2(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose);
    setWindowTitle(QStringLiteral("Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно"));
    setGeometry(TwipsRect(240, 7860, 12690, 3120));
    setFixedSize(size());

    // On a screen scaled 200% the picture twice the size keeps it sharp at the same place.
    const bool doubled = devicePixelRatioF() > 1.0;
    picture_.load(doubled ? QStringLiteral(":/rules@2x.png") : QStringLiteral(":/rules.png"));
    if (doubled) picture_.setDevicePixelRatio(2.0);
}

void Form2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

}  // namespace limaris::ui
