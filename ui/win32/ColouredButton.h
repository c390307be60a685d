#pragma once

#include <windows.h>

namespace limaris::win32 {

// Draws an owner-drawn push button: its face filled with exactly `face`, raised edges (sunken
// while pressed), its caption centred on one line in the system's button text colour.
void DrawColouredButton(const DRAWITEMSTRUCT& item, COLORREF face, HFONT font);

}  // namespace limaris::win32
