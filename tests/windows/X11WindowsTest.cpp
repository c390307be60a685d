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

// Returns an empty string when the program doesn't finish within 5 s or exits non-zero, so the
// callers' contains and match checks simply fail.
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
    // Takes the first "window id # 0x…" in xprop's output, and gives an empty string when there is
    // none, as when the property is not set.
    const auto match = QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)")).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString Hex(const QWidget* window) {
    // Lowercase hex with a 0x prefix and no padding, the same form in which WindowId returns ids
    // from xprop.
    return QStringLiteral("0x%1").arg(window->winId(), 0, 16);
}

// The functions and decorations fields of _MOTIF_WM_HINTS.
struct MotifHints {
    uint functions = 0;
    uint decorations = 0;
};

MotifHints Motif(const QWidget* window) {
    // Splits the text after the first '=' at commas; field 0 is skipped, field 1 is functions and
    // field 2 is decorations, both read as hex.
    const QStringList fields =
        Property(window, "_MOTIF_WM_HINTS").section(QLatin1Char('='), 1).split(QLatin1Char(','));
    // With fewer than three fields, as when the property is missing or xprop fails, both values
    // are 0, which fails the checks that need bits set.
    if (fields.size() < 3) return {};
    return {fields[1].trimmed().toUInt(nullptr, 16), fields[2].trimmed().toUInt(nullptr, 16)};
}

// Motif function and decoration bits, compared below after masking.
constexpr uint FunctionMinimize = 0x8, FunctionMaximize = 0x10, FunctionClose = 0x20;
constexpr uint DecorationTitle = 0x8, DecorationMinimize = 0x20, DecorationMaximize = 0x40;

QRect ScreenGeometry(const QWidget* window) {
    const QString info =
        Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    // Reads the integer after "label:"; a missing label gives 0, because an empty capture converts
    // to 0.
    const auto number = [&](const char* label) {
        const QRegularExpression pattern(QString::fromLatin1(label) +
                                         QStringLiteral(":\\s*(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    // The window's absolute position on the screen, with its width and height.
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

// The window manager has framed the window once it tells the frame's extents.
bool Managed(const QWidget* window) {
    // Without an '=' xprop is reporting the property as absent.
    return Property(window, "_NET_FRAME_EXTENTS").contains(QLatin1Char('='));
}

}  // namespace

class X11WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ConfigureTestApplication();
        // Every check reads X properties, so any other platform fails at once.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QFAIL("needs an X server: run it with run-on-xvfb.sh");
    }

    void secondaryWindow_data() {
        QTest::addColumn<bool>("rules");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("sizeable");
        QTest::addColumn<QRect>("place");
        // The rules window: a dialog off the taskbar; the scratchpad: an ordinary window on it.
        QTest::newRow("rules window") << true << QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")
                                      << false << ToRect(limaris::expected::RulesWindowPlace);
        QTest::newRow("scratchpad") << false << QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")
                                    << true << ToRect(limaris::expected::ScratchpadPlace);
    }

    void secondaryWindow() {
        QFETCH(bool, rules);
        QFETCH(QString, type);
        QFETCH(bool, sizeable);
        QFETCH(QRect, place);
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (rules)
            PressRules(form);
        else
            PressScratchpad(form);
        QWidget* window = rules ? static_cast<QWidget*>(form.rulesWindow()) : form.scratchpadWindow();
        QVERIFY(window != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Properties are read only after the window manager has framed the window; until then some
        // may not be set yet.
        QTRY_VERIFY(Managed(window));

        const QString windowType = Property(window, "_NET_WM_WINDOW_TYPE");
        // The expected type must follow an equals sign in xprop's output; on failure the full
        // output is shown.
        QVERIFY2(windowType.contains(QStringLiteral("= ") + type), qPrintable(windowType));
        const QString state = Property(window, "_NET_WM_STATE");
        // Skip-taskbar must be present exactly for the rules window, and the main window must
        // never have it.
        QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_SKIP_TASKBAR")) == rules,
                 qPrintable(state));
        QVERIFY(!Property(&form, "_NET_WM_STATE").contains(QLatin1String("SKIP_TASKBAR")));

        // The rules window is transient for the program as a whole (its client leader), owned by
        // none of its windows; the scratchpad is transient for nothing.
        const QString transientFor = WindowId(Property(window, "WM_TRANSIENT_FOR"));
        if (rules) {
            // The rules window must name a window it is transient for, that window must be its
            // client leader, and it must not be the main window.
            QVERIFY(!transientFor.isEmpty());
            QCOMPARE(transientFor, WindowId(Property(window, "WM_CLIENT_LEADER")));
            QVERIFY(transientFor != Hex(&form));
        } else {
            QVERIFY(transientFor.isEmpty());
        }

        const MotifHints motif = Motif(window);
        // For example, a sizeable window expects 0x8|0x10|0x20 = 0x38 among the masked function
        // bits, and a fixed one expects just 0x20.
        const uint resizing = sizeable ? FunctionMinimize | FunctionMaximize : 0u;
        QCOMPARE(motif.functions & (FunctionMinimize | FunctionMaximize | FunctionClose),
                 resizing | FunctionClose);
        QVERIFY(motif.decorations & DecorationTitle);
        // The minimize and maximize decoration bits are both set for a sizeable window and both
        // clear for a fixed one.
        QCOMPARE(motif.decorations & (DecorationMinimize | DecorationMaximize),
                 sizeable ? DecorationMinimize | DecorationMaximize : 0u);
        const QString sizeHints = Property(window, "WM_NORMAL_HINTS");
        const QString fixed = QStringLiteral("%1 by %2").arg(place.width()).arg(place.height());
        // A "maximum size: W by H" line with the expected size appears only for the fixed window,
        // together with the matching minimum size.
        QVERIFY2(sizeHints.contains(QStringLiteral("maximum size: ") + fixed) == !sizeable,
                 qPrintable(sizeHints));
        if (!sizeable)
            QVERIFY2(sizeHints.contains(QStringLiteral("minimum size: ") + fixed),
                     qPrintable(sizeHints));
        // The icon property must include a 48x48 image.
        QVERIFY(Property(window, "_NET_WM_ICON").contains(QLatin1String("Icon (48 x 48)")));

        // The rectangle the X server reports must equal the expected place exactly.
        QCOMPARE(ScreenGeometry(window), place);
    }

    void scratchpadTakesTheKeyboard() {
        MainWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        PressScratchpad(form);
        ScratchpadWindow* pad = form.scratchpadWindow();
        QVERIFY(pad != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(pad));
        // The root window's active window must become the pad; QTRY waits because the window
        // manager updates it asynchronously.
        QTRY_COMPARE(WindowId(Run(QStringLiteral("xprop"),
                                  {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})),
                     Hex(pad));
        QCOMPARE(QApplication::focusWidget(), pad->textBox());

        // Real key presses through the X server go wherever the keyboard focus is.
        QVERIFY(QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("type"), QStringLiteral("--delay"),
                                   QStringLiteral("10"), QStringLiteral("12+5")}) == 0);
        // Polls until all four characters have arrived in the pad's text box.
        QTRY_COMPARE(pad->textBox()->toPlainText(), QStringLiteral("12+5"));
    }
};

QTEST_MAIN(X11WindowsTest)
#include "X11WindowsTest.moc"
