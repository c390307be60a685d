#include "Form3.h"

#include <QPlainTextEdit>

#include "Units.h"

namespace limaris::ui {

Form3::Form3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose);
    setWindowTitle(QStringLiteral("Черновик для вычислений"));
    setGeometry(TwipsRect(9510, 5910, 5535, 1755));

    // The plain-text editor shows a long paste about four times sooner than the rich-text one.
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAccessibleName(QStringLiteral("Черновик"));
    // Fixed: the box keeps its place and size however the window is sized.
    text1_->setGeometry(TwipsRect(120, 120, 5295, 1455));
    text1_->setFont(ArialFont(14.25, false));
    text1_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text1_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text1_->setTabChangesFocus(false);
    text1_->setFocus();
}

}  // namespace limaris::ui
