#include <QApplication>

#include "Application.h"
#include "MainWindow.h"

int main(int argc, char* argv[]) {
    if (!limaris::ui::DisplayAvailable(argv[0])) return 1;
    QApplication app(argc, argv);
    limaris::ui::ConfigureApplication(app);
    limaris::ui::MainWindow form;
    QObject::connect(&form, &limaris::ui::MainWindow::programEnded, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
