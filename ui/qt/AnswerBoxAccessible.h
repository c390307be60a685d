#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace limaris::ui {

// The answer box as a screen reader gets it: Qt 6.4 gives a one-line box's text no attribute
// run that covers it, and Orca 43 then reads all but its last character.
QAccessibleInterface* AnswerBoxAccessible(const QString& key, QObject* object);

}  // namespace limaris::ui
