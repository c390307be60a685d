#include "Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <array>

#include "ActionButton.h"
#include "AnswerBox.h"
#include "Form2.h"
#include "Form3.h"
#include "Units.h"

namespace limaris::ui {

namespace {

enum class Kind { Label, ColouredButton, StandardButton, TextBox };

constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb PaleGreen = qRgb(192, 255, 192);
constexpr QRgb AnswerText = qRgb(0, 64, 0);
constexpr QRgb ButtonFace = qRgb(0, 192, 0);
constexpr QRgb System = 0;  // the style's own colour

struct ControlRow {
    const char* name;
    Kind kind;
    const char* caption;
    int left, top, width, height;  // twips
    double points;
    bool bold;
    QRgb color;
    Qt::Alignment align;
};

constexpr Qt::Alignment Left = Qt::AlignLeft;
constexpr Qt::Alignment Right = Qt::AlignRight;
constexpr Qt::Alignment Centre = Qt::AlignHCenter;

// In reading order; later rows lie above earlier ones, buttons and the answer box above all labels.
const std::array<ControlRow, 21> Layout{{
    {"Label10", Kind::Label, "Перевод чисел из 10-ой системы счисления в 8-ую, 16-ую и обратно",
     1080, 120, 5415, 615, 12, true, White, Centre},
    {"Label5", Kind::Label, "Вопрос:", 360, 840, 1335, 375, 12, true, PaleGreen, Right},
    {"Label6", Kind::Label, "", 1800, 840, 615, 375, 12, true, PaleGreen, Left},
    {"Label14", Kind::Label, "мин  :  сек", 2760, 840, 1815, 255, 9.75, false, PaleGreen, Centre},
    {"Label3", Kind::Label, "Ошибок:", 5040, 840, 1335, 255, 12, true, PaleGreen, Right},
    {"Label4", Kind::Label, "", 6480, 840, 615, 255, 12, true, PaleGreen, Left},
    {"Label11", Kind::Label, "", 2520, 1080, 855, 375, 12, true, PaleGreen, Right},
    {"Label12", Kind::Label, ":", 3480, 1080, 375, 375, 14.25, true, PaleGreen, Centre},
    {"Label13", Kind::Label, "", 3960, 1080, 855, 375, 12, true, PaleGreen, Left},
    {"Label1", Kind::Label, "", 480, 1440, 6495, 855, 15.75, false, White, Centre},
    {"Command1", Kind::ColouredButton, "Начать тест", 2160, 1560, 3015, 495, 12, true, System,
     Centre},
    {"Label8", Kind::Label, "Цифры A, B, C, D, E, F - только заглавными латинскими буквами", 240,
     2160, 6975, 375, 11.25, false, White, Centre},
    {"Text1", Kind::TextBox, "", 1920, 2520, 3615, 615, 20.25, true, AnswerText, Centre},
    {"Label7", Kind::Label, "Исправления принимаются только до нажатия на кнопку ПРОВЕРИТЬ", 1320,
     3240, 4935, 495, 11.25, false, White, Centre},
    {"Command2", Kind::ColouredButton, "Проверить", 360, 3840, 3015, 495, 12, true, System, Centre},
    {"Command4", Kind::ColouredButton, "Следующий вопрос", 4080, 3840, 3015, 495, 12, true, System,
     Centre},
    {"Label2", Kind::Label, "", 2040, 4440, 3375, 375, 12, true, White, Centre},
    {"Label9", Kind::Label, "Лимарис 1.0\nтренажёр систем счисления", 5640, 4560, 1695, 855, 9,
     false, White, Left},
    {"Command5", Kind::StandardButton, "Правила", 360, 4800, 1335, 255, 8.25, true, System, Centre},
    {"Command3", Kind::ColouredButton, "Выход", 2760, 4800, 1935, 495, 12, true, System, Centre},
    {"Command6", Kind::StandardButton, "Черновик", 360, 5160, 1335, 255, 8.25, true, System,
     Centre},
}};

// Tab places of the controls that take the focus, in order.
constexpr std::array<const char*, 7> TabOrder{"Command1", "Command2", "Command3", "Command4",
                                              "Text1",    "Command5", "Command6"};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const char* const FocusPolicyProperty = "limarisFocusPolicy";

// Shows a secondary window in front, un-minimized, with its size and content as they are. The
// rules window has no taskbar entry: its button is the only way back from a minimized one.
void BringBack(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Лимарис (8-ая, 16-ая и 10-ая)"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setGeometry(TwipsRect(3990, 1215, 7470, 5520));
    setFixedSize(size());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Green));
    setPalette(palette);
    setAutoFillBackground(true);

    buildControls();

    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { engine_.Tick(); });
    timer_.start();
}

Form1::~Form1() {
    delete rules_.data();
    delete scratchpad_.data();
}

