#pragma once

#include <QColor>
#include <QPushButton>

namespace limaris::ui {

// A push button that clicks on Enter as well as on Space while it has the focus, and can
// have a face of its own colour.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // An invalid colour leaves the face to the style.
    void setFaceColor(const QColor& color);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_;
};

}  // namespace limaris::ui
