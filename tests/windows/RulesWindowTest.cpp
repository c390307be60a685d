/*
 * Opens the rules window from a shown main window and checks its place and that it has no child
 * widgets. It also checks that the window shows the rules picture pixel for pixel at the screen's
 * scale, with only the dialog colour around it.
 */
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
        // Null when the window was not made or never became exposed; each test checks this before
        // using it.
        if (rules != nullptr && !QTest::qWaitForWindowExposed(rules)) return nullptr;
        return rules;
    }

private slots:
    void initTestCase() { ConfigureTestApplication(); }

    void opensAtItsPlaceWithoutControls() {
        MainWindow form;
        RulesWindow* rules = open(form);
        QVERIFY(rules != nullptr);
        QCOMPARE(rules->geometry(), ToRect(limaris::expected::RulesWindowPlace));
        QVERIFY(rules->findChildren<QWidget*>().isEmpty());
    }

    void showsThePictureUnscaledOnTheDialogColour() {
        MainWindow form;
        RulesWindow* rules = open(form);
        QVERIFY(rules != nullptr);
        const qreal ratio = rules->devicePixelRatioF();
        // The scale comes from QT_SCALE_FACTOR, 1 when unset, and picks the plain or doubled
        // picture below.
        QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
        const QImage picture =
            QImage(ratio > 1.0 ? QStringLiteral(":/rules@2x.png") : QStringLiteral(":/rules.png"))
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!picture.isNull());
        const QImage shown = rules->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The window is 846 x 208 against an 845 x 205 picture, so at scale 1 the column x = 845
        // and the rows y = 205 to 207 are left over and must be the dialog colour.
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
