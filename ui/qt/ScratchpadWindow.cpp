#include "ScratchpadWindow.h"

#include <QPlainTextEdit>

#include "FormsQt.h"

namespace limaris::ui {

ScratchpadWindow::ScratchpadWindow(QWidget* parent) : QWidget(parent) {
    SetUpWindow(*this, forms::ScratchpadWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose);

    const forms::Control& box = forms::ScratchpadWindow.controls.front();
    // The plain-text editor shows a long paste about four times sooner than the rich-text one.
    text1_ = new QPlainTextEdit(ToQString(box.caption), this);
    // No layout: the box keeps its place and size however the window is sized.
    SetUpControl(*text1_, box);
    text1_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setLineWrapMode(box.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    text1_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text1_->setTabChangesFocus(false);
    text1_->setFocus();
}

}  // namespace limaris::ui
