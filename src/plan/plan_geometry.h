// Plan arithmetic with no window: zoom texts and factors, picture sizes, grid lines and snap,
// scroll clamping, the new plan's handle positions, the plan button panel's place, and the
// bitmap operations every plan picture goes through (resampling, cropping, quarter turns).
#pragma once

#include <QImage>
#include <QRunnable>
#include <QSemaphore>
#include <QSize>
#include <QString>
#include <QVector>
#include <memory>

// The zoom factor of an ImageZoom text: "85%" (decimals allowed) is 0.85; a whole number n is
// 1.1 to the power n, multiplied out step by step ("0" is 1). A text in neither form reads as
// 100 %, so a damaged field never stops a plan from opening.
double planZoomFactor(const QString& imageZoom);
// The same factor in extended precision, for lengths rounded up (Ceil of 1000 x 1.1^2 is 1210,
// where the double product lies just above it).
long double planZoomFactorExtended(const QString& imageZoom);
// The zoom in whole percent as the plan details window shows it: the percentage as written
// (its whole part), or Floor(1.1^n x 100) for a step count.
int planZoomPercent(const QString& imageZoom);
// A picture length at zoom factor f: Trunc(length x f), the product taken in double precision.
int zoomedLength(int length, double factor);

// The lowest zoom the zoom-out button reaches: below it every item would collapse onto the
// picture's corner and the way back would divide by zero.
inline constexpr int MinimumZoomPercent = 10;
// One zoom step of 10 percentage points; zooming out stops at MinimumZoomPercent, and a zoom
// already below it is left alone.
int steppedZoomPercent(int percent, bool zoomIn);

// Grid snap of a shown position: |v div step| x step, step 1 when it is below 1.
int snapToGrid(int value, int step);
// value kept within [low, high] (high below low gives low).
int clampTo(int value, int low, int high);

// The positions of the grid lines along one side of extent pixels: offset, offset + size, ...
// while below extent. A size below 1 gives none.
QVector<int> gridLinePositions(int offset, int size, int extent);

// Mouse wheel over a plan: 20 pixels per wheel message whatever its size, towards the user
// (negative delta) down or right.
inline constexpr int PlanWheelStep = 20;
int wheelScrollDelta(int wheelDelta);
// The vertical bar scrolls when Shift is not held and the program's Shift toggle is on.
bool wheelScrollsVertically(bool shiftHeld, bool shiftToggle);

// The legend panel's width, which the new plan's frame and legend corner leave room for.
inline constexpr int LegendPanelWidth = 175;

// The frame handles and legend corner of a new plan of picture size W x H.
struct PlanHandlePositions {
    int CornerTLX = 0;
    int CornerTLY = 0;
    int CornerBRX = 0;
    int CornerBRY = 0;
    int LegendTLX = 0;
    int LegendTLY = 0;
};
PlanHandlePositions newPlanHandlePositions(int width, int height, int legendWidth,
                                           bool useWholeImage);
// The picture size of a new plan without picture on a plan area of the given client size.
QSize noPicturePlanSize(QSize planAreaClient, int legendWidth);

// Left of the plan button panel: just after the tabs of the given widths that start at
// tabsLeft, and never past rightLimit.
int planButtonsLeft(const QVector<int>& tabWidths, int tabsLeft, int rightLimit);

// The file of a plan picture named by a project file: the plan image folder followed by the
// name; a name of at most one character means no picture. An absolute path of this machine is
// used as it stands; any other name is kept inside the folder (a drive path of another machine
// or a name that climbs out with ".." is reduced to its file name).
QString planPicturePath(const QString& tabImageFolder, const QString& tabSheetImage);
// The file name part of a path: the text after its last "\", "/" or ":".
QString planPictureFileName(const QString& path);

// Bilinear resampling to w x h in single precision over the four neighbours, 24 bits per pixel;
// the source position of column x is x x (source width - 1) / w, so equal sizes still resample.
// A target size of 0 gives an empty image; a one-pixel source resamples that column or row.
// The result is in format, Format_RGB888 or Format_RGB32: the same colours either way, so a
// picture that is shown as 32 bits is made in place of a 24-bit one and its converted copy.
QImage smoothResized(const QImage& source, int width, int height,
                     QImage::Format format = QImage::Format_RGB888);
// The instructions the resample may use: by default the widest this processor has (AVX2 where
// it has them), else SSE2 alone. Every choice gives the same bits; naming one compares them.
enum class ResampleInstructions { Widest, Sse2 };
QImage smoothResized(const QImage& source, int width, int height, QImage::Format format,
                     ResampleInstructions instructions);
// A resample's result made ready while its source is still being read: the memory of a large
// picture is had from the system on a thread of the pool meanwhile (page by page, under the
// resample, it takes as long as a third of it). Taken by the resample below, or dropped.
class ResampleTarget {
public:
    ResampleTarget(int width, int height, QImage::Format format);
    ~ResampleTarget();
    ResampleTarget(const ResampleTarget&) = delete;
    ResampleTarget& operator=(const ResampleTarget&) = delete;
    // The new picture, uninitialised; null when no target size was given or it could not be made.
    QImage take();

private:
    void settle();
    QImage image_;
    std::unique_ptr<QRunnable> toucher_;
    QSemaphore touched_;
};
// smoothResized(source, width, height, format) into the target's picture, of its size and
// format; an empty image when the target holds none.
QImage smoothResized(const QImage& source, ResampleTarget& target);
// The w x h rectangle of source at (x, y), pixel for pixel, in the source's pixel format.
QImage cropped(const QImage& source, int x, int y, int width, int height);
// A quarter turn clockwise of a square picture of the source's width: pixel (x, y) goes to
// (m - y, x), m = width - 1.
QImage quarterTurnedClockwise(const QImage& source);
// k quarter turns for an IconRotation in degrees (IconRotation div 90 when above 0).
int quarterTurnsOf(int iconRotation);
// A placed component's picture turned as its IconRotation says.
QImage turnedForRotation(QImage picture, int iconRotation);
