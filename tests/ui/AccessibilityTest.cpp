/*
 * Checks, through Qt's accessibility interfaces, what a screen reader gets from the main window.
 * It covers the sentences the Announcer is made to say, the links between legends and their
 * values, the answer box's text interface, the order of the window's children, and the rules
 * window's description. Each test gets a fresh, shown window whose clock timer is stopped, so only
 * the test changes its labels. An Announcements recorder watches the window's Announcer from init
 * until cleanup, and each check takes what was said since the previous take.
 */
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "Announcer.h"
#include "Application.h"
#include "MainWindow.h"
#include "QtTestSupport.h"
#include "QuestionBank.h"
#include "RulesWindow.h"

using limaris::ui::MainWindow;

namespace {

// The sentences the main window had read out to a screen reader: the name its notification has
// each time it appears, which is when Orca reads it.
class Announcements final : public QObject {
public:
    // Takes the window's Announcer child and filters its events, so every time the notification is
    // shown its sentence is caught.
    explicit Announcements(const MainWindow& window)
        : announcer_(window.findChild<limaris::ui::Announcer*>()) {
        announcer_->installEventFilter(this);
    }
    // Joins the sentences with '|' and empties the list, so each check sees only what was said
    // since the last take; two identical sentences give "A|A".
    QString take() { return std::exchange(said_, {}).join(QLatin1Char('|')); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // The name is read at the moment of showing, because each showing is when the sentence is
        // read out; events of other objects are ignored.
        if (object == announcer_ && event->type() == QEvent::Show)
            said_ << QAccessible::queryAccessibleInterface(announcer_)->text(QAccessible::Name);
        // Returning false lets the Show event go on to the Announcer unchanged, so recording never
        // alters what happens.
        return false;
    }

private:
    limaris::ui::Announcer* announcer_;
    QStringList said_;
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        limaris::ui::ConfigureApplication(*qApp);
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The timer is stopped so ticks cannot change the clock label during a check; the exposure
    // wait lets focus and grab work on a real window.
    void init() {
        window_ = std::make_unique<MainWindow>();
        window_->timer().stop();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        announced_ = std::make_unique<Announcements>(*window_);
    }

    // The recorder goes first because it holds a raw pointer to the Announcer, which the window
    // owns and destroys.
    void cleanup() {
        announced_.reset();
        window_.reset();
    }

    void eachActionIsPutInWords() {
        QVERIFY(description().isEmpty());

        click("Command1");
        QCOMPARE(window_->focusWidget(), box());
        QCOMPARE(description(), QStringLiteral("Вопрос 1. ") + caption("Label1"));
        // the question goes with the focus to the answer box
        QCOMPARE(announced_->take(), QString());

        // The answer is made wrong on purpose, so the first judgment is announced with an error
        // count of 1.
        answer(false);
        QCOMPARE(announced_->take(), QStringLiteral("Ошибка. Ошибок: 1"));
        click("Command2");
        // a judged question is not judged again
        QCOMPARE(announced_->take(), QString());

        click("Command4");
        QCOMPARE(caption("Label6"), QStringLiteral("2"));
        QCOMPARE(announced_->take(), QStringLiteral("Вопрос 2. ") + caption("Label1"));
        QCOMPARE(description(), QStringLiteral("Вопрос 2. ") + caption("Label1"));

        // The recorder closes the PressCheck notice from its timer while the click waits on the
        // modal box; exactly one box must have appeared.
        limaris::test::MessageRecorder boxes;
        click("Command4");
        const auto messages = boxes.take();
        QCOMPARE(messages.size(), 1u);
        QVERIFY(messages.front().isNotice(limaris::test::Q(limaris::expected::PressCheck)));
        // the message box speaks for itself
        QCOMPARE(announced_->take(), QString());

        answer(true);
        QCOMPARE(announced_->take(), QStringLiteral("Правильно. Ошибок: 1"));
        // Questions 3 to 5 are answered right, which leaves 5 questions with 1 error.
        for (int n = 3; n <= 5; ++n) {
            click("Command4");
            answer(true);
        }
        announced_->take();
        // Worked grade: right = 4, and 40 >= 45 fails, while 16 >= 15 holds, so the grade is 4;
        // the announcements before it are discarded.
        click("Command3");
        QCOMPARE(announced_->take(), QStringLiteral("Ваша оценка: 4"));
        QVERIFY(description().isEmpty());
    }

