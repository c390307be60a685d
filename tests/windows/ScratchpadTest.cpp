/*
 * Checks the scratchpad window opened from the main window. Its single text box, Text1, must have
 * fixed geometry, font, frame, palette and hidden scroll bars, and must hold the focus. The tests
 * also cover how Enter, word wrap and scrolling behave, that the box keeps its geometry whatever
 * the window's size, and that a paste of one or ten MiB arrives whole and stays quick. Each test
 * makes its own MainWindow and opens the pad through open, which returns null unless the pad was
 * made and exposed. OrdinaryLines builds the pasted text.
 */
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "MainWindow.h"
#include "ScratchpadWindow.h"
#include "WindowTestSupport.h"

using namespace limaris::ui;
using namespace limaris::ui::test;

namespace {

const QRect OpeningGeometry = ToRect(limaris::expected::ScratchpadPlace);
// The box's fixed place inside the pad; boxKeepsItsPlaceAndSize checks that it never follows the
// window's size.
const QRect BoxGeometry(8, 8, 353, 97);

// Working as a pupil writes it, line after line, until the text has at least `size` characters.
QString OrdinaryLines(qsizetype size) {
    QString text;
    // The loop stops at the first line that reaches size, and a line stays under 100 characters at
    // the sizes used, so the reserve covers the overshoot.
    text.reserve(size + 100);
    // For n = 1 the five numbers are 37, 4, 5, 2 and 5; every line ends with a newline.
    for (int n = 1; text.size() < size; ++n)
        text += QStringLiteral("%1 : 8 = %2, остаток %3; %1 : 16 = %4, остаток %5\n")
                    .arg(n * 37)
                    .arg(n * 37 / 8)
                    .arg(n * 37 % 8)
                    .arg(n * 37 / 16)
                    .arg(n * 37 % 16);
    return text;
}

}  // namespace

class ScratchpadTest : public QObject {
    Q_OBJECT

private:
    ScratchpadWindow* open(MainWindow& form) {
        form.show();
        PressScratchpad(form);
        ScratchpadWindow* pad = form.scratchpadWindow();
        if (pad != nullptr && !QTest::qWaitForWindowExposed(pad)) return nullptr;
        return pad;
    }

private slots:
    void initTestCase() { ConfigureTestApplication(); }

    void opensAtItsPlaceWithOneEmptyBox() {
        MainWindow form;
        ScratchpadWindow* pad = open(form);
        QVERIFY(pad != nullptr);
        QCOMPARE(pad->geometry(), OpeningGeometry);
        // Only direct children are counted, so the box's own viewport and scroll bars do not add
        // to the count of one.
        const auto boxes = pad->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(boxes.size(), 1);
        QPlainTextEdit* box = pad->textBox();
        QCOMPARE(boxes.first(), box);
        QCOMPARE(box->objectName(), QStringLiteral("Text1"));
        QCOMPARE(box->geometry(), BoxGeometry);
        QVERIFY(box->toPlainText().isEmpty());
        QVERIFY(!box->isReadOnly());
    }

