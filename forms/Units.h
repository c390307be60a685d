#pragma once

#include <QFont>
#include <QRect>
#include <cmath>

namespace limaris::ui {

// Layouts are given in twips, 15 to a pixel at 96 dots per inch.
constexpr int TwipsToPixels(int twips) {
    return static_cast<int>(twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15));
}

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// Point sizes become pixels at 96 dots per inch, so text keeps its proportion to the layout.
inline int PointsToPixels(double points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

inline QFont ArialFont(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(PointsToPixels(points));
    font.setBold(bold);
    return font;
}

}  // namespace limaris::ui