    void theClockNeverSpeaks() {
        click("Command1");
        announced_->take();
        // Firing timeout three times by hand moves the clock label to 3 while nothing is
        // announced.
        for (int tick = 0; tick < 3; ++tick)
            QMetaObject::invokeMethod(&window_->timer(), "timeout");
        QCOMPARE(caption("Label13"), QStringLiteral("3"));
        QCOMPARE(announced_->take(), QString());
    }

    void announcingChangesNothingOnScreen() {
        click("Command1");
        auto* announcer = window_->findChild<limaris::ui::Announcer*>();
        QVERIFY(announcer != nullptr);
        QWidget* focus = window_->focusWidget();
        const QImage before = window_->grab().toImage();
        // The Announcer is called directly, twice with the same sentence, to show that repeats are
        // not merged.
        announcer->say(QStringLiteral("Ошибка. Ошибок: 1"));
        announcer->say(QStringLiteral("Ошибка. Ошибок: 1"));
        // the same sentence twice is said twice
        QCOMPARE(announced_->take(), QStringLiteral("Ошибка. Ошибок: 1|Ошибка. Ошибок: 1"));
        // Comparing grabbed images before and after proves that announcing changes no pixel, and
        // the focus stays where it was.
        QCOMPARE(window_->grab().toImage(), before);
        QCOMPARE(window_->focusWidget(), focus);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    }

    void legendsNameTheirValues_data() {
        QTest::addColumn<QString>("legend");
        QTest::addColumn<QString>("value");
        QTest::newRow("question number") << QStringLiteral("Label5") << QStringLiteral("Label6");
        QTest::newRow("error count") << QStringLiteral("Label3") << QStringLiteral("Label4");
    }

    void legendsNameTheirValues() {
        QFETCH(QString, legend);
        QFETCH(QString, value);
        QAccessibleInterface* legendView = accessible(legend);
        QAccessibleInterface* valueView = accessible(value);
        // Both directions are checked: the legend labels exactly its value, and the value is
        // labelled by exactly that legend.
        const auto names = legendView->relations(QAccessible::Labelled);
        QCOMPARE(names.size(), 1);
        QCOMPARE(names.front().first, valueView);
        const auto namedBy = valueView->relations(QAccessible::Label);
        QCOMPARE(namedBy.size(), 1);
        QCOMPARE(namedBy.front().first, legendView);
        // an empty value reads empty
        QCOMPARE(valueView->text(QAccessible::Name), QString());
    }

