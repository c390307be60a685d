// Answers a pupil or a clipboard can produce: huge, invisible, mixed-script or broken text.
// Each is kept whole, judged as exact text, and leaves the windows responsive.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <memory>

#include "Application.h"
#include "MainWindow.h"
#include "RobustnessSupport.h"

using limaris::ui::MainWindow;
using namespace limaris::robustness;

namespace {

// Counted in QString units (UTF-16 code units), as every length in this file is.
constexpr qsizetype MiB = 1024 * 1024;

// How the text of a row follows from the answer the question expects.
enum class Derived { Fixed, Exact, BlanksAround, CyrillicTwin, FullWidth };

// Appends the piece until the text reaches or passes the length, then cuts it to exactly that
// length. reserve avoids repeated regrowth for the MiB rows. Example: a 16-unit piece and length
// 20 give two pieces cut to 20.
QString Repeat(const QString& piece, qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) text += piece;
    text.truncate(length);
    return text;
}

// The answer with each Latin capital that has a Cyrillic twin written in Cyrillic.
QString CyrillicTwin(QString answer) {
    // Only A, B, C and E change; digits and other letters stay, so "2A" keeps its "2" and gets a
    // Cyrillic A.
    answer.replace(u'A', u'А').replace(u'B', u'В').replace(u'C', u'С').replace(u'E', u'Е');
    return answer;
}

QString FullWidth(const QString& answer) {
    QString text;
    // Shifts each unit by 0xFEE0 into the full-width forms: '2' (0x32) becomes 0xFF12 and 'A'
    // (0x41) becomes 0xFF21.
    for (QChar c : answer) text += QChar(c.unicode() - 0x20 + 0xFF00);
    return text;
}

// One key event per code point, as a keyboard or an input method sends them.
void TypeCodePoints(QWidget* widget, const QString& text) {
    // toUcs4 joins each surrogate pair into one code point, so a pair goes out as one key event.
    for (const char32_t point : text.toUcs4()) {
        // Built by hand: QString::fromUcs4 takes a leading U+FEFF for a byte order mark.
        QString piece;
        // Code points above U+FFFF need two UTF-16 units.
        if (QChar::requiresSurrogates(point))
            piece.append(QChar(QChar::highSurrogate(point)))
                .append(QChar(QChar::lowSurrogate(point)));
        else
            piece.append(QChar(static_cast<char16_t>(point)));
        // Key_unknown with text makes the event carry only the characters, with no key meaning.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, piece, Qt::NoModifier);
    }
}

}  // namespace

