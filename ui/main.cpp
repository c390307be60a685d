/*
 * Starts the event loop with a configured application and shows Form1; its programEnded signal
 * quits the loop, and main returns exec's exit code.
 */
#include <QApplication>

#include "Application.h"
#include "Form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    limaris::ui::ConfigureApplication(app);
    limaris::ui::Form1 form;
    QObject::connect(&form, &limaris::ui::Form1::programEnded, &app, &QApplication::quit);
    form.show();
    return app.exec();
}
