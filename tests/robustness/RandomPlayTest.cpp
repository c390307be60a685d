// Long random sequences of clicks and keys on the main window; after every step what the window
// shows, what the engine holds and what the rules predict must agree.
// LIMARIS_SEED=N replays the run printed with a failure (as the first run), its question order
// included.

#include <QApplication>
#include <QRandomGenerator>
#include <QTest>
#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <random>

#include "Application.h"
#include "MainWindow.h"
#include "RulesWindow.h"
#include "ScratchpadWindow.h"
#include "RobustnessSupport.h"

using limaris::IdOrder;
using limaris::Question;
using limaris::ui::MainWindow;
using namespace limaris::robustness;

namespace {

// Runs is the number of consecutive seeds tried from the base; MaxSteps caps each run.
constexpr int Runs = 150;
constexpr int MaxSteps = 4000;

using limaris::expected::Px;

// The grade text that Label1 must show on the result screen.
QString Grade(int total, int errors) {
    return Q(limaris::expected::Grade(total, errors));
}

// What the rules say the engine holds and the window shows after each action.
struct Model {
    bool started = false;
    int questionNo = 0;
    int checked = 0;
    int errors = 0;
    // Counts exits taken from question 5 on; the first gives the result screen and the second ends
    // the program.
    int exits = 0;
    bool judged = false;  // the error count shows from the first judged answer on
    // Set once the rules say the program ends; every later check is about closed windows.
    bool ended = false;
    // What Label2 must read.
    QString verdict;
    // Set per step.
    std::optional<QString> notice;
    // Set when the step should leave an empty box. run resets it and notice before each action, so
    // verify sees only this step.
    bool boxCleared = false;

