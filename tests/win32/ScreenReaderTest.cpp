#include <memory>
#include <string>

#include "Win32TestSupport.h"

namespace limaris::win32::testing {
namespace {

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
    explicit ScreenReaderSetting(BOOL running) {
        SystemParametersInfoW(SPI_GETSCREENREADER, 0, &before_, 0);
        Set(running);
    }
    ~ScreenReaderSetting() { Set(before_); }
    ScreenReaderSetting(const ScreenReaderSetting&) = delete;
    ScreenReaderSetting& operator=(const ScreenReaderSetting&) = delete;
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
    void SetUp() override {
        setting_ = std::make_unique<ScreenReaderSetting>(GetParam().running);
        ProgramTest::SetUp();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        setting_.reset();
    }

    ScreenReader& reader() { return program_->screenReader(); }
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
    EXPECT_EQ(ScreenReader::Running(), GetParam().running);
    EXPECT_EQ(Wide(reader().name(control("Text1")).c_str()), Wide("Поле ответа"));
    EXPECT_EQ(description("Text1"), L"");

    Click(control("Command1"));
    ASSERT_EQ(GetFocus(), control("Text1"));
    EXPECT_EQ(description("Text1"), Wide("Вопрос 1. ") + caption("Label1"));
    // Said with the focus in the box, so not read out as well.
    EXPECT_EQ(reader().readOutCount(), 0u);
    EXPECT_EQ(reader().servicesLoaded(), GetParam().running);
}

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
    EXPECT_EQ(description("Text1"), Wide("Вопрос 2. ") + caption("Label1"));

    Answer(true);
    EXPECT_EQ(reader().readOutCount(), 3u);
    EXPECT_EQ(lastReadOut(), Wide("Правильно. Ошибок: 1"));
    EXPECT_EQ(description("Text1"), Wide("Вопрос 2. ") + caption("Label1"));
}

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

struct ScreenReaderStartTest : ProgramTest {
    ScreenReaderSetting setting_{FALSE};  // set before the program starts
};

TEST_F(ScreenReaderStartTest, ServicesLoadWhenAScreenReaderStarts) {
    Click(control("Command1"));
    Click(control("Command5"));
    EXPECT_FALSE(program_->screenReader().servicesLoaded());
    ScreenReaderSetting::Set(TRUE);
    SendMessageW(main(), WM_SETTINGCHANGE, SPI_SETSCREENREADER, 0);
    EXPECT_TRUE(program_->screenReader().servicesLoaded());
}

}  // namespace
}  // namespace limaris::win32::testing