    void theAnswerBoxGivesItsWholeTextAsOneRun() {
        box()->setText(QStringLiteral("18"));
        // The cursor is placed inside the text so the attribute run asked for at offset 1 must
        // still span 0 to 2.
        box()->setCursorPosition(1);
        QAccessibleInterface* view = accessibleOf(box());
        QCOMPARE(view->role(), QAccessible::EditableText);
        QVERIFY(view->state().editable);
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Поле ответа"));
        QAccessibleTextInterface* text = view->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), 2);
        QCOMPARE(text->text(0, 2), QStringLiteral("18"));
        QCOMPARE(text->cursorPosition(), 1);
        int start = -1, end = -1;
        text->attributes(1, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 2));
        // Replacing the first character through the accessibility interface must edit the real
        // widget: "18" becomes "28".
        view->editableTextInterface()->replaceText(0, 1, QStringLiteral("2"));
        QCOMPARE(box()->text(), QStringLiteral("28"));
    }

    void theAnswerBoxGivesAnySliceOfItsText_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("slice");
        QTest::newRow("whole") << 0 << 4 << QStringLiteral("1234");
        QTest::newRow("middle") << 1 << 3 << QStringLiteral("23");
        QTest::newRow("one inside") << 2 << 3 << QStringLiteral("3");
        QTest::newRow("last") << 3 << 4 << QStringLiteral("4");
    }

    void theAnswerBoxGivesAnySliceOfItsText() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, slice);
        box()->setText(QStringLiteral("1234"));
        // Each row asks for a half-open slice of "1234", for example 1 to 3 gives "23".
        QCOMPARE(accessibleOf(box())->textInterface()->text(start, end), slice);
    }

    // A screen reader walks the window's controls in this order: the labels in reading order,
    // then the controls that lie above them, then the status bar it is told things through.
    void controlsAreFoundInReadingOrder() {
        QAccessibleInterface* view = accessibleOf(window_.get());
        QStringList names;
        for (int i = 0; i < view->childCount(); ++i)
            names << view->child(i)->object()->objectName();
        QCOMPARE(names.join(QLatin1Char(' ')),
                 QStringLiteral("Label10 Label5 Label6 Label14 Label3 Label4 Label11 Label12 "
                                "Label13 Label1 Label8 Label7 Label2 Label9 Command1 Text1 "
                                "Command2 Command4 Command5 Command3 Command6 Announcements"));
        // The answer box's accessible index must match its place in the list of names, so the list
        // and the index lookups agree.
        QCOMPARE(view->indexOfChild(accessibleOf(box())), names.indexOf(QStringLiteral("Text1")));
    }

    void rulesAreReadOutAndEscapeClosesThem() {
        window_->showRules();
        // A QPointer becomes null when the rules window is deleted, so the QTRY check proves that
        // Escape closes and destroys it.
        QPointer<QWidget> rules = window_->rulesWindow();
        QVERIFY(rules);
        const QString words = accessibleOf(rules)->text(QAccessible::Description);
        for (const char* fact : {"Делим на 16", "2C в шестнадцатеричной", "54 в восьмеричной",
                                 "равно 107 в десятичной", "равно 180 в десятичной"})
            QVERIFY2(words.contains(QString::fromUtf8(fact)), fact);
        QTest::keyClick(rules, Qt::Key_Escape);
        QTRY_VERIFY(rules.isNull());
    }

    void tabIntoTheAnswerBoxSelectsItsTextWithoutAScreenReader() {
        // Holds only without an active screen reader, which is this test's precondition.
        QVERIFY(!QAccessible::isActive());
        click("Command1");
        QTest::keyClicks(box(), QStringLiteral("12"));
        window_->findChild<QPushButton*>(QStringLiteral("Command4"))->setFocus();
        // Tab from the Command4 button is expected to land on the answer box and select all of the
        // typed "12".
        QTest::keyClick(window_.get(), Qt::Key_Tab);
        QCOMPARE(window_->focusWidget(), box());
        QCOMPARE(box()->selectedText(), QStringLiteral("12"));
    }

private:
    // Searches at any depth, unlike the direct-children lookup of the robustness helpers.
    QLineEdit* box() const { return window_->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    QString description() const { return box()->accessibleDescription(); }
    QString caption(const char* name) const {
        return window_->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    QAccessibleInterface* accessible(const QString& name) const {
        return accessibleOf(window_->findChild<QWidget*>(name));
    }
    static QAccessibleInterface* accessibleOf(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    void click(const char* name) {
        window_->findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    void answer(bool right) {
        const limaris::TestState& state = window_->state();
        // The current question comes from the window's order and position; QVERIFY failing here
        // returns from answer only.
        const auto* question = limaris::FindQuestion(state.QuestionOrder.IdAt(state.QuestionNo));
        QVERIFY(question != nullptr);
        const QString expected =
            QString::fromUtf8(question->ExpectedAnswer.data(),
                              static_cast<qsizetype>(question->ExpectedAnswer.size()));
        // Appending '0' always yields a string different from the expected answer, which makes a
        // wrong answer.
        box()->setText(right ? expected : expected + QLatin1Char('0'));
        click("Command2");
    }
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<Announcements> announced_;
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
