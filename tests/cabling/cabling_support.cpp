/*
 * Puts test rows into the plan tables, makes and measures painted images, and adds a plan page to
 * the main form. appendLine turns one TestLine into two line-end rows through appendLineEnd, which
 * shifts each point to the marker's corner with cornerOf. A test can paint such rows onto a
 * whiteImage and read the result back with the counting functions, which cut their rectangle to
 * the image first.
 */
#include "cabling_support.h"

#include "model/project_rows.h"
#include "shell/main_form.h"
#include "support/test_rows.h"

#include <limits>

namespace {

// A marker's corner 8 px up and left of its point, held at the integer limit for the tests of
// records at the limits.
int cornerOf(int centre) {
    // Compares before subtracting, since centre - 8 would overflow near the minimum. 100 gives 92,
    // and a centre less than 8 above the minimum gives the minimum.
    return centre < std::numeric_limits<int>::min() + 8 ? std::numeric_limits<int>::min()
                                                        : centre - 8;
}

} // namespace

// The ends take firstTag and firstTag + 1 and name each other in OtherEndTag, so lines in one
// table need firstTag values at least 2 apart.
void appendLineEnd(VirtualTable& t, const TestLine& line, bool first) {
    const QPoint p = first ? line.a : line.b;
    const int tag = first ? line.firstTag : line.firstTag + 1;
    LineEndRow row{.TabLocationTag = line.plan,
                   .LineTag = tag,
                   .OtherEndTag = first ? line.firstTag + 1 : line.firstTag,
                   .LocationX = cornerOf(p.x()),
                   .LocationY = cornerOf(p.y()),
                   .LineWidth = line.width,
                   .LineColour = line.colour,
                   .LineStyle = line.style,
                   .LinePath = line.kind,
                   .Text = first && !line.firstText.isEmpty() ? line.firstText : line.text,
                   .TextFontName = line.fontName,
                   .TextFontSize = line.fontSize,
                   .ComponentLink = first ? line.linkA : line.linkB,
                   .CablePathID = line.cablePath};
    if (!first)
        row.MemoText = line.memo;
    appendRow(t, row);
}

void appendLine(VirtualTable& t, const TestLine& line) {
    appendLineEnd(t, line, true);
    appendLineEnd(t, line, false);
}

// The position is stored as given, without the 8 px taken off for line ends. The name has the form
// the tests use for linkA and linkB, such as Comp1.
void appendPlacedComponent(VirtualTable& t, int plan, int tag, int type, QPoint at,
                           const std::optional<QString>& description) {
    test_rows::add(t, test_rows::Component{.TabLocationTag = plan,
                                           .ComponentTag = tag,
                                           .ComponentTypeID = type,
                                           .ComponentDescription = description,
                                           .LocationX = at.x(),
                                           .LocationY = at.y(),
                                           .Name = "Comp" + QString::number(tag)});
}

QImage whiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it has to be filled before anything is painted
    // or counted.
    image.fill(Qt::white);
    return image;
}

int countColour(const QImage& image, const QRect& rect, QColor colour) {
    // With no overlap the rectangle is empty, the loops do not run and the count is 0.
    const QRect r = rect.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y).rgb() == colour.rgb();
    return n;
}

int countOther(const QImage& image, const QRect& rect, QColor colour) {
    const QRect r = rect.intersected(image.rect());
    // Takes the area after clipping: a 10 x 10 rectangle half outside the image counts from 50
    // pixels, not 100.
    return r.width() * r.height() - countColour(image, r, colour);
}

// Compares with opaque white, so near-white pixels from smoothed edges count as ink too.
int countInk(const QImage& image, const QRect& rect) {
    const QRect r = rect.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

// x must lie within the image. The rows come back from top to bottom, and a line several pixels
// thick gives one entry per pixel row.
QVector<int> rowsWithColour(const QImage& image, int x, QColor colour) {
    QVector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y).rgb() == colour.rgb())
            rows << y;
    return rows;
}

void addGroundFloorPage() {
    fmMainForm->AddPlanTab(PlanRow{.TabSheetCaption = "Ground Floor",
                                   .ImageWidth = 800,
                                   .ImageHeight = 600,
                                   .ImageZoom = "0"},
                           QString(), true);
}
