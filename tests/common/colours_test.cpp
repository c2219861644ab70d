#include "common/colours.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(Colours, StoredValuesAreBgrIntegers) {
    struct Case {
        qint64 stored;
        QColor color;
    };
    const Case cases[] = {
        {StoredColor::Black, QColor(0, 0, 0)},  {StoredColor::White, QColor(255, 255, 255)},
        {StoredColor::Red, QColor(255, 0, 0)},  {StoredColor::Green, QColor(0, 128, 0)},
        {StoredColor::Blue, QColor(0, 0, 255)}, {StoredColor::Yellow, QColor(255, 255, 0)},
        {0x00563412, QColor(0x12, 0x34, 0x56)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(isSystemColor(c.stored));
        EXPECT_EQ(colorFromStored(c.stored), c.color) << c.stored;
        EXPECT_EQ(storedFromColor(c.color), c.stored) << c.stored;
    }
    EXPECT_EQ(storedFromColor(QColor::fromHsv(0, 255, 255)), StoredColor::Red);
}

TEST(Colours, SystemColoursFollowThePalette) {
    const QPalette palette = QGuiApplication::palette();
    struct Case {
        qint64 stored;
        QPalette::ColorRole role;
    };
    const Case cases[] = {
        {StoredColor::BtnFace, QPalette::Button},
        {StoredColor::Window, QPalette::Base},
        {StoredColor::WindowText, QPalette::Text},
        {0xFF00000D, QPalette::Highlight},
        {0xFF000012, QPalette::ButtonText},
        {-16777201, QPalette::Button}, // button face written as a signed 32-bit number
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isSystemColor(c.stored)) << c.stored;
        EXPECT_EQ(colorFromStored(c.stored), palette.color(QPalette::Active, c.role)) << c.stored;
    }
}

} // namespace
