/*
 * Qt Test cases for the two secondary windows the main window opens, the rules window and the
 * scratchpad. They check that neither exists at start, how each is framed, that pressing a button
 * again reuses the open window, and that closing one destroys it so the next press builds a fresh
 * one at its opening place. They also cover how the program ends and that the main window's state
 * and clock are not disturbed by these windows. A kind string picks the window each data row works
 * on, and the helpers map that string to the window getter, the button and the expected geometry.
 * Each test builds its own MainWindow on the stack. initTestCase turns on quitting when the last
 * window closes for the whole run.
 */
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "MainWindow.h"
#include "RulesWindow.h"
#include "ScratchpadWindow.h"
#include "WindowTestSupport.h"

using namespace limaris::ui;
using namespace limaris::ui::test;

namespace {

// How far Reach takes the main window before the secondary windows are opened.
enum class Phase { BeforeStart, DuringTest, ResultScreen };

// The helpers below test only for Rules, so any other kind string is treated as the scratchpad.
const QString Rules = QStringLiteral("rules");
const QString Scratchpad = QStringLiteral("scratchpad");

// Returns the main window's current pointer for that kind, which is nullptr while that window is
// not open.
QWidget* Window(const MainWindow& form, const QString& kind) {
    if (kind == Rules) return form.rulesWindow();
    return form.scratchpadWindow();
}

void Press(const MainWindow& form, const QString& kind) {
    if (kind == Rules)
        PressRules(form);
    else
        PressScratchpad(form);
}

// The expected place and size from limaris::expected, turned into a QRect by ToRect.
QRect OpeningGeometry(const QString& kind) {
    return ToRect(kind == Rules ? limaris::expected::RulesWindowPlace
                                : limaris::expected::ScratchpadPlace);
}

template <typename T>
int CountTopLevel() {
    int count = 0;
    // The bool converts to 0 or 1, so a second instance of the same type would make the count 2.
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<T*>(widget) != nullptr;
    return count;
}

// Answers five questions (any answer will do) and asks for the grade.
void Reach(MainWindow& form, Phase phase) {
    if (phase == Phase::BeforeStart) return;
    Click(form, "Command1");
    auto* answer = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    QVERIFY(answer != nullptr);
    // DuringTest types into the first answer without submitting it, leaving the test under way.
    if (phase == Phase::DuringTest) {
        QTest::keyClicks(answer, QStringLiteral("2C"));
        return;
    }
    for (int question = 1; question <= 5; ++question) {
        QTest::keyClicks(answer, QStringLiteral("1"));
        Click(form, "Command2");
        // Command4 follows only the first four answers, so five answers give five Command2 clicks
        // and four Command4 clicks before Command3.
        if (question < 5) Click(form, "Command4");
    }
    Click(form, "Command3");
}

// Runs the steps inside the application's event loop, where Qt's rule of quitting when the last
// window closes applies, and returns the loop's exit code: -1 if it still ran at the deadline.
int RunInEventLoop(const std::function<void()>& steps) {
    QTimer deadline;
    deadline.setSingleShot(true);
    // -1 can't be confused with the 0 that a normal quit gives, so the caller can tell a timeout
    // from the last window closing.
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    deadline.start(20000);
    // With a zero delay the steps run only after exec below has started the loop, which they need
    // because closing the last window ends only a running loop.
    QTimer::singleShot(0, steps);
    return QCoreApplication::exec();
}

}  // namespace

Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Qt::WindowType)

class WindowLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ConfigureTestApplication();
        // Kept on for the whole run, so closing the last visible window ends a running event loop,
        // as programEndsWithItsLastWindow checks.
        QGuiApplication::setQuitOnLastWindowClosed(true);
    }

    void nothingSecondaryExistsAtStart() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.rulesWindow(), nullptr);
        QCOMPARE(form.scratchpadWindow(), nullptr);
        // Scans every widget rather than only the getters, so an instance that was built early but
        // kept hidden also fails.
        for (QWidget* widget : QApplication::allWidgets()) {
            QVERIFY(qobject_cast<RulesWindow*>(widget) == nullptr);
            QVERIFY(qobject_cast<ScratchpadWindow*>(widget) == nullptr);
        }
    }

    void frameAndTitle_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Qt::WindowType>("type");
        QTest::addColumn<bool>("sizeable");
        QTest::newRow("rules window")
            << Rules
            << QStringLiteral("Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно")
            << Qt::Dialog << false;
        QTest::newRow("scratchpad") << Scratchpad << QStringLiteral("Черновик для вычислений")
                                    << Qt::Window << true;
    }

    // A window of its own, owned by none: a fixed dialog frame, or a sizeable one with
    // minimize and maximize controls.
    void frameAndTitle() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(Qt::WindowType, type);
        QFETCH(bool, sizeable);
        MainWindow form;
        form.show();
        Press(form, kind);
        QWidget* window = Window(form, kind);
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), title);
        QVERIFY(window->isWindow());
        QCOMPARE(window->parentWidget(), nullptr);
        // The window system is told of no owner either, as well as the window having no Qt parent.
        QCOMPARE(window->windowHandle()->transientParent(), nullptr);
        QCOMPARE(window->windowType(), type);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), sizeable);
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), sizeable);
        QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
        const QSize opening = OpeningGeometry(kind).size();
        // A sizeable window has no upper bound, while a fixed one has its maximum and minimum both
        // equal to the opening size, so it can't be resized.
        QCOMPARE(window->maximumSize(),
                 sizeable ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : opening);
        if (!sizeable) QCOMPARE(window->minimumSize(), opening);
        // Equal cache keys mean the window shows the application's icon and not one of its own.
        QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void oneWindowOfEachKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("rules window") << Rules;
        QTest::newRow("scratchpad") << Scratchpad;
    }

    // The pupil has moved the window and written in it; pressing its button again changes nothing.
    void oneWindowOfEachKind() {
        QFETCH(QString, kind);
        MainWindow form;
        form.show();
        Press(form, kind);
        QWidget* window = Window(form, kind);
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->move(100, 50);
        // Window managers apply a move asynchronously, so QTRY polls until the position matches or
        // the wait times out.
        QTRY_COMPARE(window->pos(), QPoint(100, 50));
        if (kind == Scratchpad) {
            window->resize(420, 160);
            QTRY_COMPARE(window->size(), QSize(420, 160));
            QTest::keyClicks(form.scratchpadWindow()->textBox(),
                             QStringLiteral("153 = 1*64 + 5*8 + 3"));
        }
        // Taken after the move and resize, so the second press is checked against the pupil's
        // placement and not the opening one.
        const QRect placed = window->geometry();

        Press(form, kind);
        QCOMPARE(Window(form, kind), window);
        // Exactly one instance of the pressed kind must exist, and none of the other kind.
        QCOMPARE(CountTopLevel<RulesWindow>(), kind == Rules ? 1 : 0);
        QCOMPARE(CountTopLevel<ScratchpadWindow>(), kind == Scratchpad ? 1 : 0);
        QVERIFY(window->isVisible());
        QCOMPARE(window->geometry(), placed);
        if (kind == Scratchpad)
            QCOMPARE(form.scratchpadWindow()->textBox()->toPlainText(),
                     QStringLiteral("153 = 1*64 + 5*8 + 3"));
    }

    void pressingBringsBackAMinimizedScratchpad() {
        MainWindow form;
        form.show();
        PressScratchpad(form);
        ScratchpadWindow* pad = form.scratchpadWindow();
        QVERIFY(pad != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(pad));
        QTest::keyClicks(pad->textBox(), QStringLiteral("44 = 2C"));
        pad->showMinimized();
        QTRY_VERIFY(pad->isMinimized());

        PressScratchpad(form);
        QCOMPARE(form.scratchpadWindow(), pad);
        QTRY_VERIFY(!pad->isMinimized());
        QVERIFY(pad->isVisible());
        // The pad was never moved, so restoring it puts it back at its opening geometry, and the
        // text typed before minimizing must survive.
        QCOMPARE(pad->geometry(), OpeningGeometry(Scratchpad));
        QCOMPARE(pad->textBox()->toPlainText(), QStringLiteral("44 = 2C"));
    }

    void reopeningAfterCloseStartsAfresh_data() { oneWindowOfEachKind_data(); }

    void reopeningAfterCloseStartsAfresh() {
        QFETCH(QString, kind);
        MainWindow form;
        form.show();
        Press(form, kind);
        // A QPointer becomes null when its widget is deleted, so it shows whether closing
        // destroyed the window, where a raw pointer would dangle.
        QPointer<QWidget> old = Window(form, kind);
        QVERIFY(old != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(old));
        old->move(40, 30);
        if (kind == Scratchpad) {
            old->resize(600, 300);
            QTest::keyClicks(form.scratchpadWindow()->textBox(), QStringLiteral("B4 = 180"));
        }
        QTRY_COMPARE(old->pos(), QPoint(40, 30));
        QVERIFY(old->close());
        // Deletion may be deferred to the event loop, hence the polling.
        QTRY_VERIFY(old.isNull());
        QCOMPARE(Window(form, kind), nullptr);

        Press(form, kind);
        QWidget* fresh = Window(form, kind);
        QVERIFY(fresh != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(fresh));
        // The fresh window ignores the old one's move to 40,30 and its 600x300 size, and opens at
        // its opening geometry with an empty text box.
        QCOMPARE(fresh->geometry(), OpeningGeometry(kind));
        if (kind == Scratchpad)
            QVERIFY(form.scratchpadWindow()->textBox()->toPlainText().isEmpty());
    }

    void windowsHaveNoOwner() {
        MainWindow form;
        form.show();
        PressRules(form);
        PressScratchpad(form);
        for (const QString& kind : {Rules, Scratchpad}) {
            QWidget* window = Window(form, kind);
            QVERIFY(window != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->parentWidget(), nullptr);
            QCOMPARE(window->windowHandle()->transientParent(), nullptr);
        }
    }

    void programEndsWithItsLastWindow_data() {
        // Each row lists the secondary windows opened beforehand, in the order they are closed
        // after the main window.
        QTest::addColumn<QStringList>("closedAfterTheMainWindow");
        QTest::newRow("main window alone") << QStringList();
        QTest::newRow("rules window open") << QStringList{Rules};
        QTest::newRow("scratchpad open") << QStringList{Scratchpad};
        QTest::newRow("both open, scratchpad closed last") << QStringList{Rules, Scratchpad};
        QTest::newRow("both open, rules window closed last") << QStringList{Scratchpad, Rules};
    }

    void programEndsWithItsLastWindow() {
        QFETCH(QStringList, closedAfterTheMainWindow);
        MainWindow form;
        form.show();
        for (const QString& kind : closedAfterTheMainWindow) {
            Press(form, kind);
            QVERIFY(Window(form, kind) != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(Window(form, kind)));
        }
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);

        QList<int> signalsAfterEachClose;
        QStringList leftOpen;
        const int exitCode = RunInEventLoop([&] {
            form.close();
            // The spy count is recorded after every close, so the list shows which close made the
            // signal fire.
            signalsAfterEachClose << int(lastClosed.count());
            for (const QString& kind : closedAfterTheMainWindow) {
                QWidget* window = Window(form, kind);
                // Checked right after the main window closes, to record which secondary windows
                // outlived it.
                if (window != nullptr && window->isVisible()) leftOpen << kind;
            }
            for (const QString& kind : closedAfterTheMainWindow) {
                Window(form, kind)->close();
                signalsAfterEachClose << int(lastClosed.count());
            }
        });

        // One 0 for the main window and each secondary window but the last, then a 1. For example,
        // {Rules, Scratchpad} expects [0,0,1] and the main window alone expects [1].
        QList<int> expected(closedAfterTheMainWindow.size(), 0);
        expected << 1;
        QCOMPARE(signalsAfterEachClose, expected);
        QCOMPARE(leftOpen, closedAfterTheMainWindow);
        // 0 means the loop ended because the last window closed, not because the deadline hit -1.
        QCOMPARE(exitCode, 0);
    }

    void endingTheProgramClosesAllWindows() {
        MainWindow form;
        form.show();
        PressRules(form);
        PressScratchpad(form);
        QPointer<RulesWindow> rules = form.rulesWindow();
        QPointer<ScratchpadWindow> pad = form.scratchpadWindow();
        QVERIFY(rules != nullptr && pad != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(pad));
        QSignalSpy ended(&form, &MainWindow::programEnded);

        // Command3 is pressed straight from the start screen; programEnded must fire once, the
        // main window must hide, and both secondary windows must be deleted.
        Click(form, "Command3");
        QCOMPARE(ended.count(), 1);
        QVERIFY(!form.isVisible());
        QTRY_VERIFY(rules.isNull());
        QTRY_VERIFY(pad.isNull());
    }

    void mainWindowIsUntouched_data() {
        QTest::addColumn<Phase>("phase");
        QTest::newRow("before the start") << Phase::BeforeStart;
        QTest::newRow("during the test") << Phase::DuringTest;
        QTest::newRow("on the result screen") << Phase::ResultScreen;
    }

    void mainWindowIsUntouched() {
        QFETCH(Phase, phase);
        // Nothing may be recorded by the end of the test, as the last check demands.
        MessageRecorder modals;
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Reach(form, phase);
        // StartMark becomes Started once Command1 is clicked, and ExitCount reaches 1 only on the
        // result screen.
        QCOMPARE(form.state().StartMark, phase == Phase::BeforeStart ? 0 : limaris::Started);
        QCOMPARE(form.state().ExitCount, phase == Phase::ResultScreen ? 1 : 0);
        // The snapshot leaves out the clock labels, so the timer ticking during the test doesn't
        // change it.
        const QStringList before = DescribeMainWindow(form);

        PressRules(form);
        PressScratchpad(form);
        RulesWindow* rules = form.rulesWindow();
        ScratchpadWindow* pad = form.scratchpadWindow();
        QVERIFY(rules != nullptr && pad != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(rules));
        // With the pad active, the keystrokes below go to the pad's text box, and the second
        // snapshot proves none of them reached the main window.
        QVERIFY(QTest::qWaitForWindowActive(pad));
        QTest::keyClicks(pad->textBox(), QStringLiteral("44 : 16 = 2, 12"));
        QCOMPARE(pad->textBox()->toPlainText(), QStringLiteral("44 : 16 = 2, 12"));
        QCOMPARE(DescribeMainWindow(form), before);

        QVERIFY(rules->close());
        QVERIFY(pad->close());
        // Both getters return null only once the windows are destroyed; QTRY waits for a deferred
        // deletion.
        QTRY_VERIFY(form.rulesWindow() == nullptr && form.scratchpadWindow() == nullptr);
        QCOMPARE(DescribeMainWindow(form), before);
        QVERIFY(modals.take().empty());
    }

    void clockKeepsCounting_data() {
        QTest::addColumn<Phase>("phase");
        QTest::newRow("before the start") << Phase::BeforeStart;
        QTest::newRow("during the test") << Phase::DuringTest;
    }

    void clockKeepsCounting() {
        QFETCH(Phase, phase);
        MessageRecorder modals;
        MainWindow form;
        form.show();
        Reach(form, phase);
        PressRules(form);
        PressScratchpad(form);
        QVERIFY(form.rulesWindow() != nullptr && form.scratchpadWindow() != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(form.scratchpadWindow()));
        // The clock must keep running while both secondary windows are open and the pad is active.
        QVERIFY(form.timer().isActive());
        const auto seconds = form.state().ElapsedSeconds;
        // Polls for up to 10 s until at least one tick has been counted.
        QTRY_VERIFY_WITH_TIMEOUT(form.state().ElapsedSeconds > seconds, 10000);
        const auto* label = form.findChild<QLabel*>(QStringLiteral("Label13"));
        QVERIFY(label != nullptr);
        // The label shows the seconds modulo 60; for example, 75 elapsed seconds show as "15".
        QCOMPARE(label->text(), QString::number(form.state().ElapsedSeconds % 60));
        QVERIFY(modals.take().empty());
    }
};

QTEST_MAIN(WindowLifetimeTest)
#include "WindowLifetimeTest.moc"