void Form1::buildControls() {
    QList<QWidget*> raised;
    for (const ControlRow& row : Layout) {
        QWidget* widget = nullptr;
        const QString caption = QString::fromUtf8(row.caption);
        switch (row.kind) {
            case Kind::Label: {
                auto* label = new QLabel(caption, this);
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                label->setAlignment(row.align | Qt::AlignTop);
                label->setAutoFillBackground(true);
                QPalette palette = label->palette();
                palette.setColor(QPalette::Window, QColor(Green));
                palette.setColor(QPalette::WindowText, QColor(row.color));
                label->setPalette(palette);
                widget = label;
                break;
            }
            case Kind::ColouredButton:
            case Kind::StandardButton: {
                auto* button = new ActionButton(caption, this);
                button->setAutoDefault(false);
                if (row.kind == Kind::ColouredButton) button->setFaceColor(QColor(ButtonFace));
                widget = button;
                raised.append(button);
                break;
            }
            case Kind::TextBox: {
                // No length limit: a pasted answer is kept and judged whole.
                auto* box = new AnswerBox(this);
                box->setAlignment(row.align);
                box->setAccessibleName(QStringLiteral("Поле ответа"));
                QPalette palette = box->palette();
                palette.setColor(QPalette::Text, QColor(row.color));
                palette.setColor(QPalette::Base, QColor(White));
                box->setPalette(palette);
                text1_ = box;
                widget = box;
                raised.append(box);
                break;
            }
        }
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
        widget->setFont(ArialFont(row.points, row.bold));
        if (row.kind == Kind::Label) widget->setFocusPolicy(Qt::NoFocus);
    }
    for (QWidget* widget : raised) widget->raise();

    for (ControlId id :
         {ControlId::Command1, ControlId::Command2, ControlId::Command4, ControlId::Text1,
          ControlId::Label1, ControlId::Label2, ControlId::Label4, ControlId::Label6,
          ControlId::Label7, ControlId::Label8, ControlId::Label11, ControlId::Label13})
        controls_[static_cast<std::size_t>(id)] = child(ControlName(id));

    const auto bind = [this](const char* name, auto action) {
        connect(qobject_cast<QPushButton*>(child(name)), &QPushButton::clicked, this, action);
    };
    bind("Command1", [this] { engine_.Start(); });
    bind("Command2", [this] { engine_.Check(); });
    bind("Command3", [this] { engine_.Exit(); });
    bind("Command4", [this] { engine_.Next(); });
    bind("Command5", [this] { showRules(); });
    bind("Command6", [this] { showScratchpad(); });

    QWidget* previous = nullptr;
    for (const char* name : TabOrder) {
        QWidget* widget = child(name);
        if (previous != nullptr) setTabOrder(previous, widget);
        previous = widget;
    }

    control(ControlId::Label8)->hide();
    control(ControlId::Command1)->setFocus();
}

QWidget* Form1::child(const char* name) const {
    return findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

QWidget* Form1::control(ControlId id) const {
    return controls_[static_cast<std::size_t>(id)];
}

void Form1::SetCaption(ControlId id, std::string_view text) {
    if (auto* label = qobject_cast<QLabel*>(control(id))) label->setText(FromUtf8(text));
}

void Form1::SetText(ControlId id, std::string_view text) {
    if (id == ControlId::Text1) text1_->setText(FromUtf8(text));
}

std::string Form1::GetText(ControlId id) {
    return id == ControlId::Text1 ? text1_->text().toStdString() : std::string();
}

void Form1::SetVisible(ControlId id, bool visible) {
    QWidget* widget = control(id);
    if (widget == nullptr) return;
    if (!visible && focusWidget() == widget) {
        // The pupil types next after the start; elsewhere Exit is what remains.
        QWidget* next = id == ControlId::Command1 ? text1_ : child("Command3");
        if (!next->isVisibleTo(this)) next = child("Command3");
        next->setFocus(Qt::OtherFocusReason);
    }
    widget->setVisible(visible);
}

void Form1::MoveTo(ControlId id, int left, int top) {
    QWidget* widget = control(id);
    if (widget == nullptr) return;
    widget->move(TwipsToPixels(left), TwipsToPixels(top));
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

void Form1::SetEnabled(ControlId id, bool enabled) {
    if (id != ControlId::Timer1) return;
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void Form1::ShowInfo(std::string_view text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Внимание!"), FromUtf8(text),
                    QMessageBox::Ok, this);
    // Plain text keeps the message's trailing blanks.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Form1::EndProgram() {
    timer_.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible()) window->close();
    }
    close();
    emit programEnded();
}

Form2* Form1::rulesWindow() const {
    return rules_.data();
}
Form3* Form1::scratchpadWindow() const {
    return scratchpad_.data();
}

void Form1::showRules() {
    if (rules_ == nullptr) rules_ = new Form2();
    BringBack(rules_);
}

void Form1::showScratchpad() {
    if (scratchpad_ == nullptr) scratchpad_ = new Form3();
    BringBack(scratchpad_);
}

void Form1::closeEvent(QCloseEvent* event) {
    timer_.stop();
    QWidget::closeEvent(event);
}

}  // namespace limaris::ui
