/*
 * Runs the program with the system's screen-reader flag switched on or off and checks what it
 * exposes to assistive tools: the answer box's name and description, the texts read out after
 * actions, and the rules and scratchpad annotations. ScreenReaderSetting changes the system-wide
 * flag for a fixture's lifetime and puts the old value back when destroyed. ScreenReaderTest
 * checks through the program's own ScreenReader object, while ScreenReaderServicesTest hands the
 * program a RecordingSystem and compares what it recorded. Each fixture sets the flag before
 * ProgramTest::SetUp and restores it only after ProgramTest::TearDown, so the program sees one
 * value for the whole test.
 */
#include <oleacc.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Win32TestSupport.h"

namespace limaris::win32::testing {
namespace {

// One parameter row: the name used in test output and the flag value the fixture sets before the
// program starts.
struct ReaderRow {
    const char* name;
    bool running;  // whether the system says a screen reader runs
};

void PrintTo(const ReaderRow& row, std::ostream* out) {
    *out << row.name;
}

// Sets whether the system says a screen reader runs, and puts back what it said before.
class ScreenReaderSetting {
public:
    // The current flag is read into before_ first, so the destructor can put it back whatever Set
    // does.
    explicit ScreenReaderSetting(BOOL running) {
        SystemParametersInfoW(SPI_GETSCREENREADER, 0, &before_, 0);
        Set(running);
    }
    ~ScreenReaderSetting() { Set(before_); }
    ScreenReaderSetting(const ScreenReaderSetting&) = delete;
    ScreenReaderSetting& operator=(const ScreenReaderSetting&) = delete;
    // Also called on its own, without any restore, to flip the flag while a program is running;
    // EXPECT_TRUE records a test failure if the system refuses the change.
    static void Set(BOOL running) {
        EXPECT_TRUE(SystemParametersInfoW(SPI_SETSCREENREADER, running, nullptr, 0));
    }

private:
    BOOL before_ = FALSE;
};

// The windows with a screen reader running or not: what it is told is the same either way;
// the system's services are loaded only for one.
class ScreenReaderTest : public ProgramTest, public ::testing::WithParamInterface<ReaderRow> {
protected:
    // The setting comes before ProgramTest::SetUp so the program starts already seeing it.
    // TearDown undoes the two steps in reverse order, so the flag is restored only after the
    // program is gone.
    void SetUp() override {
        setting_ = std::make_unique<ScreenReaderSetting>(GetParam().running);
        ProgramTest::SetUp();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        setting_.reset();
    }

    ScreenReader& reader() { return program_->screenReader(); }
    // The reader's strings are narrow, so they go through Wide before being compared with wide
    // strings.
    std::wstring description(const char* name) {
        return Wide(reader().description(control(name)).c_str());
    }
    std::wstring lastReadOut() { return Wide(reader().lastReadOut().c_str()); }
    // Answers the question on screen, right or wrong, and checks it.
    void Answer(bool right) {
        Click(control("Text1"));
        Type(right ? expectedAnswer() : L"Z");
        Click(control("Command2"));
    }

