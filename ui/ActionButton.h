#pragma once

#include <QPushButton>

namespace limaris::ui {

// A push button that clicks on Enter as well as on Space while it has the focus.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace limaris::ui