    // A second start changes nothing, as in the engine tests. The first start shows question 1
    // with an empty box.
    void start() {
        if (started) return;
        started = true;
        questionNo = 1;
        verdict.clear();
        boxCleared = true;
    }
    // Order matters. Before the start only the notice comes. Past a checked last question nothing
    // changes, not even the verdict. Otherwise the verdict clears even when the unchecked question
    // refuses with a notice.
    void next() {
        if (!started) {
            notice = PressStart;
            return;
        }
        if (questionNo >= IdOrder::Size && checked >= questionNo) return;
        verdict.clear();
        if (checked < questionNo) {
            notice = PressCheck;
            return;
        }
        ++questionNo;
        boxCleared = true;
    }
    // Checks run in this order: start, empty answer, then a silent return when the question is
    // already checked, so the first verdict stands.
    void check(const QString& answer, const QString& expected) {
        if (!started) {
            notice = PressStart;
            return;
        }
        if (answer.isEmpty()) {
            notice = EnterAnswer;
            return;
        }
        if (checked >= questionNo) return;
        ++checked;
        judged = true;
        const bool right = answer == expected;
        errors += right ? 0 : 1;
        verdict = right ? Right : Wrong;
    }
    // Exit on an unchecked question asks for the check. Otherwise below question 5 it ends at
    // once; before the start this holds too, with 0 and 0. From question 5 on, the first exit only
    // clears the verdict and shows the result, and a second one ends. ++exits runs only when
    // questionNo is at least 5.
    void exit() {
        if (checked < questionNo) {
            notice = PressCheck;
            return;
        }
        if (questionNo < 5 || ++exits > 1) {
            ended = true;
            return;
        }
        verdict.clear();
    }
};

// One value per pupil action; Count stays last and sizes weights_. ActNames must follow the same
// order.
enum class Act {
    ClickStart,
    ClickCheck,
    ClickNext,
    ClickExit,
    KeySpace,
    KeyReturn,
    KeyPadEnter,
    Tab,
    BackTab,
    TypeRight,
    TypeWrong,
    TypeOther,
    ClearBox,
    Tick,
    OpenRules,
    OpenScratchpad,
    CloseWindows,
    Count
};

// Log labels, indexed by Act.
const char* const ActNames[] = {"click Начать тест",
                                "click Проверить",
                                "click Следующий вопрос",
                                "click Выход",
                                "Space",
                                "Return",
                                "keypad Enter",
                                "Tab",
                                "Shift+Tab",
                                "type the answer",
                                "type a wrong answer",
                                "type something",
                                "clear the box",
                                "clock tick",
                                "click Правила",
                                "click Черновик",
                                "close the other windows"};

// The expected tab chain of the main window, the same as FocusOrder gives in the forms test.
const std::array<const char*, 7> TabOrder{"Command1", "Command2", "Command3", "Command4",
                                          "Text1",    "Command5", "Command6"};

// Like CyrillicTwin, but also swaps 0 and 3 for Cyrillic look-alikes; used to build wrong answers
// that look right.
QString Lookalike(QString text) {
    static const std::array<std::pair<QChar, QChar>, 6> pairs{
        {{u'A', u'А'}, {u'B', u'В'}, {u'C', u'С'}, {u'E', u'Е'}, {u'0', u'О'}, {u'3', u'З'}}};
    for (auto [latin, cyrillic] : pairs) text.replace(latin, cyrillic);
    return text;
}

// The clock reading the question order is seeded from: a replayed run gets the same order.
limaris::ClockRandomSource::Clock ClockFor(quint32 seed) {
    // A fixed base plus the seed in microseconds, so each seed gives its own repeatable clock
    // reading and hence its own question order.
    return [seed] {
        return std::chrono::system_clock::time_point(
            std::chrono::seconds(1'788'249'600) +
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::microseconds(seed)));
    };
}

// One seeded playthrough. It owns the window, the random engine and the Model, and run() repeats
// draw, perform and verify until a mismatch, the end of the program or MaxSteps.
class Playthrough {
public:
    // weights_ holds one weight per Act. The exit weight depends on seed % 3: 0 for finishers
    // (seed 6), 4 for seed 4 and 15 for seed 5. A finisher gets exit weight 15 once question 60 is
    // checked.
    explicit Playthrough(quint32 seed) : seed_(seed), random_(seed) {
        // Some pupils leave early and often, some only once the last question is judged.
        finisher_ = seed % 3 == 0;
        weights_ = {
            4, 18, 16, finisher_ ? 0 : seed % 3 == 1 ? 4 : 15, 5, 4, 2, 5, 3, 16, 8, 3, 3, 3,
            1, 1,  1};
        // The recorder's callback makes the clicks behind an open box.
        recorder_ = std::make_unique<MessageRecorder>([this] {
            clickBehindTheBox();
            return true;
        });
        // The seed's clock makes the question order follow the seed.
        form_ = std::make_unique<MainWindow>(nullptr, ClockFor(seed));
        // Counts programEnded signals; verify demands exactly one once the Model says the program
        // ended.
        QObject::connect(form_.get(), &MainWindow::programEnded, [this] { ++endSignals_; });
        form_->show();
    }

    struct Outcome {
        // Empty when every step agreed with the rules.
        QString fault;  // empty when every step agreed with the rules
        int steps = 0;
        bool reachedLast = false;
        bool graded = false;
        bool ended = false;
    };

