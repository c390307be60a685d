#pragma once

#include <functional>

class QApplication;
class QString;
class QWidget;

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
// The same as PrepareApplication followed by SetWindowIcon.
void ConfigureApplication(QApplication& app);

// Style, names and Qt's own texts in Russian: what the windows need before they are made.
void PrepareApplication(QApplication& app);

// The icon of every window of the program.
void SetWindowIcon(QApplication& app);

// Calls `then` once, from the event loop, after `window` has drawn its first frame.
void AfterFirstFrame(QWidget& window, std::function<void()> then);

// Qt's own texts (context menus, standard buttons) in Russian, from Qt's translation in
// `directory`; false, leaving them in English, where it is not there.
bool LoadQtTranslation(QApplication& app, const QString& directory);

}  // namespace limaris::ui
