#pragma once

class QApplication;
class QString;

namespace limaris::ui {

// The program's desktop identity, shared by its .desktop entry and metainfo.
inline constexpr const char* DesktopId = "org.limaris.Limaris";

// False, after saying so in one line, where there is no screen to open a window on.
bool DisplayAvailable(const char* program);

// Where the user has chosen no platform and an X11 display is there besides Wayland (Xwayland),
// the program runs on X11, where its windows keep their places and frames; Wayland otherwise.
// Before the application is made.
void ChoosePlatform();

// Style, icon, names and Qt's own texts in Russian: what every window of the program shares.
void ConfigureApplication(QApplication& app);

// Qt's own texts (context menus, standard buttons) in Russian, from Qt's translation in
// `directory`; false, leaving them in English, where it is not there.
bool LoadQtTranslation(QApplication& app, const QString& directory);

}  // namespace limaris::ui
