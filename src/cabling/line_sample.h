// The line tool's sample: the configured item drawn between two fixed points of the line
// configuration window's top band, with the pens and strokes of the plan's own lines.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QSize>
#include <QString>
#include <QVector>

class PictureCache;

// The band's size and the sample's two end points (the centres of its end markers).
inline constexpr QSize LineSampleBand(299, 71);
inline constexpr QPoint LineSampleEndA(56, 16);
inline constexpr QPoint LineSampleEndB(202, 63);

// What the sample shows: the line tool's values (colour as stored in a line row).
struct LineSampleSettings {
    int kind = 0;
    int width = 1;
    int colour = 0;
    int style = 0;
    QString text;          // rectangle text or image file
    QString memoFirstLine; // the first line of the memo of a memo box or a label
    QString fontName = "Arial";
    int fontSize = 10;
};

// The strokes of a kind's route or outline between a and b, as the sample draws them: a
// rectangle is two strokes from a; a curve, and kinds with nothing to stroke, give none.
QVector<QPolygon> lineSampleRoute(int kind, QPoint a, QPoint b);

// The box a picture of the given size is stretched into: from a towards b, narrowed or shortened
// so the picture keeps its shape.
QRect fittedSamplePicture(QPoint a, QPoint b, QSize picture);

// The two words a memo sample shows of the memo's first line, followed by " ...".
QString memoSampleText(const QString& firstLine);

struct LineSampleResult {
    QImage band;
    QSize picture; // the image kind's picture as drawn; invalid when none was drawn
};

// Draws the sample on a band of the face colour. style is the pen style a style outside 0-4
// keeps; it takes the style drawn.
LineSampleResult drawLineSample(const LineSampleSettings& settings, Qt::PenStyle& style,
                                PictureCache& pictures);
