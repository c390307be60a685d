#pragma once

class QApplication;

namespace limaris::ui {

// The program's desktop identity, shared by its .desktop entry and metainfo.
inline constexpr const char* DesktopId = "org.limaris.Limaris";

// False, after saying so in one line, where there is no screen to open a window on.
bool DisplayAvailable(const char* program);

// Style, icon and names every window of the program shares.
void ConfigureApplication(QApplication& app);

}  // namespace limaris::ui
