// The scale arithmetic with no window: marker distance, rounding to a tenth, metres of a pixel
// length and the measurement item's template.
#include "cabling/measurement_scale.h"
#include "common/number_text.h"

#include <gtest/gtest.h>

// Checks the scale arithmetic behind plan measurements by calling the free functions directly with
// fixed inputs. The values form a chain: markers give a whole pixel distance, that distance and
// the entered metres give the scale, scaled lengths are rounded to tenths, and the finished
// measurement fills a text template. A distance of 0 or -1 from the first step means there is no
// scale, and the later steps must then return an empty optional. The tests share no state, so
// their order does not matter.
TEST(MarkerDistance, WholePixelsRoundedDownFromTheFirstTwoMarkers) {
    struct Case {
        const char* name;
        QVector<QPoint> markers;
        int expected;
    };
    const Case cases[] = {
        {"no marker", {}, -1},
        {"all at the origin counts as none", {QPoint(0, 0), QPoint(0, 0)}, -1},
        {"a single marker", {QPoint(40, 50)}, 0},
        {"both on one point", {QPoint(10, 10), QPoint(10, 10)}, 0},
        {"16.97 pixels", {QPoint(0, 0), QPoint(12, 12)}, 16},
        {"17.0 pixels", {QPoint(3, 4), QPoint(3, 21)}, 17},
        {"one marker at the origin", {QPoint(0, 0), QPoint(30, 40)}, 50},
        {"the third is ignored", {QPoint(0, 0), QPoint(100, 0), QPoint(900, 0)}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markerDistance(c.markers), c.expected) << c.markers.size();
    }
}

TEST(RoundMetres, TiesGoToTheEvenTenth) {
    EXPECT_DOUBLE_EQ(roundMetres(0.25), 0.2);
    EXPECT_DOUBLE_EQ(roundMetres(0.75), 0.8);
    EXPECT_DOUBLE_EQ(roundMetres(0.35), 0.4); // 3.5 tenths, to the even 4
    EXPECT_DOUBLE_EQ(roundMetres(1.04), 1.0);
    EXPECT_DOUBLE_EQ(roundMetres(-0.26), -0.3);
    // The stored value is tenths times 0.1; its text is still the short form.
    EXPECT_EQ(FloatToStr(roundMetres(0.3)), "0.3");
    // In doubles, 3 times 0.1 is 0.30000000000000004, so the text conversion has to shorten it to
    // keep stray digits off the plan.
    EXPECT_EQ(FloatToStr(0.30000000000000004), "0.3");
}

// Metres are pixels times the entered distance over the marker distance, then rounded: 50 * 2.5 /
// 17 is 7.35, stored as 7.4.
TEST(StoredMetres, ScaleOfTheMarkedDistance) {
    EXPECT_EQ(FloatToStr(*storedMetres(25, 1, 100)), "0.2");
    EXPECT_EQ(FloatToStr(*storedMetres(75, 1, 100)), "0.8");
    EXPECT_EQ(FloatToStr(*storedMetres(100, 1, 100)), "1");
    EXPECT_DOUBLE_EQ(*storedMetres(500, 0, 100), 0.0); // no distance entered yet
    EXPECT_DOUBLE_EQ(*storedMetres(50, 2.5, 17), 7.4);
}

// The divisors 0 and -1 are the values markerDistance gives for coinciding and for missing
// markers, so its result can be passed on unchecked.
TEST(StoredMetres, NoScaleGivesNoValueInsteadOfInfinity) {
    EXPECT_FALSE(storedMetres(25, 1, 0).has_value());
    EXPECT_FALSE(storedMetres(25, 1, -1).has_value());
    EXPECT_FALSE(measureBetween(QPoint(0, 0), QPoint(30, 40), 1, 0).has_value());
}

TEST(MeasureBetween, WidthLengthDiagonalAndAreaFromTheRoundedSides) {
    const auto m = measureBetween(QPoint(0, 0), QPoint(30, 40), 1, 100);
    // Stops the test here on an empty result, because the lines below dereference it.
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(FloatToStr(m->width), "0.3");
    EXPECT_EQ(FloatToStr(m->length), "0.4");
    EXPECT_EQ(FloatToStr(m->diagonal), "0.5");
    EXPECT_EQ(FloatToStr(m->area), "0.1"); // 0.12 rounded
    // Reversed ends give the same extents.
    const auto r = measureBetween(QPoint(30, 40), QPoint(0, 0), 1, 100);
    EXPECT_DOUBLE_EQ(r->width, m->width);
    EXPECT_DOUBLE_EQ(r->length, m->length);
    // An entered distance of 0 with a valid marker distance still yields a measurement, all zeros,
    // unlike a marker distance of 0.
    const auto zero = measureBetween(QPoint(0, 0), QPoint(30, 40), 0, 100);
    EXPECT_EQ(fillMeasurementTemplate("W.W L.L D.D A.A", *zero), "0 0 0 0");
}

// Placeholders match in either case, even mixed as in "l.L", and repeat freely. The "x" and "m2"
// around them stay as typed.
TEST(FillMeasurementTemplate, EveryPlaceholderInAnyCase) {
    PlanMeasurement m;
    m.width = 0.3;
    m.length = 0.4;
    m.diagonal = 0.5;
    m.area = 0.1;
    const struct {
        const char* name;
        const char* templ;
        const char* expected;
    } cases[] = {
        {"every placeholder", "W.W x L.L m, D.D diag, A.A m2", "0.3 x 0.4 m, 0.5 diag, 0.1 m2"},
        {"one placeholder twice", "W.W / W.W", "0.3 / 0.3"},
        {"lower-case placeholders", "w.w l.L d.d a.A", "0.3 0.4 0.5 0.1"},
        {"no placeholder", "Room 4", "Room 4"},
        {"empty template", "", ""},
        {"the point is part of the placeholder", "WxW", "WxW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fillMeasurementTemplate(c.templ, m), c.expected) << c.templ;
    }
}

TEST(MarkerWarnings, TextsWithTheirLines) {
    EXPECT_EQ(markerSetUpWarning().split('\n'),
              QStringList({"Please set up Measurement Markers for this plan ...", "",
                           "1 See CABLE CALCULATIONS in the Components Suite",
                           "2 Place and move Measurement Markers to indicate a known distance",
                           "3 Enter that distance into the Plan Details window"}));
    EXPECT_EQ(markerPositionWarning(false).split('\n').size(), 4);
    // Passing true ends the text with a blank line and the request to close the other window;
    // passing false leaves four lines without it.
    EXPECT_TRUE(markerPositionWarning(true).endsWith(
        "Plan Details window\n\nClose the Line Configuration window first"));
    EXPECT_FALSE(markerPositionWarning(false).contains("Close"));
}
