/*
 * A Qt Test suite that drives a live MainWindow through real mouse and key events and then reads
 * back its captions, focus, geometry and engine state. init gives each test, and each data row, a
 * new window: its timer is stopped and the window is shown and active. cleanup destroys that
 * window afterwards. A table of expected controls feeds a data-driven check of placement, fonts,
 * colours and captions. Message boxes are caught by MessageRecorder from the support header, which
 * collects the boxes shown while it exists and can run a callback while one is open. Tests that
 * need clock ticks restart the timer themselves, often at a short interval, or fire its timeout
 * directly.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "MainWindow.h"
#include "NoticeBox.h"
#include "QtTestSupport.h"
#include "QuestionBank.h"

using limaris::FindQuestion;
using limaris::expected::Px;
using limaris::ui::MainWindow;
using namespace limaris::test;

// Registers Dismiss as a metatype so that QTest::addColumn<Dismiss> can use it as a data column in
// messageBoxIsDismissedAnyWay_data.
Q_DECLARE_METATYPE(limaris::test::Dismiss)

namespace {

// The expected look of one child control. A null caption means the text is not checked, while an
// empty string is compared as empty. For buttons, color is not read: the button's height decides
// whether it is painted green.
struct ControlRow {
    const char* name;
    const char* caption;
    int left, top, width, height;  // twips
    // Compared with QFont::pixelSize, so the control's font must be set in pixels and not in
    // points.
    int fontPixels;
    bool bold;
    // For labels this is the WindowText colour and for the answer box the Text colour.
    QColor color;  // invalid: the style's own
    Qt::Alignment align;
};

const QColor White(255, 255, 255);
const QColor PaleGreen(192, 255, 192);
// The window's background. FirstInkedRow treats any other colour as ink, so the comparison is
// exact.
const QColor WindowGreen(0, 128, 0);
// Expected as the Button colour only on rows whose height is 495 twips.
const QColor ButtonGreen(0, 192, 0);

// Fonts: 8.25 pt = 11 px, 9 = 12, 9.75 = 13, 11.25 = 15, 12 = 16, 14.25 = 19, 15.75 = 21, 20.25
// = 27.
const ControlRow Controls[] = {
    {"Label10", "Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно", 1080, 120, 5415,
     615, 16, true, White, Qt::AlignHCenter},
    {"Label5", "Вопрос:", 360, 840, 1335, 375, 16, true, PaleGreen, Qt::AlignRight},
    {"Label6", "", 1800, 840, 615, 375, 16, true, PaleGreen, Qt::AlignLeft},
    {"Label14", "мин  :  сек", 2760, 840, 1815, 255, 13, false, PaleGreen, Qt::AlignHCenter},
    {"Label3", "Ошибок:", 5040, 840, 1335, 255, 16, true, PaleGreen, Qt::AlignRight},
    {"Label4", "", 6480, 840, 615, 255, 16, true, PaleGreen, Qt::AlignLeft},
    {"Label11", "", 2520, 1080, 855, 375, 16, true, PaleGreen, Qt::AlignRight},
    {"Label12", ":", 3480, 1080, 375, 375, 19, true, PaleGreen, Qt::AlignHCenter},
    {"Label13", "", 3960, 1080, 855, 375, 16, true, PaleGreen, Qt::AlignLeft},
    {"Label1", "", 480, 1440, 6495, 855, 21, false, White, Qt::AlignHCenter},
    {"Command1", "Начать тест", 2160, 1560, 3015, 495, 16, true, QColor(), Qt::AlignHCenter},
    {"Label8", "Цифры A, B, C, D, E, F - только заглавными латинскими буквами", 240, 2160, 6975,
     375, 15, false, White, Qt::AlignHCenter},
    {"Text1", "", 1920, 2520, 3615, 615, 27, true, QColor(0, 64, 0), Qt::AlignHCenter},
    {"Label7", "Исправления принимаются только до нажатия на кнопку ПРОВЕРИТЬ", 1320, 3240, 4935,
     495, 15, false, White, Qt::AlignHCenter},
    {"Command2", "Проверить", 360, 3840, 3015, 495, 16, true, QColor(), Qt::AlignHCenter},
    {"Command4", "Следующий вопрос", 4080, 3840, 3015, 495, 16, true, QColor(), Qt::AlignHCenter},
    {"Label2", "", 2040, 4440, 3375, 375, 16, true, White, Qt::AlignHCenter},
    {"Label9", nullptr, 5640, 4560, 1695, 855, 12, false, White, Qt::AlignLeft},
    {"Command5", "Правила", 360, 4800, 1335, 255, 11, true, QColor(), Qt::AlignHCenter},
    {"Command3", "Выход", 2760, 4800, 1935, 495, 16, true, QColor(), Qt::AlignHCenter},
    {"Command6", "Черновик", 360, 5160, 1335, 255, 11, true, QColor(), Qt::AlignHCenter},
};

// The first row of the image with a pixel other than the window's green.
int FirstInkedRow(const QImage& image) {
    // Scans row by row from the top and compares each pixel's exact colour, so one antialiased
    // pixel in a row is enough to count it.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != WindowGreen) return y;
    // A wholly green image gives -1. This is why control() checks that its reference image has ink
    // before comparing two results.
    return -1;
}

}  // namespace

// Each private slot is a test, and Qt Test pairs a slot named X_data with X to supply its rows.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any window exists.
    void initTestCase();
    // Runs before every test function and before every data row.
    void init();
    void cleanup();

    void window();
    void control_data();
    void control();
    void buttonsLieAboveLabels();
    void startScreen();
    void longTextsFitTheirLabels();
    void buttonClicksOnKey_data();
    void buttonClicksOnKey();
    void enterAndEscInTheAnswerBoxPressNothing();
    void tabOrderCyclesOverVisibleControls();
    void messageBox_data();
    void messageBox();
    void messageBoxIsDismissedAnyWay_data();
    void messageBoxIsDismissedAnyWay();
    void keysDoNothingWhileAMessageBoxIsOpen();
    void clockTicksWhileAMessageBoxIsOpen();
    void clock();
    void answerBoxHasNoLengthLimit();
    void longAnswerIsDrawnAroundTheCursor();
    void accessibleNames();
    void answerBoxOfAWindowNotYetShown();
    void windowKeepsTheDesktopFont();
    void wholeTestByMouseAndKeyboard();
    void exitBeforeStartEndsTheProgram();

private:
    // findChild searches recursively under the window by object name. It yields nullptr when no
    // child has that name or when the child is not a T.
    template <typename T = QWidget>
    T* find(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    // The current question's stored answer: the position QuestionNo is mapped to an id through
    // QuestionOrder, then looked up. It needs a started test, so that QuestionNo points at a real
    // entry.
    QString expectedAnswer() const {
        const auto& s = form_->state();
        return QString::fromUtf8(
            FindQuestion(s.QuestionOrder.IdAt(s.QuestionNo))->ExpectedAnswer.data());
    }
    // Only for labels: for any other name, find<QLabel> yields nullptr and the call dereferences
    // it.
    QString caption(const char* name) const { return find<QLabel>(name)->text(); }
    // QTest presses and releases the left button at the widget's centre.
    void clickButton(const char* name) { QTest::mouseClick(find(name), Qt::LeftButton); }
    // A key as the pupil presses it: to whatever has the focus.
    static void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Needs some widget to hold the focus. The active window shown by init provides one.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Replaced in init and destroyed in cleanup, so no state survives from one test to the next.
    std::unique_ptr<MainWindow> form_;
    // Whether the constructor had already started the timer. It is recorded before init stops the
    // timer, and startScreen checks it.
    bool clockStarted_ = false;
    // The application's font before any window of the program was made.
    QFont desktopFont_;
};

void MainWindowTest::initTestCase() {
    // Must be read before ConfigureApplication, so that windowKeepsTheDesktopFont can compare
    // against the font as it was before the program touched it.
    desktopFont_ = QApplication::font();
    limaris::ui::ConfigureApplication(*qApp);
}

void MainWindowTest::init() {
    form_ = std::make_unique<MainWindow>();
    // No tick may come during set-up: the clock runs only in the tests that start it again.
    clockStarted_ = form_->timer().isActive();
    form_->timer().stop();
    form_->show();
    // Key events go to QApplication::focusWidget, which stays empty until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MainWindowTest::cleanup() {
    form_.reset();
}

void MainWindowTest::window() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Лимарис (8-ая, 16-ая и 10-ая)"));
    QCOMPARE(form_->geometry(), ToRect(limaris::expected::MainWindowPlace));
    QCOMPARE(form_->minimumSize(), QSize(498, 368));
    QCOMPARE(form_->maximumSize(), QSize(498, 368));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form_->windowType(), Qt::Window);
    QCOMPARE(form_->palette().color(QPalette::Window), WindowGreen);
    QVERIFY(form_->autoFillBackground());
    QVERIFY(!form_->windowIcon().isNull());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.limaris.Limaris"));
    // 21 is the number of rows in Controls, so the window has no label, button or line edit that
    // the table does not describe.
    QCOMPARE(form_->findChildren<QLabel*>().size() + form_->findChildren<QPushButton*>().size() +
                 form_->findChildren<QLineEdit*>().size(),
             21);
    // On a scaled screen the window keeps its size in device-independent pixels and is drawn
    // with as many more device pixels.
    const qreal ratio = form_->devicePixelRatioF();
    // With no QT_SCALE_FACTOR set, the default "1" is used and the ratio must be 1.0.
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    const QImage shot = form_->grab().toImage();
    // For example, at a ratio of 2 the grab is 996 by 736.
    QCOMPARE(shot.size(), (QSizeF(498, 368) * ratio).toSize());
    // Two pixels in from the left edge lies left of every control, the leftmost of which starts at
    // 240 twips (16 px), so the window's own green must show there.
    QCOMPARE(shot.pixelColor(qRound(2 * ratio), qRound(Px(400) * ratio)), WindowGreen);
}

void MainWindowTest::control_data() {
    QTest::addColumn<int>("row");
    // One row per table entry, named after the object, so a failure report names the control.
    for (int i = 0; i < static_cast<int>(std::size(Controls)); ++i)
        QTest::newRow(Controls[i].name) << i;
}

void MainWindowTest::control() {
    QFETCH(int, row);
    const ControlRow& c = Controls[row];
    QWidget* widget = find(c.name);
    QVERIFY(widget != nullptr);
    // Each control must be a direct child of the window, not nested in a layout widget.
    QCOMPARE(widget->parentWidget(), form_.get());
    // For example, Text1's row of 1920, 2520, 3615 and 615 twips gives QRect(128, 168, 241, 41),
    // the rect expected in answerBoxOfAWindowNotYetShown.
    QCOMPARE(widget->geometry(), QRect(Px(c.left), Px(c.top), Px(c.width), Px(c.height)));
    QCOMPARE(widget->font().family(), QStringLiteral("Arial"));
    // The font asks for Arial, but the font actually matched in the test environment must be
    // Liberation Sans.
    QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(widget->font().pixelSize(), c.fontPixels);
    QCOMPARE(widget->font().bold(), c.bold);

    if (c.caption != nullptr) {
        // Every character is drawn by the served font itself, not by a fallback.
        const QFontMetrics metrics(widget->font());
        // The caption is the failure message, so a missing glyph points at its text.
        for (QChar ch : QString::fromUtf8(c.caption)) QVERIFY2(metrics.inFont(ch), c.caption);
    }

    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (c.caption != nullptr) QCOMPARE(label->text(), QString::fromUtf8(c.caption));
        // With plain text nothing is a mnemonic, so an ampersand would be drawn literally.
        QVERIFY(!label->text().contains(QLatin1Char('&')));
        // Every label is top-aligned, whatever its horizontal alignment.
        QCOMPARE(label->alignment(), c.align | Qt::AlignTop);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), WindowGreen);
        QCOMPARE(label->palette().color(QPalette::WindowText), c.color);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        // At start, every label is shown except Label8.
        QCOMPARE(label->isVisible(), qstrcmp(c.name, "Label8") != 0);
        // Text is drawn from the label's top, as a painter draws it there.
        label->setText(QStringLiteral("Вопрос"));
        const QImage shot = label->grab().toImage();
        // The reference copies the grab's size and device pixel ratio, so that rows on both images
        // mean the same thing on a scaled screen.
        QImage atTop(shot.size(), QImage::Format_RGB32);
        atTop.setDevicePixelRatio(shot.devicePixelRatio());
        atTop.fill(WindowGreen);
        QPainter painter(&atTop);
        painter.setFont(label->font());
        painter.setPen(c.color);
        painter.drawText(label->rect(), Qt::AlignTop | c.align | Qt::TextWordWrap, label->text());
        painter.end();
        QVERIFY(FirstInkedRow(atTop) >= 0);
        QCOMPARE(FirstInkedRow(shot), FirstInkedRow(atTop));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), QString::fromUtf8(c.caption));
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        QVERIFY(button->shortcut().isEmpty());
        // Only the 495-twip buttons (Command1 to Command4) are green. Command5 and Command6, at
        // 255 twips, keep the style's button colour.
        const bool coloured = c.height == 495;
        QCOMPARE(button->palette().color(QPalette::Button) == ButtonGreen, coloured);
        QCOMPARE(button->palette().color(QPalette::ButtonText),
                 QApplication::palette().color(QPalette::ButtonText));
        QVERIFY(button->isVisible());
        if (coloured) {
            const QImage face = button->grab().toImage();
            // Sampled one eighth of the way across at mid height, to hit the face beside the
            // centred caption rather than its letters.
            const QColor middle = face.pixelColor(face.width() / 8, face.height() / 2);
            QCOMPARE(middle, ButtonGreen);
        }
    } else {
        // Anything that is neither a label nor a button must be the answer box.
        auto* box = qobject_cast<QLineEdit*>(widget);
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QString());
        // Masked because a line edit's alignment also carries a vertical flag.
        QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, c.align);
        QCOMPARE(box->palette().color(QPalette::Text), c.color);
        QCOMPARE(box->palette().color(QPalette::Base), White);
        QVERIFY(box->hasFrame());
        QVERIFY(box->isVisible());
    }
}

void MainWindowTest::buttonsLieAboveLabels() {
    // Command1 overlaps Label1: the button must be the one drawn and clicked.
    QWidget* command1 = find("Command1");
    // Command1 (2160, 1560 twips) lies inside Label1's area, so childAt at its centre shows which
    // of the two is on top.
    const QPoint centre = command1->geometry().center();
    QCOMPARE(form_->childAt(centre), command1);
    QCOMPARE(form_->childAt(find("Text1")->geometry().center()), find("Text1"));
}

void MainWindowTest::startScreen() {
    for (const char* name : {"Label11", "Label13", "Label6", "Label4", "Label1", "Label2"})
        QVERIFY2(caption(name).isEmpty(), name);
    QVERIFY(!find("Label8")->isVisible());
    QCOMPARE(form_->focusWidget(), find("Command1"));
    // The clock runs from construction, before the test is started.
    QVERIFY(clockStarted_);
    QCOMPARE(form_->timer().interval(), 1000);
    QCOMPARE(form_->timer().timerType(), Qt::PreciseTimer);
    QCOMPARE(form_->rulesWindow(), nullptr);
    QCOMPARE(form_->scratchpadWindow(), nullptr);
    // The answer box takes typing before the test has started.
    QTest::mouseClick(find("Text1"), Qt::LeftButton);
    QTest::keyClicks(find("Text1"), QStringLiteral("12"));
    QCOMPARE(find<QLineEdit>("Text1")->text(), QStringLiteral("12"));
}

void MainWindowTest::longTextsFitTheirLabels() {
    const auto lines = [](QLabel* label, const QString& text) {
        const QFontMetrics metrics(label->font());
        // The rect is 10000 pixels tall so the height never clips the wrap. Line count is the
        // needed height divided by line spacing, using integer division.
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                                  Qt::TextWordWrap | Qt::AlignHCenter, text);
        return std::make_pair(needed.height() / metrics.lineSpacing(), needed.height());
    };
    QLabel* heading = find<QLabel>("Label10");
    const auto [headingLines, headingHeight] = lines(heading, heading->text());
    QCOMPARE(headingLines, 2);
    QVERIFY(headingHeight <= heading->height());

    QLabel* prompt = find<QLabel>("Label1");
    const auto [promptLines, promptHeight] =
        lines(prompt, QString::fromUtf8(FindQuestion(24)->Prompt.data()));
    QCOMPARE(promptLines, 2);
    QVERIFY(promptHeight <= prompt->height());

    QLabel* hint = find<QLabel>("Label8");
    QCOMPARE(lines(hint, hint->text()).first, 1);

    const QFontMetrics promptMetrics(prompt->font());
    for (const auto& question : limaris::QuestionBank) {
        // Built with an explicit size, so the text does not depend on a terminating zero.
        const QString text = QString::fromUtf8(question.Prompt.data(), question.Prompt.size());
        QVERIFY2(lines(prompt, text).second <= prompt->height(), qPrintable(text));
        for (QChar ch : text) QVERIFY2(promptMetrics.inFont(ch), qPrintable(text));
    }
}

void MainWindowTest::buttonClicksOnKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // The three keys that click a focused button: Space, Return, and keypad Enter carrying
    // KeypadModifier.
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("KeypadEnter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void MainWindowTest::buttonClicksOnKey() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // At start Command1 has the focus (see startScreen), so this key clicks Start.
    pressKey(static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(form_->state().StartMark, 5);
    QVERIFY(!find("Command1")->isVisible());
    QCOMPARE(form_->focusWidget(), find("Text1"));

    // The same key on the focused Check button judges the answer.
    QTest::keyClicks(find("Text1"), expectedAnswer());
    find("Command2")->setFocus();
    pressKey(static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(form_->state().CheckedCount, 1);
    QCOMPARE(caption("Label2"), Q(limaris::expected::Right));
}

void MainWindowTest::enterAndEscInTheAnswerBoxPressNothing() {
    // Starts the test, which moves the focus into the answer box.
    pressKey(Qt::Key_Space);
    QCOMPARE(form_->focusWidget(), find("Text1"));
    QTest::keyClicks(find("Text1"), expectedAnswer());
    MessageRecorder recorder;
    // If Escape closed the window, or Return or Enter clicked a button, the checks below would see
    // a notice, a check, another question or a hidden window.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(find("Text1"), key);
    // Flushes anything the keys may have queued before the recorder is read.
    QApplication::processEvents();
    QVERIFY(recorder.take().empty());
    QCOMPARE(form_->state().CheckedCount, 0);
    QCOMPARE(form_->state().QuestionNo, 1);
    QVERIFY(form_->isVisible());
    QCOMPARE(caption("Label2"), QString());
}

void MainWindowTest::tabOrderCyclesOverVisibleControls() {
    const auto walk = [this](Qt::KeyboardModifiers modifiers, int steps) {
        QStringList names;
        for (int i = 0; i < steps; ++i) {
            // Each step sends Tab to whatever holds the focus, and then records where the focus
            // went.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            names << QApplication::focusWidget()->objectName();
        }
        return names.join(QLatin1Char(' '));
    };
    // Seven steps from Command1 return to it, so exactly Text1 and the six buttons take the focus.
    // Every label has NoFocus.
    QCOMPARE(walk(Qt::NoModifier, 7),
             QStringLiteral("Command2 Command3 Command4 Text1 Command5 Command6 Command1"));
    QCOMPARE(walk(Qt::ShiftModifier, 7),
             QStringLiteral("Command6 Command5 Text1 Command4 Command3 Command2 Command1"));

    pressKey(Qt::Key_Space);  // Start hides Command1
    // With Command1 hidden the cycle shrinks to six. It starts from Text1, which took the focus on
    // start.
    QCOMPARE(walk(Qt::NoModifier, 6),
             QStringLiteral("Command5 Command6 Command2 Command3 Command4 Text1"));
}

void MainWindowTest::messageBox_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Clicks before the start give the PressStart notice, and unchecked Next or Exit after the
    // start give PressCheck. Check with an empty box gives EnterAnswer.
    const QString start = Q(limaris::expected::PressStart);
    const QString check = Q(limaris::expected::PressCheck);
    QTest::newRow("NextBeforeStart")
        << QByteArray("Command4") << false << QStringLiteral("2A") << start;
    QTest::newRow("CheckBeforeStart")
        << QByteArray("Command2") << false << QStringLiteral("1") << start;
    QTest::newRow("NextUnchecked") << QByteArray("Command4") << true << QStringLiteral("17")
                                   << check;
    QTest::newRow("ExitUnchecked") << QByteArray("Command3") << true << QStringLiteral("6E")
                                   << check;
    QTest::newRow("CheckEmpty") << QByteArray("Command2") << true << QString()
                                << Q(limaris::expected::EnterAnswer);
}

void MainWindowTest::messageBox() {
    QFETCH(QByteArray, button);
    QFETCH(bool, started);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    if (started) clickButton("Command1");
    // Set directly rather than typed, so the focus and key handling play no part in this check.
    find<QLineEdit>("Text1")->setText(typed);
    const int questionNo = form_->state().QuestionNo;
    MessageRecorder recorder;
    clickButton(button.constData());
    const auto messages = recorder.take();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages[0].title, Q(limaris::expected::NoticeTitle));
    QCOMPARE(messages[0].text, text);
    QCOMPARE(messages[0].icon, QMessageBox::Information);
    QCOMPARE(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(messages[0].modal);
    // A refused click must leave the question, the count of checks and the typed text as they
    // were.
    QCOMPARE(form_->state().QuestionNo, questionNo);
    QCOMPARE(form_->state().CheckedCount, 0);
    QCOMPARE(find<QLineEdit>("Text1")->text(), typed);
    QVERIFY(form_->isVisible());
}

void MainWindowTest::messageBoxIsDismissedAnyWay_data() {
    QTest::addColumn<Dismiss>("dismiss");
    QTest::newRow("OK button") << Dismiss::OkButton;
    QTest::newRow("Enter") << Dismiss::Enter;
    QTest::newRow("Esc") << Dismiss::Escape;
    QTest::newRow("close control") << Dismiss::CloseControl;
}

// However the box is closed, the refusal leaves the test as it was and the window takes input.
void MainWindowTest::messageBoxIsDismissedAnyWay() {
    QFETCH(Dismiss, dismiss);
    clickButton("Command1");
    // QPointer turns null if the box is deleted, so the later check accepts either a deleted box
    // or a hidden one.
    QPointer<QMessageBox> seen;
    {
        MessageRecorder recorder(
            [&] {
                // Runs while the box is open, so the active modal widget is the notice itself.
                seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return true;
            },
            dismiss);
        clickButton("Command4");
        const auto messages = recorder.take();
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY(messages[0].isNotice(Q(limaris::expected::PressCheck)));
    }
    // Whichever way it was dismissed, no box is left on screen or modal.
    QVERIFY(seen.isNull() || !seen->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(form_->state().QuestionNo, 1);
    QCOMPARE(form_->state().CheckedCount, 0);
    // The window must still take input: typing and checking work right after the refusal.
    QTest::keyClicks(find("Text1"), expectedAnswer());
    Click(find("Command2"));
    QCOMPARE(form_->state().CheckedCount, 1);
    QCOMPARE(caption("Label2"), Q(limaris::expected::Right));
}

// While a box is open, keys pressed in the main window reach none of its controls.
void MainWindowTest::keysDoNothingWhileAMessageBoxIsOpen() {
    clickButton("Command1");
    QCOMPARE(form_->focusWidget(), find("Text1"));
    // Snapshot of the question, result, error and question-number captions, to prove the keys
    // changed none of them.
    const QStringList before = [this] {
        QStringList lines;
        for (const char* name : {"Label1", "Label2", "Label4", "Label6"}) lines << caption(name);
        return lines;
    }();
    MessageRecorder recorder([this] {
        QWidget* window = form_.get();
        // Sent to the window itself, not to the focus widget, while the notice is modal.
        Press(window, Qt::Key_5);
        Press(window, Qt::Key_A);
        Press(window, Qt::Key_Tab);
        Press(window, Qt::Key_Space);
        Press(window, Qt::Key_Return);
        Press(window, Qt::Key_V, Qt::ControlModifier);
        return true;
    });
    // A Ctrl+V that got through would paste 99 into the box.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    // Clicked without taking the focus, which stays in the answer box.
    find<QPushButton>("Command4")->click();
    const auto messages = recorder.take();
    // Neither the digit, the letter nor the paste reached the box, and the Space and Return keys
    // clicked nothing.
    QCOMPARE(find<QLineEdit>("Text1")->text(), QString());
    QCOMPARE(form_->focusWidget(), find("Text1"));
    QCOMPARE(form_->state().QuestionNo, 1);
    QCOMPARE(form_->state().CheckedCount, 0);
    QStringList after;
    for (const char* name : {"Label1", "Label2", "Label4", "Label6"}) after << caption(name);
    QCOMPARE(after, before);
    QCOMPARE(messages.size(), std::size_t{1});
    QVERIFY(messages[0].isNotice(Q(limaris::expected::PressCheck)));
    // The same keys once the box is closed do reach the answer box.
    Press(form_.get(), Qt::Key_5);
    QCOMPARE(find<QLineEdit>("Text1")->text(), QStringLiteral("5"));
}

void MainWindowTest::clockTicksWhileAMessageBoxIsOpen() {
    // At a 10 ms interval each tick still counts one second, so three seconds pass in about 30 ms.
    form_->timer().setInterval(10);
    form_->timer().start();
    const int before = form_->state().ElapsedSeconds;
    // The callback holds the box open until three ticks have counted. gaveUp() reports whether the
    // recorder stopped waiting before that happened.
    MessageRecorder recorder([&] { return form_->state().ElapsedSeconds >= before + 3; });
    clickButton("Command4");
    QCOMPARE(recorder.take().size(), std::size_t{1});
    QVERIFY(!recorder.gaveUp());
    QVERIFY(form_->state().ElapsedSeconds >= before + 3);
    // The seconds label follows ElapsedSeconds while the box is open.
    QCOMPARE(caption("Label13"), QString::number(form_->state().ElapsedSeconds));
}

void MainWindowTest::clock() {
    // Emits the timer's timeout by name, giving one tick at once without waiting for the interval.
    QMetaObject::invokeMethod(&form_->timer(), "timeout");
    QCOMPARE(caption("Label11"), QStringLiteral("0"));
    // After one tick, Label11 shows 0 and Label13 shows 1.
    QCOMPARE(caption("Label13"), QStringLiteral("1"));
    form_->timer().setInterval(5);
    form_->timer().start();
    // At a 5 ms interval the minutes label reaches 1 well within the 20-second limit.
    QTRY_COMPARE_WITH_TIMEOUT(caption("Label11"), QStringLiteral("1"), 20000);
}

void MainWindowTest::answerBoxHasNoLengthLimit() {
    clickButton("Command1");
    // Longer than QLineEdit's default maxLength of 32767, which would cut the paste short.
    const QString longAnswer(100000, QLatin1Char('7'));
    QApplication::clipboard()->setText(longAnswer);
    QTest::keyClick(find("Text1"), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(find<QLineEdit>("Text1")->text().size(), longAnswer.size());
    // The engine reads the whole text back through GetText, not a truncated copy.
    QCOMPARE(QString::fromStdString(form_->GetText(limaris::ControlId::Text1)), longAnswer);
    clickButton("Command2");
    QCOMPARE(caption("Label2"), Q(limaris::expected::Wrong));
}

void MainWindowTest::longAnswerIsDrawnAroundTheCursor() {
    auto* box = find<QLineEdit>("Text1");
    // From and to in the box's own pixels; the grab has the screen's device pixels.
    const auto inkAt = [box](int from, int to) {
        const QImage image = box->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const int frame = qRound(4 * ratio);
        int ink = 0;
        // Inside the frame only.
        for (int y = frame; y < image.height() - frame; ++y) {
            for (int x = qMax(qRound(from * ratio), frame);
                 x < qMin(qRound(to * ratio), image.width() - frame); ++x) {
                const QColor c = image.pixelColor(x, y);
                ink += c.green() < 160 && c.red() < 80 && c.blue() < 80;  // the dark green text
            }
        }
        return ink;
    };
    // 5000 digits are far wider than the box, so only part of the text can be drawn at once.
    box->setText(QString(5000, QLatin1Char('7')));
    QCOMPARE(box->text().size(), 5000);
    // Moves the cursor to the end without selecting, which scrolls the view there.
    box->end(false);
    const int third = box->width() / 3;
    QVERIFY(inkAt(third * 2, box->width()) > 20);  // the end, where the cursor is
    box->home(false);
    QVERIFY(inkAt(0, third) > 20);
    box->setText(QStringLiteral("7"));
    // A single digit is centred, so the left third is empty and the middle third holds the ink.
    QVERIFY(inkAt(0, third) == 0);  // a short answer stays centred
    QVERIFY(inkAt(third, third * 2) > 20);
}

void MainWindowTest::accessibleNames() {
    const auto name = [](QWidget* widget) {
        // Assumes every widget here has an accessible interface, because the result is
        // dereferenced without a check.
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(find("Text1")), QStringLiteral("Поле ответа"));
    QCOMPARE(name(find("Command2")), QStringLiteral("Проверить"));
    QCOMPARE(name(find("Label3")), QStringLiteral("Ошибок:"));
    // One tick gives Label13 the text "1" to use as its name.
    QMetaObject::invokeMethod(&form_->timer(), "timeout");
    QCOMPARE(name(find("Label13")), QStringLiteral("1"));
    for (QWidget* widget : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Label9 is skipped, as are hidden widgets and labels with no text. Every other direct
        // child must expose a non-empty name.
        if (widget->objectName() == QLatin1String("Label9") || !widget->isVisible()) continue;
        if (qobject_cast<QLabel*>(widget) && static_cast<QLabel*>(widget)->text().isEmpty())
            continue;
        QVERIFY2(!name(widget).isEmpty(), qPrintable(widget->objectName()));
    }
}

void MainWindowTest::answerBoxOfAWindowNotYetShown() {
    // Never shown at first, and its timer is stopped only just before it is shown.
    MainWindow window;
    // No text is laid out before the window is asked for: the box is made when it is shown, or
    // when the engine needs it first.
    QCOMPARE(window.findChildren<QLineEdit*>().size(), 0);
    // SetText is the first request for the box, so this call is what creates it.
    window.SetText(limaris::ControlId::Text1, "12");
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    QVERIFY(box != nullptr);
    QCOMPARE(window.answerBox(), box);
    QCOMPARE(box->text(), QStringLiteral("12"));
    // The same place a shown window gives Text1: its twip row divided down to pixels.
    QCOMPARE(box->geometry(), QRect(128, 168, 241, 41));
    QCOMPARE(box->font().pixelSize(), 27);
    QVERIFY(box->font().bold());
    QCOMPARE(box->accessibleName(), QStringLiteral("Поле ответа"));
    window.findChild<QWidget*>(QStringLiteral("Command4"))->setFocus();
    window.timer().stop();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.findChildren<QLineEdit*>().size(), 1);
    QVERIFY(box->isVisible());
    // The box made early sits in the tab chain between Command4 and Command5, as it does in a
    // window that was shown first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command5"));
}

void MainWindowTest::windowKeepsTheDesktopFont() {
    // The answer box was made in its own font; what message boxes inherit is the desktop's.
    QCOMPARE(QApplication::font(), desktopFont_);
    // No font is set on the window itself, so it follows the application's font.
    QVERIFY(!form_->testAttribute(Qt::WA_SetFont));
    QCOMPARE(form_->font(), desktopFont_);
    // A notice parented to the window must inherit the desktop font rather than the answer box's
    // font.
    const limaris::ui::NoticeBox box(QStringLiteral("Внимание!"), QStringLiteral("5"), form_.get());
    QCOMPARE(box.font(), desktopFont_);
    QCOMPARE(find<QLineEdit>("Text1")->font().pixelSize(), 27);
}

void MainWindowTest::wholeTestByMouseAndKeyboard() {
    form_->timer().start();
    // Counts programEnded emissions, to tell the result screen apart from the end of the program.
    QSignalSpy ended(form_.get(), &MainWindow::programEnded);
    // Return on the focused Command1 starts the test.
    pressKey(Qt::Key_Return);
    QLineEdit* text1 = find<QLineEdit>("Text1");
    int wrong = 0;
    for (int n = 1; n <= 60; ++n) {
        QCOMPARE(caption("Label6"), QString::number(n));
        const int id = form_->state().QuestionOrder.IdAt(n);
        QCOMPARE(caption("Label1"), QString::fromUtf8(FindQuestion(id)->Prompt.data()));
        // The hint is shown only for question ids 17 to 30, inclusive.
        QCOMPARE(find("Label8")->isVisible(), id >= 17 && id <= 30);
        QCOMPARE(text1->text(), QString());
        // Every seventh answer is typed in lower case or with a leading zero.
        const bool typo = n % 7 == 0;
        QString answer = expectedAnswer();
        // An answer with a hex letter is lowered, and one without gets a leading zero. Both forms
        // must be judged wrong.
        if (typo)
            answer = answer.contains(QRegularExpression(QStringLiteral("[A-F]")))
                         ? answer.toLower()
                         : QLatin1Char('0') + answer;
        // Numbers 7, 14, …, 56 are typos: 8 of 60, as checked after the loop.
        wrong += typo;
        QTest::mouseClick(text1, Qt::LeftButton);
        QTest::keyClicks(text1, answer);
        // Even questions are checked by mouse, odd ones by Space on the focused button.
        if (n % 2 == 0) {
            clickButton("Command2");
        } else {
            find("Command2")->setFocus();
            QTest::keyClick(find("Command2"), Qt::Key_Space);
        }
        QCOMPARE(caption("Label2"), Q(typo ? limaris::expected::Wrong : limaris::expected::Right));
        QCOMPARE(caption("Label4"), QString::number(wrong));
        const QPoint next = find("Command4")->pos();
        if (n < 60) {
            // 4080 and 3840 twips, that is 272 and 256 px, for every question but the last.
            QCOMPARE(next, QPoint(272, 256));
            clickButton("Command4");
        }
    }
    // After the last check, Command4 sits outside the 498 × 368 window and takes no focus, so no
    // click or Tab can reach it.
    QCOMPARE(find("Command4")->pos(), QPoint(933, 667));
    QCOMPARE(find("Command2")->pos(), QPoint(153, 209));
    QVERIFY(!form_->rect().intersects(find("Command4")->geometry()));
    QCOMPARE(find("Command4")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form_->childAt(find("Command2")->geometry().center()), find("Command2"));
    // Eight Tabs go round the whole remaining cycle more than once without landing on Command4.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != find("Command4"));
    }

    // Taken before Exit, so the clock can be shown to stop at that moment.
    const int elapsed = form_->state().ElapsedSeconds;
    // Exit after the last question shows the result screen instead of ending the program.
    clickButton("Command3");
    QCOMPARE(wrong, 8);
    QCOMPARE(caption("Label1"), QStringLiteral("Ваша оценка: 4"));  // 52 of 60 right
    QCOMPARE(find("Label1")->pos(), QPoint(20, 147));
    QCOMPARE(find("Label8")->pos(), QPoint(200, 333));
    for (const char* name : {"Text1", "Command2", "Command4"})
        QVERIFY2(!find(name)->isVisible(), name);
    for (const char* name : {"Command3", "Command5", "Command6", "Label6", "Label4"})
        QVERIFY2(find(name)->isVisible(), name);
    QCOMPARE(caption("Label2"), QString());
    QCOMPARE(caption("Label7"), QString());
    QVERIFY(!form_->timer().isActive());
    QCOMPARE(form_->focusWidget(), find("Command3"));
    QCOMPARE(form_->state().ElapsedSeconds, elapsed);
    QCOMPARE(ended.count(), 0);

    // A second Exit, by Return this time, ends the program: one programEnded emission and a hidden
    // window.
    QTest::keyClick(find("Command3"), Qt::Key_Return);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!form_->isVisible());
}

void MainWindowTest::exitBeforeStartEndsTheProgram() {
    form_->timer().start();
    QSignalSpy ended(form_.get(), &MainWindow::programEnded);
    // Before the start, Exit ends at once, and the timer started above must stop.
    clickButton("Command3");
    QCOMPARE(ended.count(), 1);
    QVERIFY(!form_->isVisible());
    QVERIFY(!form_->timer().isActive());
}

// QTEST_MAIN builds the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
