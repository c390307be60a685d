#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace limaris::ui {

// The scratchpad: one free text box for the pupil's working.
class ScratchpadWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ScratchpadWindow(QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return text1_; }

private:
    QPlainTextEdit* text1_;
};

}  // namespace limaris::ui
