/*
 * Checks the static window descriptions. Every ControlId the engine uses must name a control of
 * MainWindow, names and tab places must be unique within each window, and each control must lie
 * within its window's client area. FocusOrder must give the expected tab chains, labels must take
 * no focus and lie below the other controls, and labelFor must point to another control of the
 * same window.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Forms.h"
#include "MainView.h"

namespace {

using namespace limaris::forms;

// The three windows that the per-window checks loop over.
const Window* const Windows[] = {&MainWindow, &RulesWindow, &ScratchpadWindow};

TEST(Forms, EveryControlTheEngineAddressesIsInTheMainWindow) {
    // Walks every ControlId value from 0 up to Label13, so the enum must be dense up to Label13.
    for (int id = 0; id <= static_cast<int>(limaris::ControlId::Label13); ++id) {
        const char* name = limaris::ControlName(static_cast<limaris::ControlId>(id));
        EXPECT_NE(FindControl(MainWindow, name), nullptr) << name;
    }
    // The timer is not looked up as a control, and Label15 lies beyond the ids the engine
    // addresses.
    EXPECT_EQ(FindControl(MainWindow, "Timer1"), nullptr) << "the timer is no control";
    EXPECT_EQ(FindControl(MainWindow, "Label15"), nullptr);
}

TEST(Forms, NamesAndTabPlacesAreUniqueInEachWindow) {
    for (const Window* window : Windows) {
        std::set<std::string_view> names;
        std::set<int> tabs;
        for (const Control& control : window->controls) {
            EXPECT_TRUE(names.insert(control.name).second) << window->name << " " << control.name;
            EXPECT_TRUE(tabs.insert(control.tab).second) << window->name << " " << control.name;
        }
    }
}

TEST(Forms, EveryControlLiesInsideItsWindow) {
    for (const Window* window : Windows) {
        for (const Control& control : window->controls) {
            const Rect& place = control.place;
            EXPECT_GE(place.left, 0) << control.name;
            EXPECT_GE(place.top, 0) << control.name;
            EXPECT_GT(place.width, 0) << control.name;
            EXPECT_GT(place.height, 0) << control.name;
            // The right and bottom edges may touch the client edge, hence less-or-equal.
            EXPECT_LE(place.left + place.width, window->client.width) << control.name;
            EXPECT_LE(place.top + place.height, window->client.height) << control.name;
        }
    }
}

TEST(Forms, FocusGoesThroughButtonsAndBoxesInTabOrder) {
    std::vector<std::string_view> names;
    // The main window's chain skips every label. The scratchpad offers only its box, and the rules
    // window has nothing that takes focus.
    for (const Control* control : FocusOrder(MainWindow)) names.push_back(control->name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"Command1", "Command2", "Command3", "Command4",
                                                    "Text1", "Command5", "Command6"}));

    ASSERT_EQ(FocusOrder(ScratchpadWindow).size(), 1u);
    EXPECT_EQ(FocusOrder(ScratchpadWindow).front()->name, "Text1");
    EXPECT_TRUE(FocusOrder(RulesWindow).empty());
}

TEST(Forms, LabelsTakeNoFocusAndLieBelowEverythingElse) {
    for (const Control& control : MainWindow.controls) {
        const bool label = control.kind == ControlKind::Label;
        // In the main window, a control takes focus and lies above the labels exactly when it is
        // not a label.
        EXPECT_EQ(control.takesFocus(), !label) << control.name;
        EXPECT_EQ(control.liesAboveLabels(), !label) << control.name;
    }
}

}  // namespace

namespace {

TEST(Forms, ALabelNamesAControlOfItsOwnWindow) {
    for (const Window* window : Windows) {
        for (const Control& control : window->controls) {
            // Controls with an empty labelFor are skipped. The others must be labels naming a
            // different control of the same window.
            if (control.labelFor.empty()) continue;
            EXPECT_EQ(control.kind, ControlKind::Label) << control.name;
            EXPECT_NE(FindControl(*window, control.labelFor), nullptr) << control.name;
            EXPECT_NE(control.labelFor, control.name);
        }
    }
}

}  // namespace
