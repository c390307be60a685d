/*
 * Table tests for the unit conversions, with one row per case and names used in the output. Twips
 * convert at 1440 per inch, so 15 twips are one pixel at 96 dpi; points convert at 72 per inch.
 * The rows pin down the rounding: 7 twips (0.47 px) give 0 and 8 (0.53 px) give 1, negatives
 * mirror positives, and 7470 twips at 120 dpi (622.5) give 622.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "Units.h"

namespace {

using limaris::forms::PointsToPixels;
using limaris::forms::TwipsToPixels;

struct TwipsRow {
    const char* name;
    int twips, dpi, pixels;
};

// Prints a row by its name in gtest messages.
void PrintTo(const TwipsRow& row, std::ostream* out) {
    *out << row.name;
}

class TwipsToPixelsTest : public testing::TestWithParam<TwipsRow> {};

TEST_P(TwipsToPixelsTest, RoundsToTheNearestPixel) {
    const TwipsRow& row = GetParam();
    EXPECT_EQ(TwipsToPixels(row.twips, row.dpi), row.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Units, TwipsToPixelsTest,
    testing::Values(TwipsRow{"Zero", 0, 96, 0}, TwipsRow{"JustBelowHalf", 7, 96, 0},
                    TwipsRow{"JustAboveHalf", 8, 96, 1}, TwipsRow{"OnePixel", 15, 96, 1},
                    TwipsRow{"MainWindowWidth", 7470, 96, 498},
                    TwipsRow{"MainWindowHeight", 5520, 96, 368},
                    TwipsRow{"ScreenLeftOfTheMainWindow", 3990, 96, 266},
                    TwipsRow{"FarOutsideTheWindow", 14000, 96, 933},
                    TwipsRow{"NegativeMirrorsPositive", -8, 96, -1},
                    TwipsRow{"NegativeJustBelowHalf", -7, 96, 0},
                    TwipsRow{"HalfRoundsDownAt125Percent", 7470, 120, 622},
                    TwipsRow{"At150Percent", 7470, 144, 747},
                    TwipsRow{"At200Percent", 7470, 192, 996},
                    TwipsRow{"OneTwipAt200Percent", 8, 192, 1},
                    TwipsRow{"LargeWithoutOverflow", 2'000'000'000, 192, 266'666'667}),
    [](const testing::TestParamInfo<TwipsRow>& info) { return info.param.name; });

struct PointsRow {
    const char* name;
    double points;
    int dpi, pixels;
};

// Prints a row by its name in gtest messages.
void PrintTo(const PointsRow& row, std::ostream* out) {
    *out << row.name;
}

class PointsToPixelsTest : public testing::TestWithParam<PointsRow> {};

TEST_P(PointsToPixelsTest, RoundsToTheNearestPixel) {
    const PointsRow& row = GetParam();
    EXPECT_EQ(PointsToPixels(row.points, row.dpi), row.pixels);
}

// Each row is points × dpi / 72: 8.25 at 120 dpi is 13.75 and gives 14. 20.25 at 144 dpi is
// exactly 40.5 and gives 41, so here the half goes up.
INSTANTIATE_TEST_SUITE_P(
    Units, PointsToPixelsTest,
    testing::Values(PointsRow{"Small", 8.25, 96, 11}, PointsRow{"Nine", 9, 96, 12},
                    PointsRow{"Legend", 9.75, 96, 13}, PointsRow{"Notice", 11.25, 96, 15},
                    PointsRow{"Twelve", 12, 96, 16}, PointsRow{"Colon", 14.25, 96, 19},
                    PointsRow{"Prompt", 15.75, 96, 21}, PointsRow{"Answer", 20.25, 96, 27},
                    PointsRow{"TwelveAt125Percent", 12, 120, 20},
                    PointsRow{"SmallAt125Percent", 8.25, 120, 14},
                    PointsRow{"AnswerAt150Percent", 20.25, 144, 41},
                    PointsRow{"TwelveAt200Percent", 12, 192, 32}),
    [](const testing::TestParamInfo<PointsRow>& info) { return info.param.name; });

}  // namespace
