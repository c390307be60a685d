#pragma once

namespace limaris::ui {

// fontconfig reads its configuration and scans the font folders once per process, the largest
// part of the first text laid out. Where Qt draws text through fontconfig, this starts that work
// on a thread of its own; elsewhere both calls do nothing.
// Before the application is made.
void StartFontSetUp();
// Waits until that work is done; at once if it was never started. Before the first text is laid
// out.
void AwaitFontSetUp();

}  // namespace limaris::ui
