/*
 * Helpers shared by the window tests, for driving the main window through its named push buttons
 * and taking a snapshot of it. Click finds a button by object name, checks that it is visible and
 * clicks it, and PressRules and PressScratchpad are fixed uses of Click. DescribeMainWindow turns
 * geometry, children, focus and engine state into lines of text. Comparing two snapshots with
 * QCOMPARE then points at the first line that differs.
 */
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "MainWindow.h"
#include "QtTestSupport.h"

namespace limaris::ui::test {

using namespace limaris::test;

inline QPushButton* Button(const MainWindow& form, const char* name) {
    // Null when no QPushButton descendant has that object name.
    return form.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The button's own click, which leaves the main window's focus where it was.
inline void Click(const MainWindow& form, const char* name) {
    QPushButton* button = Button(form, name);
    QVERIFY2(button != nullptr, name);
    // Refuses to click a button the pupil could not see at that moment.
    QVERIFY2(button->isVisible(), name);
    button->click();
}

inline void PressRules(const MainWindow& form) {
    Click(form, "Command5");
}
inline void PressScratchpad(const MainWindow& form) {
    Click(form, "Command6");
}

// Everything of the main window a pupil can see or the engine keeps, except the running clock.
inline QStringList DescribeMainWindow(const MainWindow& form) {
    QStringList lines;
    lines << QStringLiteral("window %1,%2 %3x%4 visible=%5")
                 .arg(form.x())
                 .arg(form.y())
                 .arg(form.width())
                 .arg(form.height())
                 .arg(form.isVisible());
    // Only direct children are described, in the order findChildren returns them.
    const auto children = form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children) {
        const QString name = child->objectName();
        // Label11 and Label13 are left out, so the running clock doesn't change the snapshot.
        if (name == QLatin1String("Label11") || name == QLatin1String("Label13")) continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(child)) text = label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) text = button->text();
        if (const auto* box = qobject_cast<const QLineEdit*>(child)) text = box->text();
        // isVisibleTo reports visibility relative to the form, so a child's line stays the same
        // whether or not the form itself is shown.
        lines << QStringLiteral("%1 visible=%2 enabled=%3 at %4,%5 %6x%7 \"%8\"")
                     .arg(name)
                     .arg(child->isVisibleTo(&form))
                     .arg(child->isEnabled())
                     .arg(child->x())
                     .arg(child->y())
                     .arg(child->width())
                     .arg(child->height())
                     .arg(text);
    }
    const QWidget* focus = form.focusWidget();
    lines << QStringLiteral("focus %1").arg(focus != nullptr ? focus->objectName() : QString());

    const TestState& state = form.state();
    QStringList order;
    // Question positions are counted from 1 through IdOrder::Size inclusive.
    for (int position = 1; position <= IdOrder::Size; ++position)
        order << QString::number(state.QuestionOrder.IdAt(position));
    // Score is cast to double so that arg uses its floating-point overload.
    lines << QStringLiteral("state question=%1 checked=%2 errors=%3 exits=%4 start=%5 score=%6")
                 .arg(state.QuestionNo)
                 .arg(state.CheckedCount)
                 .arg(state.ErrorCount)
                 .arg(state.ExitCount)
                 .arg(state.StartMark)
                 .arg(static_cast<double>(state.Score));
    lines << QStringLiteral("order %1").arg(order.join(QLatin1Char(' ')));
    return lines;
}

}  // namespace limaris::ui::test
