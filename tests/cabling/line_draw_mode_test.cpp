// Line draw mode's switch texts and the line configuration window's place while drawing.
#include "cabling/line_draw_mode.h"

#include <gtest/gtest.h>

// Runs nextLineDrawMode over a table of current modes and texts. The exact capitals ON, OFF and
// TOGGLE switch, while "on" and an empty text give the current mode back. TOGGLE turns 0 into 1
// and the other tested modes into 0, so 7 gives 0, and two toggles from 0 end at 0.
TEST(NextLineDrawMode, ExactTextsSwitchOthersReapply) {
    const struct {
        const char* name;
        int current;
        const char* mode;
        int expected;
    } cases[] = {
        {"on from off", 0, "ON", 1},
        {"on when on", 1, "ON", 1},
        {"off from on", 1, "OFF", 0},
        {"off when off", 0, "OFF", 0},
        {"toggle from off", 0, "TOGGLE", 1},
        {"toggle from on", 1, "TOGGLE", 0},
        {"toggle from an unknown mode", 7, "TOGGLE", 0},
        {"lower-case on reapplies off", 0, "on", 0},
        {"lower-case on reapplies on", 1, "on", 1},
        {"empty text reapplies", 1, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextLineDrawMode(c.current, c.mode), c.expected) << c.current << c.mode;
    }
    EXPECT_EQ(nextLineDrawMode(nextLineDrawMode(0, "TOGGLE"), "TOGGLE"), 0);
}
