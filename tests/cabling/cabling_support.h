// Support for the cabling tests: line-end rows for a plan, a fixed text measure, and pixel probes
// on rendered images.
#pragma once

#include "cabling/line_renderer.h"
#include "platform/table/virtual_table.h"
#include "support/project_data_fixture.h"

#include <QImage>
#include <gtest/gtest.h>
#include <optional>

// A sized measure: 8 pixels per character, lines 16 pixels high, whatever the font.
class FixedTextMeasure final : public TextMeasure {
public:
    int textWidth(const QFont&, const QString& text) const override { return 8 * text.size(); }
    int textHeight(const QFont&) const override { return lineHeight; }
    int lineHeight = 16;
};

// One line for a vtPlacedLines table: both ends share pen and kind unless a test changes them.
struct TestLine {
    int plan = 1;
    int firstTag = 1000000;
    QPoint a; // drawing points (the rows hold them less 8)
    QPoint b;
    int kind = 2;
    int width = 1;
    int colour = 0; // stored colour
    int style = 0;
    QString text;      // second end's Text
    QString firstText; // first end's Text (a measurement's template)
    QString memo;
    QString fontName = "Arial";
    int fontSize = 10;
    QString linkA;
    QString linkB;
    QString cablePath;
};

void appendLineEnd(VirtualTable& table, const TestLine& line, bool first);
void appendLine(VirtualTable& table, const TestLine& line);
// A placed component's row at a point of a plan, named "Comp" and its tag as placing names it;
// without a description the row's stays null.
void appendPlacedComponent(VirtualTable& table, int plan, int tag, int type, QPoint at,
                           const std::optional<QString>& description = std::nullopt);
// By code: the main window's plan page "Ground Floor", 800 x 600 without a picture, built from
// its row as opening a project builds it; the page of the plan number in pcPlans->Tag.
void addGroundFloorPage();

// White image of the given size.
QImage whiteImage(int width, int height);
// Pixels of exactly the colour inside rect.
int countColour(const QImage& image, const QRect& rect, QColor colour);
// Pixels of another colour inside rect.
int countOther(const QImage& image, const QRect& rect, QColor colour);
// Pixels differing from white inside rect.
int countInk(const QImage& image, const QRect& rect);
// The rows (y) of column x holding the colour.
QVector<int> rowsWithColour(const QImage& image, int x, QColor colour);