    std::unique_ptr<ScreenReaderSetting> setting_;
};

TEST_P(ScreenReaderTest, AnswerBoxIsNamedAndDescribedByTheQuestion) {
    // Running() reports the system flag, which the fixture has just set to the row's value.
    EXPECT_EQ(ScreenReader::Running(), GetParam().running);
    EXPECT_EQ(Wide(reader().name(control("Text1")).c_str()), Wide("Поле ответа"));
    // Before Command1 starts the questions, the box has no question to describe, so its
    // description is empty.
    EXPECT_EQ(description("Text1"), L"");

    Click(control("Command1"));
    ASSERT_EQ(GetFocus(), control("Text1"));
    EXPECT_EQ(description("Text1"), Wide("Вопрос 1. ") + caption("Label1"));
    // Said with the focus in the box, so not read out as well.
    EXPECT_EQ(reader().readOutCount(), 0u);
    // Services are loaded in the ScreenReaderRunning row only.
    EXPECT_EQ(reader().servicesLoaded(), GetParam().running);
}

// Each checked answer and each move to the next question adds exactly one read-out, so the count
// goes 1 after the wrong answer, 2 after Command4 and 3 after the right answer.
TEST_P(ScreenReaderTest, CheckReadsOutTheVerdictAndNextTheQuestion) {
    Click(control("Command1"));
    Answer(false);
    ASSERT_EQ(caption("Label2"), Wide("Ошибка"));
    EXPECT_EQ(reader().readOutCount(), 1u);
    EXPECT_EQ(lastReadOut(), Wide("Ошибка. Ошибок: 1"));

    Click(control("Command4"));
    ASSERT_EQ(caption("Label6"), L"2");
    EXPECT_EQ(reader().readOutCount(), 2u);
    EXPECT_EQ(lastReadOut(), Wide("Вопрос 2. ") + caption("Label1"));
    // The description follows the current question, and it is still question 2 after that question
    // has been answered.
    EXPECT_EQ(description("Text1"), Wide("Вопрос 2. ") + caption("Label1"));

    Answer(true);
    EXPECT_EQ(reader().readOutCount(), 3u);
    EXPECT_EQ(lastReadOut(), Wide("Правильно. Ошибок: 1"));
    EXPECT_EQ(description("Text1"), Wide("Вопрос 2. ") + caption("Label1"));
}

// Each refusal shows a message box that MessageBoxWatcher counts. Refusals must add no read-out
// and must leave the answer box's description as it was.
TEST_P(ScreenReaderTest, RefusalReadsNothingOut) {
    {
        MessageBoxWatcher watcher;
        Click(control("Command4"));  // before the start
        watcher.Stop();
        ASSERT_EQ(watcher.seen, 1);
    }
    EXPECT_EQ(reader().readOutCount(), 0u);
    Click(control("Command1"));
    const std::wstring question = description("Text1");
    {
        MessageBoxWatcher watcher;
        Click(control("Command4"));  // unchecked
        Click(control("Command2"));  // empty
        watcher.Stop();
        ASSERT_EQ(watcher.seen, 2);
    }
    EXPECT_EQ(reader().readOutCount(), 0u);
    EXPECT_EQ(description("Text1"), question);
}

// The answer is wrong only at question 3, so 4 of 5 are right. Command4 moves on after questions 1
// to 4 only. The first Command3 shows the grade without ending the program, and the second ends it
// without another read-out.
TEST_P(ScreenReaderTest, ExitAfterFiveQuestionsReadsOutTheGrade) {
    Click(control("Command1"));
    for (int n = 1; n <= 5; ++n) {
        ASSERT_EQ(caption("Label6"), std::to_wstring(n));
        Answer(n != 3);
        if (n < 5) Click(control("Command4"));
    }
    Click(control("Command3"));
    ASSERT_FALSE(program_->ended());
    EXPECT_EQ(caption("Label1"), Wide("Ваша оценка: 4"));  // 4 of 5 right
    EXPECT_EQ(lastReadOut(), Wide("Ваша оценка: 4"));
    // The result screen has no question.
    EXPECT_EQ(description("Text1"), L"");
    const std::size_t count = reader().readOutCount();
    Click(control("Command3"));
    EXPECT_TRUE(Pump([this] { return program_->ended(); }));
    EXPECT_EQ(reader().readOutCount(), count);
}

TEST_P(ScreenReaderTest, ClockReadsNothingOut) {
    Click(control("Command1"));
    // The test waits for at least three elapsed seconds, then checks that Label13 shows the form's
    // ElapsedSeconds and that the clock never reads anything out.
    form().setClockInterval(5);
    ASSERT_TRUE(Pump([this] { return form().state().ElapsedSeconds >= 3; }));
    EXPECT_EQ(caption("Label13"), std::to_wstring(form().state().ElapsedSeconds));
    EXPECT_EQ(reader().readOutCount(), 0u);
}

TEST_P(ScreenReaderTest, RulesAndScratchpadAreDescribedAndNamed) {
    Click(control("Command5"));
    Click(control("Command6"));
    ASSERT_NE(program_->rulesWindow(), nullptr);
    ASSERT_NE(program_->scratchpadWindow(), nullptr);
    // rfind(prefix, 0) == 0 tests for a prefix, and the failure message shows the first 60
    // characters of what was found.
    const std::wstring rules = Wide(reader().description(program_->rulesWindow()->hwnd()).c_str());
    EXPECT_EQ(rules.rfind(Wide("Четыре примера перевода чисел. Первый: из десятичной"), 0), 0u)
        << rules.substr(0, 60);
    EXPECT_NE(rules.find(Wide("равно 2C в шестнадцатеричной")), std::wstring::npos);
    EXPECT_EQ(Wide(reader().name(program_->scratchpadWindow()->textBox()).c_str()),
              Wide("Черновик"));
}

INSTANTIATE_TEST_SUITE_P(Readers, ScreenReaderTest,
                         ::testing::Values(ReaderRow{"NoScreenReader", false},
                                           ReaderRow{"ScreenReaderRunning", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The system's side, recorded: the services the program is given instead of oleacc's and UI
// Automation's. It keeps the annotations each window has now and every notification raised.
class RecordingSystem final : public IAccPropServices {
public:
    // current_ points at the live instance so the static callbacks, which are plain function
    // pointers in Services, can reach it. This works with only one instance alive at a time.
    RecordingSystem() { current_ = this; }
    ~RecordingSystem() { current_ = nullptr; }
    RecordingSystem(const RecordingSystem&) = delete;
    RecordingSystem& operator=(const RecordingSystem&) = delete;

    ScreenReader::Services services() {
        // The program receives this object as its IAccPropServices, plus hooks for hosting
        // providers, raising notifications and allocating and freeing strings.
        return {this, &HostProvider, &RaiseNotification, &AllocString, &FreeString};
    }

    // The window's annotation ("name" or "description"), or empty.
    std::wstring annotation(HWND window, const wchar_t* property) const {
        const auto found = annotations_.find({window, property});
        return found == annotations_.end() ? std::wstring() : found->second;
    }
    // The last notification raised on the window, as "Kind, Processing: text (activity)".
    std::wstring lastNotification(HWND window) const {
        // Searches backwards so that the most recent notification on the window wins; returns an
        // empty string if the window never had one.
        for (auto n = notifications_.rbegin(); n != notifications_.rend(); ++n)
            if (n->first == window) return n->second;
        return {};
    }
    // Everything the system was told, one line each.
    std::wstring everything() const {
        std::wstring all;
        // Annotations come out in map order, that is by window and then by property name, each
        // line without its window, followed by the notifications in the order they were raised.
        for (const auto& [key, text] : annotations_) all += key.second + L": " + text + L"\n";
        for (const auto& n : notifications_) all += n.second + L"\n";
        return all;
    }

    // The count starts at 1 for the test's own hold. Release never deletes the object, because it
    // lives inside the fixture; TearDown expects the count back at 1, meaning every AddRef was
    // matched by a Release.
    ULONG references = 1;        // the test's own
    int providersAlive = 0;      // UI Automation providers not yet released
    std::set<wchar_t*> strings;  // strings allocated and not yet freed

    // Following COM rules, a successful query adds a reference, which the program then has to
    // release.
    HRESULT WINAPI QueryInterface(REFIID type, void** object) override {
        *object = nullptr;
        if (!IsEqualIID(type, IID_IUnknown) && !IsEqualIID(type, IID_IAccPropServices))
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG WINAPI AddRef() override { return ++references; }
    ULONG WINAPI Release() override { return --references; }

    HRESULT WINAPI SetHwndPropStr(HWND window, DWORD object, DWORD child, MSAAPROPID property,
                                  LPCWSTR text) override {
        // Only annotations on the window's own client object are accepted. Any other object or
        // child gets E_INVALIDARG, so the annotation is never recorded.
        if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF)
            return E_INVALIDARG;
        // The key is the window plus the property name, so a later call replaces the earlier text.
        // All unknown property IDs share the key "another property".
        annotations_[{window, Property(property)}] = text;
        return S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND window, DWORD object, DWORD child,
                                  const MSAAPROPID* properties, int count) override {
        if (object != static_cast<DWORD>(OBJID_CLIENT) || child != CHILDID_SELF)
            return E_INVALIDARG;
        // Erasing a key that is not present does nothing, so clearing a property that was never
        // set still succeeds.
        for (int i = 0; i < count; ++i) annotations_.erase({window, Property(properties[i])});
        return S_OK;
    }
    // Not used by the program.
    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndProp(HWND, DWORD, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
        return E_NOTIMPL;
    }

private:
    // A window's UI Automation provider.
    struct Provider final : IUnknown {
        // Each provider counts itself in providersAlive on creation, and Release takes it back off
        // when its own count reaches zero; TearDown expects zero.
        explicit Provider(HWND w) : window(w) { ++current_->providersAlive; }
        // No interface is offered, so the program can only hold the provider and pass it back to
        // RaiseNotification.
        HRESULT WINAPI QueryInterface(REFIID, void** object) override {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        ULONG WINAPI AddRef() override { return ++references; }
        ULONG WINAPI Release() override {
            if (--references > 0) return references;
            --current_->providersAlive;
            delete this;
            return 0;
        }
        HWND window;
        ULONG references = 1;
    };

    static std::wstring Property(const MSAAPROPID& property) {
        if (IsEqualGUID(property, PROPID_ACC_NAME)) return L"name";
        if (IsEqualGUID(property, PROPID_ACC_DESCRIPTION)) return L"description";
        return L"another property";
    }
    // The new provider starts with one reference, which belongs to the caller and must be
    // released.
    static HRESULT WINAPI HostProvider(HWND window, IUnknown** provider) {
        *provider = new Provider(window);
        return S_OK;
    }
    // Windows' values of NotificationKind and NotificationProcessing.
    static HRESULT WINAPI RaiseNotification(IUnknown* provider, int kind, int processing,
                                            wchar_t* text, wchar_t* activity) {
        static const wchar_t* const kinds[] = {L"ItemAdded", L"ItemRemoved", L"ActionCompleted",
                                               L"ActionAborted", L"Other"};
        static const wchar_t* const processings[] = {L"ImportantAll", L"ImportantMostRecent",
                                                     L"All", L"MostRecent",
                                                     L"CurrentThenMostRecent"};
        // text and activity must both be strings from AllocString that have not been freed yet.
        // Otherwise the call returns E_INVALIDARG and nothing is recorded.
        const auto strings = current_->strings;
        if (provider == nullptr || !strings.contains(text) || !strings.contains(activity))
            return E_INVALIDARG;
        // Turns a value into its name when it is in range, otherwise into its digits: kind 2 gives
        // "ActionCompleted", processing 1 gives "ImportantMostRecent", and kind 7 gives "7".
        const auto name = [](const auto& names, int value) {
            return value >= 0 && value < static_cast<int>(std::size(names))
                       ? std::wstring(names[value])
                       : std::to_wstring(value);
        };
        // The cast relies on the provider having come from HostProvider. The notification is kept
        // against that provider's window.
        current_->notifications_.emplace_back(static_cast<Provider*>(provider)->window,
                                              name(kinds, kind) + L", " +
                                                  name(processings, processing) + L": " + text +
                                                  L" (" + activity + L")");
        return S_OK;
    }
    // The copy is remembered so that RaiseNotification can check it and TearDown can see that
    // every string was freed.
    static wchar_t* WINAPI AllocString(const wchar_t* text) {
        wchar_t* copy = _wcsdup(text);
        current_->strings.insert(copy);
        return copy;
    }
    static void WINAPI FreeString(wchar_t* text) {
        current_->strings.erase(text);
        free(text);
    }

    static inline RecordingSystem* current_ = nullptr;
    // Current annotations, keyed by window and property name ("name", "description" or "another
    // property").
    std::map<std::pair<HWND, std::wstring>, std::wstring> annotations_;
    // Every notification in the order raised, paired with its provider's window and formatted by
    // RaiseNotification.
    std::vector<std::pair<HWND, std::wstring>> notifications_;
};

class ScreenReaderServicesTest;

// One parameter row: act drives the program, told reads back what the recording system holds, and
// expected is compared with it.
struct ToldRow {
    const char* name;
    bool running;  // whether the system says a screen reader runs
    void (*act)(ScreenReaderServicesTest&);
    std::wstring (*told)(ScreenReaderServicesTest&);
    // UTF-8; "{Label1}" stands for that label's caption, a closing "…" for any text after.
    const char* expected;
};

void PrintTo(const ToldRow& row, std::ostream* out) {
    *out << row.name;
}

// The program with a screen reader running or not, told through recorded services: what
// reaches the system after an action.
class ScreenReaderServicesTest : public ProgramTest, public ::testing::WithParamInterface<ToldRow> {
public:
    // system_ is a member and is constructed with the fixture, so its services are stored in
    // screenReaderServices_ before ProgramTest::SetUp runs.
    void SetUp() override {
        setting_ = std::make_unique<ScreenReaderSetting>(GetParam().running);
        screenReaderServices_ = system_.services();
        ProgramTest::SetUp();
    }
    // The checks run after the program is gone, so any reference, provider or string still
    // outstanding at that point was never given back.
    void TearDown() override {
        ProgramTest::TearDown();
        setting_.reset();
        // Everything taken from the services was given back.
        EXPECT_EQ(system_.references, 1u);
        EXPECT_EQ(system_.providersAlive, 0);
        EXPECT_TRUE(system_.strings.empty());
    }

    using ProgramTest::caption;
    using ProgramTest::Click;
    using ProgramTest::control;
    using ProgramTest::main;
    Program& program() { return *program_; }
    const RecordingSystem& system() const { return system_; }
    void AnswerWrong() {
        Click(control("Text1"));
        Type(L"Z");
        Click(control("Command2"));
    }

private:
    RecordingSystem system_;
    std::unique_ptr<ScreenReaderSetting> setting_;
};

// Example: "Вопрос 1. {Label1}" has its first {Label1} replaced by Label1's current caption. A
// trailing "…" is a single UTF-16 unit, so pop_back removes exactly that character and only a
// prefix of that length is compared.
TEST_P(ScreenReaderServicesTest, WhatTheSystemIsTold) {
    GetParam().act(*this);
    const std::wstring told = GetParam().told(*this);
    std::wstring expected = Wide(GetParam().expected);
    const std::wstring label1 = L"{Label1}";
    if (const auto at = expected.find(label1); at != std::wstring::npos)
        expected.replace(at, label1.size(), caption("Label1"));
    if (expected.ends_with(L"…")) {
        expected.pop_back();
        EXPECT_EQ(told.substr(0, expected.size()), expected) << told.substr(0, 80);
    } else {
        EXPECT_EQ(told, expected);
    }
}

// Every row except the last runs with a screen reader; in the last, nothing at all may reach the
// system, so everything() must be empty.
INSTANTIATE_TEST_SUITE_P(
    Told, ScreenReaderServicesTest,
    ::testing::Values(
        ToldRow{"AnswerBoxName", true, [](ScreenReaderServicesTest&) {},
                [](ScreenReaderServicesTest& t) {
                    return t.system().annotation(t.control("Text1"), L"name");
                },
                "Поле ответа"},
        ToldRow{"NoQuestionBeforeStart", true, [](ScreenReaderServicesTest&) {},
                [](ScreenReaderServicesTest& t) {
                    return t.system().annotation(t.control("Text1"), L"description");
                },
                ""},
        ToldRow{"QuestionAfterStart", true,
                [](ScreenReaderServicesTest& t) { t.Click(t.control("Command1")); },
                [](ScreenReaderServicesTest& t) {
                    return t.system().annotation(t.control("Text1"), L"description");
                },
                "Вопрос 1. {Label1}"},
        ToldRow{"RulesDescription", true,
                [](ScreenReaderServicesTest& t) { t.Click(t.control("Command5")); },
                [](ScreenReaderServicesTest& t) {
                    const RulesWindow* rules = t.program().rulesWindow();
                    return rules == nullptr ? L"(no rules window)"
                                            : t.system().annotation(rules->hwnd(), L"description");
                },
                "Четыре примера перевода чисел. Первый: из десятичной…"},
        ToldRow{"ScratchpadName", true,
                [](ScreenReaderServicesTest& t) { t.Click(t.control("Command6")); },
                [](ScreenReaderServicesTest& t) {
                    const ScratchpadWindow* pad = t.program().scratchpadWindow();
                    return pad == nullptr ? L"(no scratchpad)"
                                          : t.system().annotation(pad->textBox(), L"name");
                },
                "Черновик"},
        ToldRow{"VerdictNotification", true,
                [](ScreenReaderServicesTest& t) {
                    t.Click(t.control("Command1"));
                    t.AnswerWrong();
                },
                [](ScreenReaderServicesTest& t) { return t.system().lastNotification(t.main()); },
                "ActionCompleted, ImportantMostRecent: Ошибка. Ошибок: 1 (Limaris.Action)"},
        ToldRow{"NothingWithoutAScreenReader", false,
                [](ScreenReaderServicesTest& t) {
                    t.Click(t.control("Command1"));
                    t.AnswerWrong();
                    t.Click(t.control("Command5"));
                },
                [](ScreenReaderServicesTest& t) { return t.system().everything(); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenReaderStartTest : ProgramTest {
    // As a member, the setting is made when the fixture is constructed, which is before SetUp
    // starts the program.
    ScreenReaderSetting setting_{FALSE};  // set before the program starts
};

TEST_F(ScreenReaderStartTest, ServicesLoadWhenAScreenReaderStarts) {
    Click(control("Command1"));
    Click(control("Command5"));
    EXPECT_FALSE(program_->screenReader().servicesLoaded());
    ScreenReaderSetting::Set(TRUE);
    // SendMessageW returns only after the main window has handled the change, so servicesLoaded
    // can be checked right away.
    SendMessageW(main(), WM_SETTINGCHANGE, SPI_SETSCREENREADER, 0);
    EXPECT_TRUE(program_->screenReader().servicesLoaded());
}

}  // namespace
}  // namespace limaris::win32::testing
