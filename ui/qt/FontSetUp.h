#pragma once

namespace limaris::ui {

// Before the first text is laid out, fontconfig reads its configuration and scans the font
// folders, and Qt reads the list of fonts from it: the largest part of a first frame. Where Qt
// draws text through fontconfig, this does that work on a thread of its own while the program
// makes its window; elsewhere these calls do nothing.

// fontconfig's part. Before the application is made.
void StartFontSetUp();
// Qt's part, once the application is made.
void ContinueFontSetUp();
// Waits until that work is done, or leaves Qt's part out if it has not been asked for: at once
// if nothing was started. Before the first text is laid out.
void AwaitFontSetUp();

}  // namespace limaris::ui
