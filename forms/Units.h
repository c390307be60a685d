#pragma once

#include <cmath>

namespace limaris::forms {

// Layouts are given in twips, 1440 to the inch: 15 to a pixel at 96 dots per inch.
inline constexpr int TwipsPerInch = 1440;
// The screen density at which a window is drawn at its designed size, 100 %.
inline constexpr int StandardDpi = 96;

// Rounded to the nearest pixel, halves towards zero; negative places mirror positive ones.
constexpr int TwipsToPixels(int twips, int dpi = StandardDpi) {
    const long long scaled = static_cast<long long>(twips >= 0 ? twips : -twips) * dpi;
    const int pixels = static_cast<int>((scaled + (TwipsPerInch - 1) / 2) / TwipsPerInch);
    return twips >= 0 ? pixels : -pixels;
}

// Font sizes in points become pixels at the same density, so text keeps its proportion to the
// layout; rounded to the nearest pixel.
inline int PointsToPixels(double points, int dpi = StandardDpi) {
    return static_cast<int>(std::lround(points * dpi / 72.0));
}

}  // namespace limaris::forms
