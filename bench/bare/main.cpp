// The yardstick: the least Qt 6 Widgets program with the main window's size and a clock label
// that a one-second timer updates.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(498, 368);
    QLabel label(QStringLiteral("0"), &window);
    label.setGeometry(264, 72, 57, 25);
    int seconds = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, &label,
                     [&] { label.setText(QString::number(++seconds)); });
    timer.start();
    window.show();
    return app.exec();
}
