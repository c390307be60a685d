#pragma once

#include <QMessageBox>

namespace limaris::ui {

// The main window's message box: information icon, one OK button, the text as plain text.
class NoticeBox final : public QMessageBox {
    Q_OBJECT
public:
    NoticeBox(const QString& title, const QString& text, QWidget* owner);

    // Shows the box and returns once the pupil has closed it.
    void run();

protected:
    bool event(QEvent* event) override;
};

}  // namespace limaris::ui