    void boxLooksLikeTheSystemsTextBox() {
        MainWindow form;
        ScratchpadWindow* pad = open(form);
        QVERIFY(pad != nullptr);
        QPlainTextEdit* box = pad->textBox();
        QCOMPARE(box->font().pixelSize(), 19);
        QVERIFY(!box->font().bold());
        const QFontInfo font = box->fontInfo();
        // fontInfo gives the font actually resolved, so both the requested and the served family
        // and size are checked.
        QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pixelSize(), 19);
        QVERIFY(!font.bold());
        QVERIFY(!font.italic());
        QCOMPARE(box->frameShadow(), QFrame::Sunken);
        QVERIFY(box->frameWidth() > 0);
        // The box must carry no palette of its own, only what the application palette gives it.
        QVERIFY(!box->testAttribute(Qt::WA_SetPalette));
        const QPalette system = QApplication::palette(box);
        QCOMPARE(box->palette().color(QPalette::Base), system.color(QPalette::Base));
        QCOMPARE(box->palette().color(QPalette::Text), system.color(QPalette::Text));
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }

    void boxHasTheFocusWhenTheWindowOpens() {
        MainWindow form;
        ScratchpadWindow* pad = open(form);
        QVERIFY(pad != nullptr);
        // Waits for the pad to become active before asking which widget has the focus.
        QVERIFY(QTest::qWaitForWindowActive(pad));
        QCOMPARE(QApplication::activeWindow(), pad);
        QCOMPARE(QApplication::focusWidget(), pad->textBox());
        QVERIFY(pad->textBox()->hasFocus());
    }

    void enterStartsANewLine() {
        MainWindow form;
        ScratchpadWindow* pad = open(form);
        QVERIFY(pad != nullptr);
        QPlainTextEdit* box = pad->textBox();
        QTest::keyClicks(box, QStringLiteral("44 : 8"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("= 5"));
        // Return appears as a newline in the plain text, and each line becomes a block of its own.
        QCOMPARE(box->toPlainText(), QStringLiteral("44 : 8\n= 5"));
        QCOMPARE(box->blockCount(), 2);
    }

    void linesBreakBetweenWords() {
        MainWindow form;
        ScratchpadWindow* pad = open(form);
        QVERIFY(pad != nullptr);
        QPlainTextEdit* box = pad->textBox();
        // A 39-character phrase three times, 117 characters, too long for one line, so the single
        // block wraps.
        Type(box, QStringLiteral("остаток семь остаток пять частное ноль ").repeated(3));
        const QTextBlock block = box->document()->firstBlock();
        const QTextLayout* layout = block.layout();
        QVERIFY(layout->lineCount() > 1);
        // Each wrapped line after the first must start just after a space, so no word is split.
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            QCOMPARE(block.text().at(start - 1), QLatin1Char(' '));
        }
        // A maximum of 0 means there is no horizontal scroll range at all.
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    }

    void textBeyondTheBoxScrollsWithTheCaret() {
        MainWindow form;
        ScratchpadWindow* pad = open(form);
        QVERIFY(pad != nullptr);
        QPlainTextEdit* box = pad->textBox();
        // Twenty lines of 8, 16, up to 160, plus a last line, more than the 97-pixel box shows.
        for (int line = 1; line <= 20; ++line) {
            QTest::keyClicks(box, QString::number(line * 8));
            QTest::keyClick(box, Qt::Key_Return);
        }
        Type(box, QStringLiteral("конец"));
        // Both bars stay hidden, yet the top of the view no longer shows block 0, so the view
        // follows the caret without bars.
        QVERIFY(!box->verticalScrollBar()->isVisible());
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        QVERIFY(box->cursorForPosition(QPoint(0, 0)).blockNumber() > 0);
        QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
        // Ctrl+Home must take the view back to the first block with the caret still inside it.
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(box->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
        QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
    }

    void boxKeepsItsPlaceAndSize_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("enlarged") << QStringLiteral("enlarged");
        QTest::newRow("shrunk below the box") << QStringLiteral("shrunk");
        QTest::newRow("maximized") << QStringLiteral("maximized");
    }

    void boxKeepsItsPlaceAndSize() {
        QFETCH(QString, change);
        MainWindow form;
        ScratchpadWindow* pad = open(form);
        QVERIFY(pad != nullptr);
        if (change == QLatin1String("enlarged")) {
            pad->resize(700, 450);
            // QTRY_COMPARE waits, as the window manager may apply the size later.
            QTRY_COMPARE(pad->size(), QSize(700, 450));
        } else if (change == QLatin1String("shrunk")) {
            pad->resize(150, 50);
            QTRY_COMPARE(pad->size(), QSize(150, 50));
            // At 150 x 50 the box at (8, 8) with size 353 x 97 reaches beyond the window.
            QVERIFY(!pad->rect().contains(pad->textBox()->geometry()));
        } else {
            pad->showMaximized();
            QTRY_VERIFY(pad->isMaximized());
            QTRY_VERIFY(pad->width() > OpeningGeometry.width());
        }
        // The same geometry in every case shows that the box is not laid out with the window.
        QCOMPARE(pad->textBox()->geometry(), BoxGeometry);
    }

    void largePasteIsKeptWholeAndStaysQuick_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<qint64>("pasteLimitMs");
        QTest::addColumn<qint64>("keystrokeLimitMs");
        // Limits some fifteen times what a sanitizer build takes with both cores busy (about
        // 0.3 s and 3.5 s, a keystroke under 2 ms), so only a fault reaches them; a keystroke
        // that lays out the whole text again does. The benchmarks measure the figures.
        QTest::newRow("one MiB") << qsizetype(1 << 20) << qint64(5000) << qint64(250);
        // 10 << 20 is 10,485,760 characters, ten times the first row's 1,048,576.
        QTest::newRow("ten MiB") << qsizetype(10 << 20) << qint64(60000) << qint64(250);
    }

    void largePasteIsKeptWholeAndStaysQuick() {
        QFETCH(qsizetype, size);
        QFETCH(qint64, pasteLimitMs);
        QFETCH(qint64, keystrokeLimitMs);
        MainWindow form;
        ScratchpadWindow* pad = open(form);
        QVERIFY(pad != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(pad));
        QPlainTextEdit* box = pad->textBox();
        const QString text = OrdinaryLines(size);
        QApplication::clipboard()->setText(text);
        // Makes sure the clipboard gives the text back unchanged, so a failure below lies with the
        // box.
        QVERIFY2(QApplication::clipboard()->text() == text, "the clipboard changed the text");

        QElapsedTimer clock;
        clock.start();
        Press(pad, Qt::Key_V, Qt::ControlModifier);
        // The forced repaint puts the layout and painting of the pasted text into the measured
        // time, not only the insertion.
        box->viewport()->repaint();
        const qint64 pasteMs = clock.elapsed();

        clock.restart();
        Press(pad, Qt::Key_X);
        // Likewise, the keystroke's time includes painting the box after it.
        box->viewport()->repaint();
        const qint64 keystrokeMs = clock.elapsed();

        qInfo(
            "%s: paste of %lld characters in %lld lines shown in %lld ms, next keystroke in %lld "
            "ms",
            qPrintable(QGuiApplication::platformName()), static_cast<long long>(text.size()),
            static_cast<long long>(text.count(QLatin1Char('\n'))), static_cast<long long>(pasteMs),
            static_cast<long long>(keystrokeMs));
        // The text ends with a newline, so the typed x must stand alone on the last block.
        QVERIFY2(box->toPlainText() == text + QLatin1Char('x'),
                 qPrintable(QStringLiteral("the box holds %1 characters of %2")
                                .arg(box->toPlainText().size())
                                .arg(text.size() + 1)));
        QCOMPARE(box->document()->lastBlock().text(), QStringLiteral("x"));
        QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
        QVERIFY2(pasteMs < pasteLimitMs, qPrintable(QString::number(pasteMs)));
        QVERIFY2(keystrokeMs < keystrokeLimitMs, qPrintable(QString::number(keystrokeMs)));

        // The main window still answers.
        MessageRecorder recorder;
        // Command4 on the main window must still give exactly one notice, the expected PressStart
        // message.
        Click(form, "Command4");
        const auto messages = recorder.take();
        QCOMPARE(messages.size(), std::size_t{1});
        QVERIFY(messages[0].isNotice(Q(limaris::expected::PressStart)));
    }
};

QTEST_MAIN(ScratchpadTest)
#include "ScratchpadTest.moc"