    Outcome run() {
        Outcome outcome;
        if (!QTest::qWaitForWindowExposed(form_.get())) {
            outcome.fault = QStringLiteral("the main window was never shown");
            return outcome;
        }
        // step is bound to outcome.steps, so the count is kept when a fault returns early.
        for (int& step = outcome.steps; step < MaxSteps && !model_.ended; ++step) {
            // Between two actions of a pupil the program's event loop runs.
            QApplication::processEvents();
            // processEvents alone does not deliver DeferredDelete events, so objects deleted with
            // deleteLater go away here, between actions.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (finisher_ && model_.questionNo == IdOrder::Size && model_.checked == IdOrder::Size)
                weights_[static_cast<std::size_t>(Act::ClickExit)] = 15;
            const Act act = draw();
            model_.notice.reset();
            model_.boxCleared = false;
            log(act);
            perform(act);
            if (QString fault = verify(act); !fault.isEmpty()) {
                outcome.fault = describe(fault, step);
                return outcome;
            }
            // These flags feed the totals that everyStepAgreesWithTheRules requires to be reached.
            outcome.reachedLast |= model_.questionNo == IdOrder::Size;
            outcome.graded |= model_.exits == 1;
        }
        outcome.ended = model_.ended;
        return outcome;
    }

private:
    // A weighted pick. pick lies in [0, total) and weights are subtracted until it falls below
    // one. With 4, 18, 16, a pick of 25 gives 21, then 3, which is index 2, ClickNext. Actions not
    // possible now are drawn again.
    Act draw() {
        for (;;) {
            int total = 0;
            for (int w : weights_) total += w;
            int pick = static_cast<int>(random_() % static_cast<unsigned>(total));
            int index = 0;
            while (pick >= weights_[static_cast<std::size_t>(index)])
                pick -= weights_[static_cast<std::size_t>(index++)];
            const auto act = static_cast<Act>(index);
            if (possible(act)) return act;
        }
    }

    // The widget must be visible and lie wholly inside the window. Command4 at Px(14000), 933 px
    // at 96 dpi, lies outside the 498-px window, so Next cannot be clicked on question 60.
    bool reachable(const char* name) const {
        QWidget* widget = Control(*form_, name);
        return widget->isVisibleTo(form_.get()) && form_->rect().contains(widget->geometry());
    }

    // Keys need a focused widget. For a finisher whose exit weight is still 0, Space and Return on
    // a focused Command3 are ruled out, so the exit cannot slip in by keyboard. A tick needs a
    // running timer.
    bool possible(Act act) const {
        switch (act) {
            case Act::ClickStart:
                return reachable("Command1");
            case Act::ClickCheck:
                return reachable("Command2");
            case Act::ClickNext:
                return reachable("Command4");
            case Act::ClickExit:
                return reachable("Command3");
            case Act::KeySpace:
            case Act::KeyReturn:
            case Act::KeyPadEnter:
                return form_->focusWidget() != nullptr &&
                       !(finisher_ && weights_[static_cast<std::size_t>(Act::ClickExit)] == 0 &&
                         form_->focusWidget() == Control(*form_, "Command3"));
            case Act::Tab:
            case Act::BackTab:
                return form_->focusWidget() != nullptr;
            case Act::TypeRight:
            case Act::TypeWrong:
            case Act::TypeOther:
            case Act::ClearBox:
                return reachable("Text1");
            case Act::Tick:
                return form_->timer().isActive();
            default:
                return true;
        }
    }

    // The press of a button, whichever way it came, as the rules see it.
    void press(const QString& name, const QString& answer, const QString& expected) {
        if (name == QLatin1String("Command1")) model_.start();
        if (name == QLatin1String("Command2")) model_.check(answer, expected);
        if (name == QLatin1String("Command3")) model_.exit();
        if (name == QLatin1String("Command4")) model_.next();
    }

    // The answer and expected text are read before the click, because the click may move to
    // another question or clear the box.
    void click(const char* name) {
        const QString answer = box()->text();
        const QString expected = ExpectedAnswer(*form_);
        Click(Control(*form_, name));
        press(QString::fromLatin1(name), answer, expected);
    }

    // The target is taken before the key. Only a key on a focused button counts as a press for the
    // rules; keys anywhere else leave the Model unchanged.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = form_->focusWidget();
        const QString answer = box()->text();
        const QString expected = ExpectedAnswer(*form_);
        Press(form_.get(), key, modifiers);
        if (qobject_cast<QPushButton*>(target)) press(target->objectName(), answer, expected);
    }

    // Six kinds of answer that look close to the right one. Case 0 falls back to a leading 0 when
    // lowercase changes nothing, and case 3 doubles the answer when no look-alike applies. The
    // last case can equal the answer; the Model compares texts, so it is then judged right.
    QString wrongAnswer() {
        const QString right = ExpectedAnswer(*form_);
        switch (random_() % 6) {
            case 0:
                return right.toLower() != right ? right.toLower() : QStringLiteral("0") + right;
            case 1:
                return QStringLiteral("0") + right;
            case 2:
                return right + QLatin1Char(' ');
            case 3:
                return Lookalike(right) != right ? Lookalike(right) : right + right;
            case 4:
                return QStringLiteral(" ");
            default:
                return QString::number(random_() % 200);
        }
    }

