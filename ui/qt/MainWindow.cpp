#include "MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>
#include <algorithm>
#include <array>
#include <utility>

#include "ActionButton.h"
#include "Announcer.h"
#include "AnswerBox.h"
#include "FontSetUp.h"
#include "FormsQt.h"
#include "NoticeBox.h"
#include "Platform.h"
#include "RulesWindow.h"
#include "ScratchpadWindow.h"
#include "Units.h"

namespace limaris::ui {

namespace {

const char* const FocusPolicyProperty = "limarisFocusPolicy";

// Shows a secondary window in front, un-minimized, with its size and content as they are. The
// rules window has no taskbar entry: its button is the only way back from a minimized one.
void BringBack(QWidget* window) {
    // A Wayland compositor neither raises a window on request nor says when one is minimized;
    // it shows a window anew in front.
    if (OnWayland() && window->isVisible()) window->hide();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// On Wayland the compositor keeps a secondary window in front of the main window; elsewhere the
// windows stand apart. Before the window is first shown.
void KeepWith(QWidget& window, QWidget& main) {
    if (!OnWayland()) return;
    window.winId();
    window.windowHandle()->setTransientParent(main.windowHandle());
}

constexpr std::string_view AnswerBoxName = "Text1";

bool IsAnswerBox(const forms::Control& row) {
    return row.name == AnswerBoxName;
}

// The controls from the back to the front: the labels, then what lies above them, each in
// reading order.
std::vector<const forms::Control*> StackingOrder(const forms::Window& window) {
    std::vector<const forms::Control*> order;
    for (const bool above : {false, true}) {
        for (const forms::Control& row : window.controls)
            if (row.liesAboveLabels() == above) order.push_back(&row);
    }
    return order;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent, ClockRandomSource::Clock clock)
    : QWidget(parent), random_(std::move(clock)) {
    SetUpWindow(*this, forms::MainWindow);

    buildControls();

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(forms::ClockIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { engine_.Tick(); });
    timer_.start();
}

MainWindow::~MainWindow() {
    delete rules_.data();
    delete scratchpad_.data();
}

void MainWindow::buildControls() {
    QList<QWidget*> raised;
    for (const forms::Control& row : forms::MainWindow.controls) {
        if (IsAnswerBox(row)) continue;
        QWidget* widget = nullptr;
        const QString caption = ToQString(row.caption);
        switch (row.kind) {
            case forms::ControlKind::Label: {
                auto* label = new QLabel(caption, this);
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(row.wordWrap);
                label->setAlignment(ToAlignment(row.alignment) | Qt::AlignTop);
                label->setAutoFillBackground(true);
                QPalette palette = label->palette();
                if (row.background) palette.setColor(QPalette::Window, ToColor(*row.background));
                if (row.text) palette.setColor(QPalette::WindowText, ToColor(*row.text));
                label->setPalette(palette);
                widget = label;
                break;
            }
            case forms::ControlKind::ColouredButton:
            case forms::ControlKind::StandardButton: {
                auto* button = new ActionButton(caption, this);
                button->setAutoDefault(false);
                if (row.background) button->setFaceColor(ToColor(*row.background));
                widget = button;
                break;
            }
            case forms::ControlKind::SingleLineBox:
            case forms::ControlKind::MultiLineBox:
                break;
        }
        SetUpControl(*widget, row);
        if (row.liesAboveLabels()) raised.append(widget);
    }
    for (QWidget* widget : raised) widget->raise();
    announcements_ = new QWidget(this);
    announcer_ = new Announcer(announcements_);

    for (ControlId id :
         {ControlId::Command1, ControlId::Command2, ControlId::Command4, ControlId::Label1,
          ControlId::Label2, ControlId::Label4, ControlId::Label6, ControlId::Label7,
          ControlId::Label8, ControlId::Label11, ControlId::Label13})
        controls_[static_cast<std::size_t>(id)] = child(ControlName(id));

    const auto bind = [this](const char* name, auto action) {
        connect(qobject_cast<QPushButton*>(child(name)), &QPushButton::clicked, this, action);
    };
    bind("Command1", [this] { run([this] { engine_.Start(); }); });
    bind("Command2", [this] { run([this] { engine_.Check(); }); });
    bind("Command3", [this] { run([this] { engine_.Exit(); }); });
    bind("Command4", [this] { run([this] { engine_.Next(); }); });
    bind("Command5", [this] { showRules(); });
    bind("Command6", [this] { showScratchpad(); });

    // The answer box takes its place in the tab order when it is made.
    QWidget* previous = nullptr;
    for (const forms::Control* row : forms::FocusOrder(forms::MainWindow)) {
        if (IsAnswerBox(*row)) continue;
        QWidget* widget = child(row->name);
        if (previous == nullptr)
            // The first control in the tab order starts with the focus.
            widget->setFocus();
        else
            setTabOrder(previous, widget);
        previous = widget;
    }

    for (const forms::Control& row : forms::MainWindow.controls) {
        if (IsAnswerBox(row)) continue;
        if (!row.visibleAtStart) child(row.name)->hide();
        // A screen reader names the control by its label.
        if (!row.labelFor.empty() && row.labelFor != AnswerBoxName)
            qobject_cast<QLabel*>(child(row.name))->setBuddy(child(row.labelFor));
    }
}

QLineEdit* MainWindow::answerBox() {
    if (text1_ == nullptr) buildAnswerBox(*forms::FindControl(forms::MainWindow, AnswerBoxName));
    return text1_;
}

void MainWindow::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible) answerBox();
}

void MainWindow::buildAnswerBox(const forms::Control& row) {
    AwaitFontSetUp();
    // Its constructor lays out its empty text twice, in the application's font and in the
    // window's: in the box's own for that moment, so that no other font is looked up for it.
    // Both are given back at once; message boxes follow the desktop's font.
    const QFont ownFont = ToFont(row.font);
    const QFont desktopFont = QGuiApplication::font();
    QGuiApplication::setFont(ownFont);
    setFont(ownFont);
    // No length limit: a pasted answer is kept and judged whole.
    auto* box = new AnswerBox(this);
    setFont(QFont());
    QGuiApplication::setFont(desktopFont);
    box->setText(ToQString(row.caption));
    box->setAlignment(ToAlignment(row.alignment));
    QPalette palette = box->palette();
    if (row.text) palette.setColor(QPalette::Text, ToColor(*row.text));
    if (row.background) palette.setColor(QPalette::Base, ToColor(*row.background));
    box->setPalette(palette);
    SetUpControl(*box, row);
    text1_ = box;
    controls_[static_cast<std::size_t>(ControlId::Text1)] = box;

    // Where it lies among its siblings is also where a screen reader finds it: the place it
    // would have had, made with the others.
    const std::vector<const forms::Control*> stacking = StackingOrder(forms::MainWindow);
    const auto place = std::find(stacking.begin(), stacking.end(), &row);
    box->stackUnder(place + 1 == stacking.end() ? announcements_ : child((*(place + 1))->name));

    const std::vector<const forms::Control*> order = forms::FocusOrder(forms::MainWindow);
    const auto at = std::find(order.begin(), order.end(), &row);
    if (at == order.begin())
        box->setFocus();
    else
        setTabOrder(child((*(at - 1))->name), box);
    if (at + 1 != order.end()) setTabOrder(box, child((*(at + 1))->name));

    for (const forms::Control& label : forms::MainWindow.controls) {
        if (label.labelFor == row.name) qobject_cast<QLabel*>(child(label.name))->setBuddy(box);
    }
    if (!row.visibleAtStart)
        box->hide();
    else if (isVisible())
        box->show();
}

template <typename Action>
void MainWindow::run(Action action) {
    const QWidget* focusBefore = focusWidget();
    narrated_.BeginAction();
    action();
    QLineEdit* box = answerBox();
    // Read with the answer box, and by "where am I" there.
    box->setAccessibleDescription(ToQString(narrated_.Question()));
    const QString summary = ToQString(narrated_.Summary());
    // A screen reader says the question with the answer box when the focus comes to it.
    const bool saidWithFocus = focusWidget() == box && focusBefore != box &&
                               summary == box->accessibleDescription();
    if (!summary.isEmpty() && !saidWithFocus) announcer_->say(summary);
}

QWidget* MainWindow::child(std::string_view name) const {
    return findChild<QWidget*>(ToQString(name), Qt::FindDirectChildrenOnly);
}

QWidget* MainWindow::control(ControlId id) {
    if (id == ControlId::Text1) return answerBox();
    return controls_[static_cast<std::size_t>(id)];
}

void MainWindow::SetCaption(ControlId id, std::string_view text) {
    if (auto* label = qobject_cast<QLabel*>(control(id))) label->setText(ToQString(text));
}

void MainWindow::SetText(ControlId id, std::string_view text) {
    if (id == ControlId::Text1) answerBox()->setText(ToQString(text));
}

std::string MainWindow::GetText(ControlId id) {
    return id == ControlId::Text1 ? answerBox()->text().toStdString() : std::string();
}

void MainWindow::SetVisible(ControlId id, bool visible) {
    QWidget* widget = control(id);
    if (widget == nullptr) return;
    if (!visible && focusWidget() == widget) {
        // The pupil types next after the start; elsewhere Exit is what remains.
        QWidget* next = id == ControlId::Command1 ? answerBox() : child("Command3");
        if (!next->isVisibleTo(this)) next = child("Command3");
        next->setFocus(Qt::OtherFocusReason);
    }
    widget->setVisible(visible);
}

void MainWindow::MoveTo(ControlId id, int left, int top) {
    QWidget* widget = control(id);
    if (widget == nullptr) return;
    widget->move(forms::TwipsToPixels(left), forms::TwipsToPixels(top));
    // A control out of sight must not be reachable by the keyboard either.
    if (widget->focusPolicy() != Qt::NoFocus && !rect().intersects(widget->geometry())) {
        widget->setProperty(FocusPolicyProperty, static_cast<int>(widget->focusPolicy()));
        widget->setFocusPolicy(Qt::NoFocus);
        if (focusWidget() == widget) focusNextChild();
    } else if (rect().intersects(widget->geometry())) {
        const QVariant saved = widget->property(FocusPolicyProperty);
        if (saved.isValid()) widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(saved.toInt()));
    }
}

void MainWindow::SetEnabled(ControlId id, bool enabled) {
    if (id != ControlId::Timer1) return;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void MainWindow::ShowInfo(std::string_view text) {
    NoticeBox box(ToQString(forms::MessageTitle), ToQString(text), this);
    box.run();
}

void MainWindow::EndProgram() {
    timer_.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible()) window->close();
    }
    close();
    emit programEnded();
}

RulesWindow* MainWindow::rulesWindow() const {
    return rules_.data();
}
ScratchpadWindow* MainWindow::scratchpadWindow() const {
    return scratchpad_.data();
}

void MainWindow::showRules() {
    if (rules_ == nullptr) {
        rules_ = new RulesWindow();
        KeepWith(*rules_, *this);
    }
    BringBack(rules_);
}

void MainWindow::showScratchpad() {
    if (scratchpad_ == nullptr) {
        scratchpad_ = new ScratchpadWindow();
        KeepWith(*scratchpad_, *this);
    }
    BringBack(scratchpad_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    timer_.stop();
    QWidget::closeEvent(event);
}

}  // namespace limaris::ui
