#pragma once

#include <QPixmap>
#include <QWidget>

namespace limaris::ui {

// The rules window: a picture of four worked conversions. A dialog of its own with no owner
// and no taskbar entry.
class RulesWindow final : public QWidget {
    Q_OBJECT
public:
    explicit RulesWindow(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace limaris::ui
