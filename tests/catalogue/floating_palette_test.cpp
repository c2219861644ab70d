// The floating palette's record in the settings and where the selector goes on the screen.
#include "catalogue/floating_palette.h"

#include <gtest/gtest.h>

// The text holds top, left, width, height, then F for floating or N for docked, then 1 or 0 for
// closing after a selection. Top comes first, while QRect takes left first, so 130,150 reads back
// as QRect(150, 130, ...).
TEST(FloatingPaletteSpecs, ComposesAndReadsBackTheSixFields) {
    struct Case {
        const char* name;
        FloatingPaletteSpecs specs;
        QString text;
    } cases[] = {
        {"floating and checked", {100, 200, 300, 600, true, true}, "100,200,300,600,F,1"},
        {"docked and unchecked", {100, 200, 300, 600, false, false}, "100,200,300,600,N,0"},
        {"the default", {}, "130,150,338,675,N,1"},
        {"left of the screen", {-8, -1600, 164, 400, true, false}, "-8,-1600,164,400,F,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(composeFloatingPaletteSpecs(c.specs), c.text);
        const FloatingPaletteSpecs back = parseFloatingPaletteSpecs(c.text);
        EXPECT_EQ(back.geometry(), c.specs.geometry());
        EXPECT_EQ(back.floating, c.specs.floating);
        EXPECT_EQ(back.closeAfterSelection, c.specs.closeAfterSelection);
    }
    EXPECT_EQ(parseFloatingPaletteSpecs(DefaultFloatingPaletteSpecs).geometry(),
              QRect(150, 130, 338, 675));
}

// Each number falls back on its own: in 10,20,0,-5 the place is kept and only the sizes, which
// must be above zero, are replaced. The two flags differ, since a missing one reads as false even
// though a default record closes after selection.
TEST(FloatingPaletteSpecs, DamagedFieldsKeepTheDefaults) {
    struct Case {
        const char* name;
        QString text;
        QRect geometry;
        bool floating, checked;
    } cases[] = {
        {"empty", "", QRect(150, 130, 338, 675), false, false},
        {"words for numbers", "top,left,w,h,F,1", QRect(150, 130, 338, 675), true, true},
        {"no width", "10,20,0,-5,N,1", QRect(20, 10, 338, 675), false, true},
        {"only a place", "10,20", QRect(20, 10, 338, 675), false, false},
        {"lower-case letter", "10,20,30,40,f,1", QRect(20, 10, 30, 40), false, true},
        {"blanks around", " 10 , 20 ,30,40, F ,1", QRect(20, 10, 30, 40), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FloatingPaletteSpecs specs = parseFloatingPaletteSpecs(c.text);
        EXPECT_EQ(specs.geometry(), c.geometry);
        EXPECT_EQ(specs.floating, c.floating);
        EXPECT_EQ(specs.closeAfterSelection, c.checked);
    }
}

// With one monitor, a left edge beyond the main window's width is reduced by that width: 1800 -
// 1600 = 200. Exactly 1600 is not beyond it and stays.
TEST(SelectorPlacement, OneMonitorPullsBackAPlaceOfASecondMonitor) {
    const QVector<QRect> one = {QRect(0, 0, 1600, 1000)};
    const QVector<QRect> two = {QRect(0, 0, 1600, 1000), QRect(1600, 0, 1920, 1080)};
    struct Case {
        const char* name;
        QRect stored;
        // Given separately from the screens, so the case at exactly 1600 can count one monitor yet
        // list two screens; with one screen, fitting it in would move it to 1300 and hide the
        // comparison being tested.
        int monitors;
        QVector<QRect> screens;
        QRect placed;
        // True only when the width was subtracted. Moving or shrinking the selector to fit a
        // screen does not set it, and with an empty screen list no fitting takes place.
        bool pulledBack;
    } cases[] = {
        {"on the screen", QRect(200, 100, 300, 600), 1, one, QRect(200, 100, 300, 600), false},
        {"second monitor, now one", QRect(1800, 100, 300, 600), 1, one, QRect(200, 100, 300, 600),
         true},
        {"at the main window's width stays", QRect(1600, 100, 300, 600), 1, two,
         QRect(1600, 100, 300, 600), false},
        {"second monitor still there", QRect(1800, 100, 300, 600), 2, two,
         QRect(1800, 100, 300, 600), false},
        // Pulled back but still beyond the screen: moved onto it, the size kept.
        {"far beyond", QRect(5000, 100, 300, 600), 1, one, QRect(1300, 100, 300, 600), true},
        {"above the screen", QRect(200, -50, 300, 600), 1, one, QRect(200, 0, 300, 600), false},
        {"taller than the screen", QRect(-400, 100, 300, 1200), 1, one, QRect(0, 0, 300, 1000),
         false},
        // The default place on a laptop's screen: moved up to keep its bottom on the screen.
        {"past the bottom",
         QRect(150, 130, 338, 675),
         1,
         {QRect(0, 0, 1366, 738)},
         QRect(150, 63, 338, 675),
         false},
        {"past the right of the second monitor", QRect(3400, 100, 300, 600), 2, two,
         QRect(3220, 100, 300, 600), false},
        {"no screens known",
         QRect(-400, -100, 300, 600),
         1,
         {},
         QRect(-400, -100, 300, 600),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Subtraction comes before fitting: 5000 becomes 3400, still outside, and then 1600 - 300
        // = 1300. On the second monitor the right edge is 3520, so 3400 becomes 3220.
        const SelectorPlace place = placeSelector(c.stored, 1600, c.monitors, c.screens);
        EXPECT_EQ(place.geometry, c.placed);
        EXPECT_EQ(place.pulledBack, c.pulledBack);
    }
}
