#pragma once

#include <QLineEdit>

namespace limaris::ui {

// A one-line text box without a length limit that stays quick to draw whatever it holds.
class AnswerBox final : public QLineEdit {
    Q_OBJECT
public:
    explicit AnswerBox(QWidget* parent = nullptr);

    // Longer texts are drawn only around the cursor.
    static constexpr int LongText = 2000;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace limaris::ui