// Lets Derived be used as a QTest data column.
Q_DECLARE_METATYPE(Derived)

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(); }

    // Each row gets a new window started with Command1, so question 1 shows and nothing from an
    // earlier row carries over.
    void init() {
        form_ = std::make_unique<MainWindow>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        Click(Control(*form_, "Command1"));
        QCOMPARE(form_->state().QuestionNo, 1);
    }

    void cleanup() { form_.reset(); }

    // Every row is added as pasted; rows marked typable are added again as typed. Derived rows
    // leave the fixed text empty because their text is built from the expected answer when the row
    // runs.
    void answerIsKeptWholeAndJudgedAsText_data() {
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<Derived>("derived");
        QTest::addColumn<bool>("typed");

        struct Row {
            const char* name;
            QString text;
            Derived derived;
            bool typable;  // control characters and lone halves of a pair come only by paste
        };
        const std::vector<Row> rows{
            {"the exact answer", {}, Derived::Exact, true},
            {"the answer between blanks", {}, Derived::BlanksAround, true},
            {"a Cyrillic twin of a Latin letter", {}, Derived::CyrillicTwin, true},
            {"full-width digits and letters", {}, Derived::FullWidth, true},
            {"blanks only", QStringLiteral("     "), Derived::Fixed, true},
            {"no-break and ideographic spaces", QStringLiteral("\u00A0\u3000"), Derived::Fixed,
             true},
            {"control characters", QStringLiteral("2\u0001A\u0007\u001B[31m\t\u007F\u0000"),
             Derived::Fixed, false},
            {"line breaks", QStringLiteral("2A\r\n3C\n"), Derived::Fixed, false},
            {"a lone high surrogate", QStringLiteral("2A") + QChar(0xD83D), Derived::Fixed, false},
            {"a lone low surrogate", QChar(0xDE00) + QStringLiteral("2A"), Derived::Fixed, false},
            {"right-to-left marks", QStringLiteral("\u200F2A\u200E\u202E31\u202C"), Derived::Fixed,
             true},
            {"zero-width characters", QStringLiteral("\uFEFF2\u200BA\u200D"), Derived::Fixed, true},
            {"combining characters", QStringLiteral("2A\u0301\u0308\u20DD"), Derived::Fixed, true},
            {"emoji", QStringLiteral("2A😀👩‍👩‍👧🇷🇺"), Derived::Fixed, true},
            {"one MiB of digits", Repeat(QStringLiteral("1234567890ABCDEF"), MiB), Derived::Fixed,
             false},
            {"ten MiB of digits", Repeat(QStringLiteral("1234567890ABCDEF"), 10 * MiB),
             Derived::Fixed, false},
        };
        // Control characters, lone surrogates and the MiB texts get only the pasted variant.
        for (const Row& row : rows) {
            QTest::addRow("pasted %s", row.name) << row.text << row.derived << false;
            if (row.typable) QTest::addRow("typed %s", row.name) << row.text << row.derived << true;
        }
    }

    void answerIsKeptWholeAndJudgedAsText() {
        QFETCH(QString, fixed);
        QFETCH(Derived, derived);
        QFETCH(bool, typed);

        // The loop needs an answer with A, B, C or E. It answers each question right and presses
        // Next until one comes, and fails before running past the last question.
        if (derived == Derived::CyrillicTwin) {
            // Answer on until an answer holds a letter with a Cyrillic twin (2A, 3C, 6E, 4B, 1A).
            while (CyrillicTwin(ExpectedAnswer(*form_)) == ExpectedAnswer(*form_)) {
                const int questionNo = form_->state().QuestionNo;
                QVERIFY2(questionNo < limaris::IdOrder::Size, "no answer with a Latin letter");
                answer(ExpectedAnswer(*form_));
                // Every answer in the loop must be judged right, or the error count this row
                // compares against would drift.
                QCOMPARE(Caption(*form_, "Label2"), Right);
                Click(Control(*form_, "Command4"));
                QCOMPARE(form_->state().QuestionNo, questionNo + 1);
            }
        }
        const QString expected = ExpectedAnswer(*form_);
        const int errorsBefore = form_->state().ErrorCount;
        QString text = fixed;
        switch (derived) {
            case Derived::Fixed:
                break;
            case Derived::Exact:
                text = expected;
                break;
            case Derived::BlanksAround:
                // One blank on each side still counts as wrong, because the answer is compared as
                // exact text.
                text = QLatin1Char(' ') + expected + QLatin1Char(' ');
                break;
            case Derived::CyrillicTwin:
                text = CyrillicTwin(expected);
                break;
            case Derived::FullWidth:
                text = FullWidth(expected);
                break;
        }

        QLineEdit* box = Control<QLineEdit>(*form_, "Text1");
        QElapsedTimer clock;
        clock.start();
        // Typing first clicks the box to give it the focus; the paste path clicks it inside paste.
        if (typed) {
            Click(box);
            TypeCodePoints(box, text);
        } else {
            paste(form_.get(), box, text);
        }
        // The entry time is printed only for MiB-sized texts.
        const qint64 entered = clock.elapsed();
        // The box must hold every unit put in. QLineEdit's default length limit of 32767 would
        // make the MiB rows fail here.
        QVERIFY2(box->text() == text,
                 qPrintable(QStringLiteral("the box holds %1 characters of the %2 put in")
                                .arg(box->text().size())
                                .arg(text.size())));

        // From here on any message box is recorded; checking must raise none.
        MessageRecorder recorder;
        clock.restart();
        Click(Control(*form_, "Command2"));
        // repaint draws at once, so the time also covers drawing the long text.
        form_->repaint();
        const qint64 judged = clock.elapsed();
        if (text.size() >= MiB)
            qInfo("%lld characters: put in in %lld ms, judged and repainted in %lld ms",
                  static_cast<long long>(text.size()), static_cast<long long>(entered),
                  static_cast<long long>(judged));

        QVERIFY(recorder.take().empty());
        // Right only on exact equality with the expected answer, so no normalisation of blanks,
        // width or script is allowed.
        const bool right = text == expected;
        QCOMPARE(Caption(*form_, "Label2"), right ? Right : Wrong);
        // A wrong answer adds exactly one error, and Label4 must show the new count.
        QCOMPARE(form_->state().ErrorCount, errorsBefore + (right ? 0 : 1));
        QCOMPARE(Caption(*form_, "Label4"), QString::number(form_->state().ErrorCount));
        // CheckedCount equal to QuestionNo means this question was checked once.
        QCOMPARE(form_->state().CheckedCount, form_->state().QuestionNo);
        // Checking leaves the answer in the box as it was.
        QCOMPARE(box->text(), text);

        // The window goes on: the next question comes with an empty box.
        const int questionNo = form_->state().QuestionNo;
        // Next must empty the box, even of a MiB text, and raise no box.
        Click(Control(*form_, "Command4"));
        QCOMPARE(form_->state().QuestionNo, questionNo + 1);
        QCOMPARE(box->text(), QString());
        QVERIFY(recorder.take().empty());
    }

    // Pastes a MiB of repeated digits and letters and times Check plus a repaint. The answer must
    // be judged wrong.
    void checkOfAOneMiBAnswerIsQuick() {
        const QString text = Repeat(QStringLiteral("1234567890ABCDEF"), MiB);
        QLineEdit* box = Control<QLineEdit>(*form_, "Text1");
        paste(form_.get(), box, text);
        QCOMPARE(box->text().size(), text.size());
        // Lets the paste settle before the clock starts, so only the check and the repaint are
        // timed.
        QApplication::processEvents();

        MessageRecorder recorder;
        QElapsedTimer clock;
        clock.start();
        Click(Control(*form_, "Command2"));
        form_->repaint();
        const qint64 judged = clock.elapsed();
        qInfo("a %lld-character answer judged and the window repainted in %lld ms",
              static_cast<long long>(text.size()), static_cast<long long>(judged));
        QCOMPARE(Caption(*form_, "Label2"), Wrong);
        QVERIFY(recorder.take().empty());
        // Some 40 times a sanitizer build's time with both cores busy; bench/ measures the figure.
        QVERIFY2(judged < 1000, qPrintable(QStringLiteral("%1 ms").arg(judged)));
    }

private:
    // Ctrl+A selects the box's text so the typing replaces it; Check follows at once.
    void answer(const QString& text) {
        QLineEdit* box = Control<QLineEdit>(*form_, "Text1");
        Click(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        TypeCodePoints(box, text);
        Click(Control(*form_, "Command2"));
    }

    // Through the clipboard and Ctrl+V on the box that has the focus.
    static void paste(QWidget* window, QWidget* box, const QString& text) {
        QApplication::clipboard()->setText(text);
        QVERIFY2(QApplication::clipboard()->text() == text, "the clipboard changed the text");
        Click(box);
        Press(window, Qt::Key_V, Qt::ControlModifier);
    }

    // One window per row, made in init and destroyed in cleanup.
    std::unique_ptr<MainWindow> form_;
};

QTEST_MAIN(HostileInputTest)
#include "HostileInputTest.moc"
