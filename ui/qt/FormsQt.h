#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string_view>

#include "Forms.h"

class QWidget;

namespace limaris::ui {

// The windows' data in Qt's terms. Places and fonts become pixels at 96 dots per inch; Qt's
// high-DPI scaling enlarges both together on a denser screen.

QString ToQString(std::string_view text);
QRect ToPixels(const forms::Rect& twips);
QFont ToFont(const forms::Font& font);
QColor ToColor(forms::Rgb rgb);
Qt::Alignment ToAlignment(forms::Alignment alignment);

// Name, title, frame, place, size and background of a top-level window.
void SetUpWindow(QWidget& widget, const forms::Window& window);

// Name, place, size, font and accessible name of a control.
void SetUpControl(QWidget& widget, const forms::Control& control);

}  // namespace limaris::ui
