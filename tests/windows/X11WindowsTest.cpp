// What the window manager and a taskbar learn about the windows, read back from the X server.
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "MainWindow.h"
#include "RulesWindow.h"
#include "ScratchpadWindow.h"
#include "WindowTestSupport.h"

using namespace limaris::ui;
using namespace limaris::ui::test;

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(5000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Property(const QWidget* window, const char* name) {
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                         QString::fromLatin1(name)});
}

QString WindowId(const QString& text) {
    const auto match = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)")).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString Hex(const QWidget* window) {
    return QStringLiteral("0x%1").arg(window->winId(), 0, 16);
}

// The functions and decorations fields of _MOTIF_WM_HINTS.
struct MotifHints {
    uint functions = 0;
    uint decorations = 0;
};

MotifHints Motif(const QWidget* window) {
    const QStringList fields =
        Property(window, "_MOTIF_WM_HINTS").section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (fields.size() < 3) return {};
    return {fields[1].trimmed().toUInt(nullptr, 16), fields[2].trimmed().toUInt(nullptr, 16)};
}

constexpr uint FunctionMinimize = 0x8, FunctionMaximize = 0x10, FunctionClose = 0x20;
constexpr uint DecorationTitle = 0x8, DecorationMinimize = 0x20, DecorationMaximize = 0x40;

QRect ScreenGeometry(const QWidget* window) {
    const QString info =
        Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    const auto number = [&](const char* label) {
        const QRegularExpression pattern(QString::fromLatin1(label) +
                                         QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

// The window manager has framed the window once it tells the frame's extents.
bool Managed(const QWidget* window) {
    return Property(window, "_NET_FRAME_EXTENTS").contains(QLatin1Char('='));
}

}  // namespace

class X11WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ConfigureTestApplication();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QFAIL("needs an X server: run it with run-on-xvfb.sh");
    }

    void rulesWindowIsADialogOffTheTaskbar() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        PressRules(form);
        RulesWindow* rules = form.rulesWindow();
        QVERIFY(rules != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(rules));
        QTRY_VERIFY(Managed(rules));

        const QString type = Property(rules, "_NET_WM_WINDOW_TYPE");
        QVERIFY2(type.contains(QLatin1String("= _NET_WM_WINDOW_TYPE_DIALOG")), qPrintable(type));
        const QString state = Property(rules, "_NET_WM_STATE");
        QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(state));

        // Transient for the program as a whole (its client leader), owned by none of its windows.
        const QString transientFor = WindowId(Property(rules, "WM_TRANSIENT_FOR"));
        QVERIFY(!transientFor.isEmpty());
        QCOMPARE(transientFor, WindowId(Property(rules, "WM_CLIENT_LEADER")));
        QVERIFY(transientFor != Hex(&form));

        const MotifHints motif = Motif(rules);
        QVERIFY(motif.decorations & DecorationTitle);
        QVERIFY(motif.functions & FunctionClose);
        QCOMPARE(motif.functions & (FunctionMinimize | FunctionMaximize), 0u);
        QCOMPARE(motif.decorations & (DecorationMinimize | DecorationMaximize), 0u);
        const QString sizeHints = Property(rules, "WM_NORMAL_HINTS");
        QVERIFY2(sizeHints.contains(QLatin1String("minimum size: 846 by 208")),
                 qPrintable(sizeHints));
        QVERIFY2(sizeHints.contains(QLatin1String("maximum size: 846 by 208")),
                 qPrintable(sizeHints));
        QVERIFY(
            Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(rules->winId()),
                                          QStringLiteral("_NET_WM_ICON")})
                .contains(QLatin1String("Icon (48 x 48)")));

        QCOMPARE(ScreenGeometry(rules), QRect(16, 524, 846, 208));
    }

    void scratchpadIsAnOrdinaryWindowWithATaskbarEntry() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        PressScratchpad(form);
        ScratchpadWindow* pad = form.scratchpadWindow();
        QVERIFY(pad != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(pad));
        QTRY_VERIFY(Managed(pad));

        QVERIFY(Property(pad, "_NET_WM_WINDOW_TYPE")
                    .contains(QLatin1String("= _NET_WM_WINDOW_TYPE_NORMAL")));
        QVERIFY(!Property(pad, "_NET_WM_STATE").contains(QLatin1String("SKIP_TASKBAR")));
        QVERIFY(!Property(form.window(), "_NET_WM_STATE").contains(QLatin1String("SKIP_TASKBAR")));
        QVERIFY(WindowId(Property(pad, "WM_TRANSIENT_FOR")).isEmpty());
        const MotifHints motif = Motif(pad);
        QCOMPARE(motif.functions & (FunctionMinimize | FunctionMaximize | FunctionClose),
                 FunctionMinimize | FunctionMaximize | FunctionClose);
        QCOMPARE(motif.decorations & (DecorationMinimize | DecorationMaximize),
                 DecorationMinimize | DecorationMaximize);
        QCOMPARE(ScreenGeometry(pad), QRect(634, 394, 369, 117));
    }

    void scratchpadTakesTheKeyboard() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        PressScratchpad(form);
        ScratchpadWindow* pad = form.scratchpadWindow();
        QVERIFY(pad != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(pad));
        QTRY_COMPARE(WindowId(Run(QStringLiteral("xprop"),
                                  {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})),
                     Hex(pad));
        QCOMPARE(QApplication::focusWidget(), pad->textBox());

        // Real key presses through the X server go wherever the keyboard focus is.
        QVERIFY(QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("type"), QStringLiteral("--delay"),
                                   QStringLiteral("10"), QStringLiteral("12+5")}) == 0);
        QTRY_COMPARE(pad->textBox()->toPlainText(), QStringLiteral("12+5"));
    }
};

QTEST_MAIN(X11WindowsTest)
#include "X11WindowsTest.moc"
