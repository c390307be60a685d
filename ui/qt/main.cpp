#include <QApplication>

#include "Application.h"
#include "MainWindow.h"

int main(int, char* argv[]) {
    if (!limaris::ui::DisplayAvailable(argv[0])) return 1;
    limaris::ui::ChoosePlatform();
    // The command line changes nothing: Qt is given the program's name alone.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    limaris::ui::ConfigureApplication(app);
    limaris::ui::MainWindow window;
    QObject::connect(&window, &limaris::ui::MainWindow::programEnded, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
