#include <QApplication>

#include "Application.h"
#include "Form1.h"

int main(int argc, char* argv[]) {
    if (!limaris::ui::DisplayAvailable(argv[0])) return 1;
    QApplication app(argc, argv);
    limaris::ui::ConfigureApplication(app);
    limaris::ui::Form1 form;
    QObject::connect(&form, &limaris::ui::Form1::programEnded, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
