/*
 * Checks the clock through the engine's Tick. Each Tick adds one second to ElapsedSeconds and
 * writes the whole minutes to Label11 and the remaining seconds to Label13, with no zero padding
 * and no wrap at the hour: 3599 s reads 59 and 59, and 6000 s reads 100 and 0.
 */
#include <gtest/gtest.h>

#include "FakeMainView.h"

namespace limaris {
namespace {

using testing::Rig;

struct TickCase {
    const char* name;
    int ticks;
    const char* minutes;
    const char* seconds;
};

// Makes gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const TickCase& row, std::ostream* out) {
    *out << row.name;
}

class ClockTable : public ::testing::TestWithParam<TickCase> {};

TEST_P(ClockTable, ShowsMinutesAndSeconds) {
    const TickCase& c = GetParam();
    Rig rig;
    for (int i = 0; i < c.ticks; ++i) rig.engine.Tick();
    EXPECT_EQ(rig.state.ElapsedSeconds, c.ticks);
    EXPECT_EQ(rig.view.Caption(ControlId::Label11), c.minutes);
    EXPECT_EQ(rig.view.Caption(ControlId::Label13), c.seconds);
}

// Each instance is named after its row. NoTickYet expects empty captions because nothing has
// written them yet.
INSTANTIATE_TEST_SUITE_P(Ticks, ClockTable,
                         ::testing::Values(TickCase{"NoTickYet", 0, "", ""},
                                           TickCase{"FirstTick", 1, "0", "1"},
                                           TickCase{"SingleDigitSeconds", 7, "0", "7"},
                                           TickCase{"FiftyNine", 59, "0", "59"},
                                           TickCase{"OneMinute", 60, "1", "0"},
                                           TickCase{"SixtyOne", 61, "1", "1"},
                                           TickCase{"OneShortOfAnHour", 3599, "59", "59"},
                                           TickCase{"OneHour", 3600, "60", "0"},
                                           TickCase{"HundredMinutes", 6000, "100", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tick makes exactly two calls, minutes first.
TEST(Tick, WritesMinutesThenSecondsOnly) {
    Rig rig;
    rig.engine.Tick();
    EXPECT_EQ(rig.view.TakeCalls(), (std::vector<std::string>{"SetCaption(Label11, \"0\")",
                                                              "SetCaption(Label13, \"1\")"}));
}

// Start leaves ElapsedSeconds running: 5 ticks, a start and one more tick read 6.
TEST(Tick, StartDoesNotResetTheClock) {
    Rig rig;
    for (int i = 0; i < 5; ++i) rig.engine.Tick();
    rig.engine.Start();
    rig.engine.Tick();
    EXPECT_EQ(rig.view.Caption(ControlId::Label13), "6");
}

}  // namespace
}  // namespace limaris
