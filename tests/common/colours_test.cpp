/*
 * Checks the conversion between colours stored as integers and QColor. Plain colours are converted
 * both ways and must come back unchanged, while system colours are looked up in the application's
 * palette. isSystemColor() tells the two kinds apart, and each table checks it before the
 * conversion.
 */
#include "common/colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(Colours, StoredValuesAreBgrIntegers) {
    struct Case {
        const char* name;
        qint64 stored;
        QColor color;
    };
    // Red sits in the lowest byte: 0x00563412 gives red 0x12, green 0x34 and blue 0x56.
    const Case cases[] = {
        {"black", StoredColor::Black, QColor(0, 0, 0)},
        {"white", StoredColor::White, QColor(255, 255, 255)},
        {"red", StoredColor::Red, QColor(255, 0, 0)},
        {"green", StoredColor::Green, QColor(0, 128, 0)},
        {"blue", StoredColor::Blue, QColor(0, 0, 255)},
        {"yellow", StoredColor::Yellow, QColor(255, 255, 0)},
        {"bytes in blue-green-red order", 0x00563412, QColor(0x12, 0x34, 0x56)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(isSystemColor(c.stored));
        EXPECT_EQ(colorFromStored(c.stored), c.color) << c.stored;
        EXPECT_EQ(storedFromColor(c.color), c.stored) << c.stored;
    }
    // A QColor made from HSV keeps that form internally, so the conversion must ask for its RGB
    // parts; hue 0 at full saturation and value is pure red.
    EXPECT_EQ(storedFromColor(QColor::fromHsv(0, 255, 255)), StoredColor::Red);
}

TEST(Colours, SystemColoursFollowThePalette) {
    const QPalette palette = QGuiApplication::palette();
    struct Case {
        const char* name;
        qint64 stored;
        QPalette::ColorRole role;
    };
    // The same system colour can arrive as two different qint64 values: -16777201 + 4294967296 =
    // 4278190095, which is 0xFF00000F. Both forms must be recognised.
    const Case cases[] = {
        {"button face", StoredColor::BtnFace, QPalette::Button},
        {"window", StoredColor::Window, QPalette::Base},
        {"window text", StoredColor::WindowText, QPalette::Text},
        {"highlight", 0xFF00000D, QPalette::Highlight},
        {"button text", 0xFF000012, QPalette::ButtonText},
        {"button face as a signed number", -16777201,
         QPalette::Button}, // button face written as a signed 32-bit number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(isSystemColor(c.stored)) << c.stored;
        EXPECT_EQ(colorFromStored(c.stored), palette.color(QPalette::Active, c.role)) << c.stored;
    }
}

} // namespace
