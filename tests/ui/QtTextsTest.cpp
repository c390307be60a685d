/*
 * Checks the texts of the context menus that Qt itself builds for the program's text boxes:
 * English when no Qt translation is found, Russian once the application is configured as at
 * start-up. ContextMenuItems opens a menu with a synthetic right click, waits for the popup and
 * reads its entries, and both tests compare those entries with the lists below. The slots run in
 * declaration order, so the English check happens before ConfigureApplication has run in this
 * process.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "Application.h"
#include "MainWindow.h"
#include "ScratchpadWindow.h"

using limaris::ui::MainWindow;

namespace {

// The items of the context menu that a right click opens in `box`, without their shortcuts.
QStringList ContextMenuItems(QWidget* box) {
    // A multi-line box takes the click on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) box = area->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(),
                            box->mapToGlobal(box->rect().center()));
    // The event goes straight to the widget, which builds and shows its standard menu, so the menu
    // is found afterwards as the active popup rather than returned here.
    QApplication::sendEvent(box, &event);
    QMenu* menu = nullptr;
    // qWaitFor keeps processing events until a popup appears or its default timeout passes.
    const bool opened = QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    });
    // A one-item list that matches neither expected list, so the QCOMPARE fails and prints this
    // text.
    if (!opened) return {QStringLiteral("no menu opened")};
    QStringList items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->text().section(QLatin1Char('\t'), 0, 0);
    // Closing the menu keeps it from being found as the active popup by the next row.
    menu->close();
    return items;
}

QWidget* AnswerBox(const MainWindow& window) {
    return window.findChild<QLineEdit*>(QStringLiteral("Text1"));
}

const QStringList English{
    QStringLiteral("&Undo"),   QStringLiteral("&Redo"),  QStringLiteral("Cu&t"),
    QStringLiteral("&Copy"),   QStringLiteral("&Paste"), QStringLiteral("Delete"),
    QStringLiteral("Select All"),
};

const QStringList Russian{
    QStringLiteral("&Отменить действие"), QStringLiteral("&Повторить действие"),
    QStringLiteral("&Вырезать"),          QStringLiteral("&Копировать"),
    QStringLiteral("В&ставить"),          QStringLiteral("Удалить"),
    QStringLiteral("Выделить всё"),
};

}  // namespace

// Runs in declaration order: without the translation first, then as the program starts.
class QtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void withoutTheTranslationTheProgramStartsInEnglish() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QVERIFY(!limaris::ui::LoadQtTranslation(*qApp, empty.path()));

        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(ContextMenuItems(AnswerBox(window)), English);
    }

    void contextMenusAreRussian_data() {
        QTest::addColumn<bool>("scratchpad");
        QTest::newRow("answer box") << false;
        QTest::newRow("scratchpad") << true;
    }

    void contextMenusAreRussian() {
        QFETCH(bool, scratchpad);
        // The static initialiser runs ConfigureApplication only for the first data row, so the
        // second row does not configure the application a second time.
        static const bool configured = [] {
            limaris::ui::ConfigureApplication(*qApp);
            return true;
        }();
        QVERIFY(configured);

        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* box = AnswerBox(window);
        if (scratchpad) {
            window.showScratchpad();
            box = window.scratchpadWindow()->textBox();
        }
        QCOMPARE(ContextMenuItems(box), Russian);
    }
};

QTEST_MAIN(QtTextsTest)
#include "QtTextsTest.moc"
