#include <QApplication>

#include "Application.h"
#include "FontSetUp.h"
#include "MainWindow.h"

int main(int, char* argv[]) {
    if (!limaris::ui::DisplayAvailable(argv[0])) return 1;
    // Runs on another core while the application connects to the display and the window is made.
    limaris::ui::StartFontSetUp();
    limaris::ui::ChoosePlatform();
    // The command line changes nothing: Qt is given the program's name alone.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    limaris::ui::ContinueFontSetUp();
    limaris::ui::PrepareApplication(app);
    limaris::ui::MainWindow window;
    QObject::connect(&window, &limaris::ui::MainWindow::programEnded, &app, &QApplication::quit);
    window.show();
    // The icon is not needed for the window's first frame.
    limaris::ui::AfterFirstFrame(window, [&app] { limaris::ui::SetWindowIcon(app); });
    return app.exec();
}
