#pragma once

class QApplication;

namespace limaris::ui {

// The program's desktop identity, shared by its .desktop entry and metainfo.
inline constexpr const char* DesktopId = "org.limaris.Limaris";

// Style, icon and names every window of the program shares.
void ConfigureApplication(QApplication& app);

}  // namespace limaris::ui
