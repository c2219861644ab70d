// What the plan details window decides without a window: how stored plan positions follow the
// picture when it is moved or zoomed, which parts of the plan a save touches (the change
// letters), and whether the typed zoom and marked distance can be stored at all.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// The zoom ratio of a change from oldPercent to newPercent: new / old - 1, in extended precision
// kept as a double; 0 when the old percentage is not above 0 (no ratio is defined then).
double zoomRatio(double newPercent, int oldPercent);
// A stored plan position moved and zoomed with the picture: v + move + Trunc((v - fixed) x r),
// the product taken in extended precision (a double product turns 150 x -1/3 into -50, not -49).
int relocatedCoordinate(int value, int move, int fixedPoint, double ratio);
// The legend corner's rule: the movement is added and raised to 0 first, then the zoom
// increment, with no limit.
int relocatedLegendCoordinate(int value, int move, int fixedPoint, double ratio);

// One save's relocation: the picture's movement since the window was shown, its top-left then
// (the fixed point of the zoom) and the zoom ratio.
struct PlanRelocation {
    QPoint move;
    QPoint fixed;
    double ratio = 0;

    QPoint point(QPoint p) const;
};

// The frame handles and the legend corner of a plan, in plan coordinates.
struct PlanFrameHandles {
    QPoint topLeft;
    QPoint bottomRight;
    QPoint legend;
};
// The size of a frame handle picture: the bottom-right handle stays at least this far right of
// and below the top-left one.
inline constexpr int PlanHandleSize = 25;
// The handles of a frame fixed on the plan after a save: the top-left kept at 0 or more, the
// bottom-right at least a handle's size past the top-left, the legend by its own rule.
PlanFrameHandles relocatedFrameHandles(const PlanFrameHandles& handles, const PlanRelocation& r);

// The change letters of the plan details window, each kept once in the order made.
namespace PlanChange {
inline constexpr char Location = 'L';      // the picture was moved
inline constexpr char Zoom = 'Z';          // the zoom was changed
inline constexpr char LegendColumns = 'D'; // the number of legend columns
inline constexpr char Measurement = 'M';   // the marked distance
inline constexpr char Name = 'N';          // the plan name
inline constexpr char TabOrder = 'P';      // the plan moved in the tab order
} // namespace PlanChange

// Appends letter unless letters holds it already; true when it was added.
bool addChangeLetter(QString& letters, char letter);

// What a save does to the plan's content, from the change letters, the relocation box and the
// frame's state.
struct PlanSaveSteps {
    bool components = false;      // relocate the plan's placed components (and rename them)
    bool lines = false;           // relocate the plan's line ends (and rename them)
    bool measurementText = false; // rewrite the marked-distance texts of measurement items
    bool cableLengths = false;    // recompute the plan's cable lengths from the new scale
    bool frame = false;           // relocate the frame handles and the legend corner
    bool legendPosition = false;  // put the legend panel back at the right edge
    bool countChange = false;     // count the save as a change of weight 10
};
PlanSaveSteps planSaveSteps(const QString& letters, bool adjustPositions,
                            const QString& frameState);

// The text of a measurement item linked to a marker: the distance in the shortest general number
// form followed by " mtrs" (12.5 gives "12.5 mtrs").
QString measurementItemText(double mtrs);

// The zoom factor of a percentage: (p - 100) / 100 + 1.
double zoomFactorOfPercent(double percent);

// The zoom box read for "Apply" or a save. A percentage below MinimumZoomPercent is refused unless
// it is the one the plan had when the window was shown (an older project may hold one), and 0
// always. message is empty when the text can be used.
struct ZoomInput {
    double percent = 0;
    QString message;
    bool ok() const { return message.isEmpty(); }
};
ZoomInput readZoomBox(const QString& text, int percentAtShow);
inline const QString ZoomBoxRefusal =
    QStringLiteral("Please enter a Zoom of at least 10 %\n(whole numbers only)");

// The marked distance as stored: the digits and points of the box, "0" when none, and then one
// decimal number; ok false (and a message) for a text such as "1.2.3".
struct DistanceInput {
    double mtrs = 0;
    QString message;
    bool ok() const { return message.isEmpty(); }
};
DistanceInput readDistanceBox(const QString& text);
inline const QString DistanceBoxRefusal =
    QStringLiteral("Distance between Markers is not a number\nPlease enter metres, e.g. 12.5");

// Where "Centre" puts the picture: ((page width - legend width) - picture width) div 2 and
// (page height - picture height) div 2, truncating toward zero, with the picture's size before
// zoom.
QPoint centredPicturePosition(QSize page, int legendWidth, QSize picture);

// The picture's total movement after an absolute move from current to target.
QPoint absoluteMoveTotal(QPoint total, QPoint current, QPoint target);