    // One to six characters from a mix that includes Cyrillic letters.
    QString anyText() {
        static const QString alphabet = QStringLiteral("0123456789ABCDEFabcdef -+.,АВСЕО");
        QString text;
        const int length = 1 + static_cast<int>(random_() % 6);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(static_cast<qsizetype>(random_() % alphabet.size()));
        return text;
    }

    // Three times in four Ctrl+A selects the old text so the new text replaces it.
    void type(const QString& text) {
        Click(box());
        // Mostly the pupil replaces what is there; sometimes adds to it.
        if (random_() % 4 != 0) QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
        Type(box(), text);
    }

    void perform(Act act) {
        switch (act) {
            case Act::ClickStart:
                click("Command1");
                break;
            case Act::ClickCheck:
                click("Command2");
                break;
            case Act::ClickNext:
                click("Command4");
                break;
            case Act::ClickExit:
                click("Command3");
                break;
            case Act::KeySpace:
                key(Qt::Key_Space);
                break;
            case Act::KeyReturn:
                key(Qt::Key_Return);
                break;
            case Act::KeyPadEnter:
                key(Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Act::Tab:
            case Act::BackTab: {
                const bool forward = act == Act::Tab;
                // The expected target is worked out from the focus before the key is pressed.
                expectedFocus_ = nextInTabOrder(form_->focusWidget(), forward);
                Press(form_.get(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                break;
            }
            case Act::TypeRight:
                type(ExpectedAnswer(*form_));
                break;
            case Act::TypeWrong:
                type(wrongAnswer());
                break;
            case Act::TypeOther:
                type(anyText());
                break;
            case Act::ClearBox:
                Click(box());
                QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box(), Qt::Key_Backspace);
                break;
            case Act::Tick:
                // Emits the timer's timeout directly, so a tick needs no waiting.
                QMetaObject::invokeMethod(&form_->timer(), "timeout");
                break;
            case Act::OpenRules:
                Click(Control(*form_, "Command5"));
                break;
            case Act::OpenScratchpad:
                Click(Control(*form_, "Command6"));
                break;
            case Act::CloseWindows:
                if (form_->rulesWindow()) form_->rulesWindow()->close();
                if (form_->scratchpadWindow()) form_->scratchpadWindow()->close();
                break;
            case Act::Count:
                break;
        }
    }

    // Finds from in TabOrder, then steps round the ring, skipping widgets that are hidden or take
    // no tab focus. The double modulo keeps negatives in range: backward from 0 gives (-1 % 7 + 7)
    // % 7 = 6, Command6. If nothing qualifies, the focus stays on from.
    QWidget* nextInTabOrder(QWidget* from, bool forward) const {
        const auto size = static_cast<int>(TabOrder.size());
        int at = 0;
        while (at < size && Control(*form_, TabOrder[static_cast<std::size_t>(at)]) != from) ++at;
        for (int step = 1; step <= size; ++step) {
            const int index = ((forward ? at + step : at - step) % size + size) % size;
            QWidget* widget = Control(*form_, TabOrder[static_cast<std::size_t>(index)]);
            if (widget->isVisibleTo(form_.get()) && (widget->focusPolicy() & Qt::TabFocus))
                return widget;
        }
        return from;
    }

    // A pupil clicking the main window while a box is open changes nothing.
    void clickBehindTheBox() {
        // Acts one time in three. form_ is checked because the recorder exists before the window
        // is made.
        if (random_() % 3 != 0 || !form_) return;
        static const std::array<const char*, 4> names{"Command1", "Command2", "Command3",
                                                      "Command4"};
        const char* name = names[random_() % names.size()];
        if (reachable(name)) Click(Control(*form_, name));
    }

    QLineEdit* box() const { return Control<QLineEdit>(*form_, "Text1"); }

    // Compares in turn the message boxes, the end, the counters, the order, the captions,
    // visibility, positions, the clock, the box and the focus. It returns the first mismatch as
    // text, or an empty string when all agree.
    QString verify(Act act) {
        const auto messages = recorder_->take();
        // An expected notice needs exactly one box with that notice; with none expected, any box
        // is a fault.
        if (model_.notice) {
            if (messages.size() != 1 || !messages[0].isNotice(*model_.notice))
                return QStringLiteral("expected the notice \"%1\", saw %2 box(es)%3")
                    .arg(*model_.notice)
                    .arg(messages.size())
                    .arg(messages.empty() ? QString()
                                          : QStringLiteral(": \"%1\"").arg(messages[0].text));
        } else if (!messages.empty()) {
            return QStringLiteral("unexpected box \"%1\": \"%2\"")
                .arg(messages[0].title, messages[0].text);
        }

        if (endSignals_ != (model_.ended ? 1 : 0))
            return QStringLiteral("the program %1 (end signals: %2)")
                .arg(model_.ended ? QStringLiteral("should have ended")
                                  : QStringLiteral("ended against the rules"))
                .arg(endSignals_);
        // After the end, every top-level window must be hidden and nothing else is compared.
        if (model_.ended) {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    return QStringLiteral("window %1 still open after the end")
                        .arg(window->objectName());
            return QString();
        }

        const limaris::TestState& state = form_->state();
        const std::array<std::pair<int, int>, 4> counters{{{state.QuestionNo, model_.questionNo},
                                                           {state.CheckedCount, model_.checked},
                                                           {state.ErrorCount, model_.errors},
                                                           {state.ExitCount, model_.exits}}};
        static const std::array<const char*, 4> counterNames{"QuestionNo", "CheckedCount",
                                                             "ErrorCount", "ExitCount"};
        for (std::size_t i = 0; i < counters.size(); ++i)
            if (counters[i].first != counters[i].second)
                return QStringLiteral("%1 is %2, the rules say %3")
                    .arg(QLatin1String(counterNames[i]))
                    .arg(counters[i].first)
                    .arg(counters[i].second);

        // Done once after the start: each id from 1 to Size stands in the order exactly once.
        if (model_.started && !orderChecked_) {
            for (int id = 1; id <= IdOrder::Size; ++id)
                if (state.QuestionOrder.Count(static_cast<std::uint8_t>(id)) != 1)
                    return QStringLiteral("question %1 stands %2 times in the order")
                        .arg(id)
                        .arg(state.QuestionOrder.Count(static_cast<std::uint8_t>(id)));
            orderChecked_ = true;
        }

        // The result screen shows from the first allowed exit on, with the grade in place of the
        // prompt.
        const bool result = model_.exits > 0;
        const Question* question = CurrentQuestion(*form_);
        QString prompt;
        if (result)
            prompt = Grade(model_.questionNo, model_.errors);
        else if (question != nullptr)
            prompt = Q(question->Prompt);
        // Label6 stays empty before the start, Label4 until the first judged answer, and Label7 on
        // the result screen.
        const std::array<std::pair<const char*, QString>, 5> captions{
            {{"Label6", model_.questionNo > 0 ? QString::number(model_.questionNo) : QString()},
             {"Label4", model_.judged ? QString::number(model_.errors) : QString()},
             {"Label2", model_.verdict},
             {"Label1", prompt},
             {"Label7", result ? QString()
                               : QStringLiteral("Исправления принимаются только до нажатия на "
                                                "кнопку ПРОВЕРИТЬ")}}};
        for (const auto& [name, expected] : captions)
            if (Caption(*form_, name) != expected)
                return QStringLiteral("%1 reads \"%2\", the rules say \"%3\"")
                    .arg(QLatin1String(name), Caption(*form_, name), expected);

        const bool hint = question != nullptr && question->ShowsHint;
        // Command1 shows only before the start. Check, Next and the box are hidden on the result
        // screen, where Label8 is not compared.
        std::vector<std::pair<const char*, bool>> shown{{"Command1", !model_.started},
                                                        {"Command2", !result},
                                                        {"Command4", !result},
                                                        {"Text1", !result}};
        if (!result) shown.emplace_back("Label8", model_.started && hint);
        for (const auto& [name, expected] : shown)
            if (Control(*form_, name)->isVisibleTo(form_.get()) != expected)
                return QStringLiteral("%1 is %2")
                    .arg(QLatin1String(name),
                         expected ? QStringLiteral("hidden") : QStringLiteral("shown"));

        // Both buttons move at question 60, the same move the engine test records in twips; Px
        // turns twips into pixels.
        const bool last = model_.questionNo == IdOrder::Size;
        const std::array<std::pair<const char*, QPoint>, 2> places{
            {{"Command4", last ? QPoint(Px(14000), Px(10000)) : QPoint(Px(4080), Px(3840))},
             {"Command2", last ? QPoint(Px(2300), Px(3140)) : QPoint(Px(360), Px(3840))}}};
        for (const auto& [name, expected] : places)
            if (Control(*form_, name)->pos() != expected)
                return QStringLiteral("%1 stands at %2,%3, not %4,%5")
                    .arg(QLatin1String(name))
                    .arg(Control(*form_, name)->x())
                    .arg(Control(*form_, name)->y())
                    .arg(expected.x())
                    .arg(expected.y());

        // The timer must run exactly while the result screen is not shown.
        if (form_->timer().isActive() == result)
            return QStringLiteral("the clock %1")
                .arg(result ? QStringLiteral("runs on the result") : QStringLiteral("stopped"));
        const int elapsed = state.ElapsedSeconds;
        // Empty before the first tick, then whole minutes and remaining seconds: 125 s reads 2 and
        // 5.
        const QString minutes = elapsed > 0 ? QString::number(elapsed / 60) : QString();
        const QString seconds = elapsed > 0 ? QString::number(elapsed % 60) : QString();
        if (Caption(*form_, "Label11") != minutes || Caption(*form_, "Label13") != seconds)
            return QStringLiteral("the clock shows %1:%2 for %3 s")
                .arg(Caption(*form_, "Label11"), Caption(*form_, "Label13"))
                .arg(elapsed);

        if (model_.boxCleared && !box()->text().isEmpty())
            return QStringLiteral("the answer box keeps \"%1\" on a new question")
                .arg(box()->text());

        QWidget* focus = form_->focusWidget();
        if (focus != nullptr &&
            (!focus->isVisibleTo(form_.get()) || !form_->rect().intersects(focus->geometry()) ||
             focus->focusPolicy() == Qt::NoFocus))
            return QStringLiteral("the focus is on %1, which the pupil cannot see or reach")
                .arg(focus->objectName());
        // A start, whether by click or by a key on the step that made started true, must leave the
        // focus in the box.
        if (act == Act::ClickStart ||
            ((act == Act::KeySpace || act == Act::KeyReturn || act == Act::KeyPadEnter) &&
             lastWasStart())) {
            if (focus != box()) return QStringLiteral("the start left the focus off the box");
        }
        if ((act == Act::Tab || act == Act::BackTab) && focus != expectedFocus_)
            return QStringLiteral("Tab went to %1, not %2")
                .arg(focus ? focus->objectName() : QStringLiteral("nothing"),
                     expectedFocus_->objectName());

        if (act == Act::OpenRules && !(form_->rulesWindow() && form_->rulesWindow()->isVisible()))
            return QStringLiteral("the rules window did not open");
        if (act == Act::OpenScratchpad &&
            !(form_->scratchpadWindow() && form_->scratchpadWindow()->isVisible()))
            return QStringLiteral("the scratchpad did not open");
        // Kept for lastWasStart on the next step.
        startedBefore_ = model_.started;
        return QString();
    }

    bool lastWasStart() const { return !startedBefore_ && model_.started; }

    // Keeps the last 12 actions for the failure message.
    void log(Act act) {
        history_.push_back(QString::fromUtf8(ActNames[static_cast<int>(act)]));
        if (history_.size() > 12) history_.pop_front();
    }

    // The seed, step, fault, last actions and full question order in one message, so the run can
    // be replayed.
    QString describe(const QString& fault, int step) const {
        QStringList order;
        for (int position = 1; position <= IdOrder::Size; ++position)
            order << QString::number(form_->state().QuestionOrder.IdAt(position));
        QStringList recent(history_.begin(), history_.end());
        return QStringLiteral(
                   "seed %1 (LIMARIS_SEED=%1 replays it), step %2: %3\n"
                   "last steps: %4\nquestion order: %5")
            .arg(seed_)
            .arg(step)
            .arg(fault, recent.join(QStringLiteral(" | ")), order.join(QLatin1Char(' ')));
    }

    quint32 seed_;
    // Seeded with the seed and shared by every random choice, including those made behind boxes,
    // so one seed replays the whole run.
    std::mt19937 random_;
    bool finisher_ = false;
    std::array<int, static_cast<std::size_t>(Act::Count)> weights_{};
    // Declared before form_, so the window is destroyed before the recorder.
    std::unique_ptr<MessageRecorder> recorder_;
    std::unique_ptr<MainWindow> form_;
    Model model_;
    int endSignals_ = 0;
    bool orderChecked_ = false;
    bool startedBefore_ = false;
    QWidget* expectedFocus_ = nullptr;
    std::deque<QString> history_;
};

}  // namespace

class RandomPlayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(); }

    // What LIMARIS_SEED relies on: a seed gives its run's question order again, another seed
    // another order.
    void seedGivesTheQuestionOrder() {
        // Builds a window with the seed's clock, presses Start and reads all positions of the
        // order. Seed 7 twice must match, and seeds 7 and 8 must differ.
        const auto orderFor = [](quint32 seed) {
            MainWindow form(nullptr, ClockFor(seed));
            Control<QPushButton>(form, "Command1")->click();
            QStringList order;
            for (int position = 1; position <= IdOrder::Size; ++position)
                order << QString::number(form.state().QuestionOrder.IdAt(position));
            return order.join(QLatin1Char(' '));
        };
        QCOMPARE(orderFor(7), orderFor(7));
        QVERIFY(orderFor(7) != orderFor(8));
    }

    void everyStepAgreesWithTheRules() {
        const QByteArray fromEnvironment = qgetenv("LIMARIS_SEED");
        bool replay = false;
        // Without LIMARIS_SEED the base comes from the system generator; with it, the given seed
        // is the first run. replay is false when the text is not a number.
        const quint32 base = fromEnvironment.isEmpty() ? QRandomGenerator::system()->generate()
                                                       : fromEnvironment.toUInt(&replay);
        QVERIFY2(fromEnvironment.isEmpty() || replay, "LIMARIS_SEED must be a whole number");
        int steps = 0;
        int reachedLast = 0;
        int graded = 0;
        int ended = 0;
        for (int i = 0; i < Runs; ++i) {
            // Seeds run from base to base + 149, and the first fault stops the test.
            const Playthrough::Outcome outcome = Playthrough(base + static_cast<quint32>(i)).run();
            QVERIFY2(outcome.fault.isEmpty(), qPrintable(outcome.fault));
            steps += outcome.steps;
            reachedLast += outcome.reachedLast ? 1 : 0;
            graded += outcome.graded ? 1 : 0;
            ended += outcome.ended ? 1 : 0;
        }
        qInfo(
            "seeds %u-%u: %d runs, %d steps; %d reached question 60, %d got a grade, %d "
            "ended the program",
            base, base + Runs - 1, Runs, steps, reachedLast, graded, ended);
        // At least one run must reach question 60 and one must get a grade, or the weights never
        // reach those states.
        QVERIFY(reachedLast > 0);
        QVERIFY(graded > 0);
    }
};

QTEST_MAIN(RandomPlayTest)
#include "RandomPlayTest.moc"
