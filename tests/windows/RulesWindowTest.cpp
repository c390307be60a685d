#include <QPainter>
#include <QTest>

#include "MainWindow.h"
#include "RulesWindow.h"
#include "WindowTestSupport.h"

using namespace limaris::ui;
using namespace limaris::ui::test;

class RulesWindowTest : public QObject {
    Q_OBJECT

private:
    RulesWindow* open(MainWindow& form) {
        form.show();
        PressRules(form);
        RulesWindow* rules = form.rulesWindow();
        if (rules != nullptr && !QTest::qWaitForWindowExposed(rules)) return nullptr;
        return rules;
    }

private slots:
    void initTestCase() { ConfigureTestApplication(); }

    void frameAndTitle() {
        MainWindow form;
        RulesWindow* rules = open(form);
        QVERIFY(rules != nullptr);
        QCOMPARE(
            rules->windowTitle(),
            QStringLiteral("Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно"));
        QVERIFY(rules->isWindow());
        QCOMPARE(rules->parentWidget(), nullptr);
        QCOMPARE(rules->windowHandle()->transientParent(), nullptr);
        QCOMPARE(rules->windowType(), Qt::Dialog);
        const Qt::WindowFlags flags = rules->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
        QCOMPARE(rules->minimumSize(), QSize(846, 208));
        QCOMPARE(rules->maximumSize(), QSize(846, 208));
        QCOMPARE(rules->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void opensAtItsPlaceWithoutControls() {
        MainWindow form;
        RulesWindow* rules = open(form);
        QVERIFY(rules != nullptr);
        QCOMPARE(rules->geometry(), QRect(16, 524, 846, 208));
        QVERIFY(rules->findChildren<QWidget*>().isEmpty());
    }

    void showsThePictureUnscaledOnTheDialogColour() {
        MainWindow form;
        RulesWindow* rules = open(form);
        QVERIFY(rules != nullptr);
        const qreal ratio = rules->devicePixelRatioF();
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        const QImage picture =
            QImage(ratio > 1.0 ? QStringLiteral(":/rules@2x.png") : QStringLiteral(":/rules.png"))
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!picture.isNull());
        const QImage shown = rules->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), (QSizeF(846, 208) * ratio).toSize());
        QCOMPARE(shown.copy(QRect(QPoint(0, 0), picture.size())), picture);

        const QRgb dialog = rules->palette().color(QPalette::Window).rgb();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (x < picture.width() && y < picture.height()) continue;
                QCOMPARE(shown.pixel(x, y), dialog);
            }
        }
    }
};

QTEST_MAIN(RulesWindowTest)
#include "RulesWindowTest.moc"
