// The line and item renderer: draws one plan's lines and items (routes, rectangles, texts,
// connection curves, pictures, memo boxes, cable paths and measurements) from its line-end rows
// with QPainter. The plan's paint box and the export image both use it, so the screen and the
// documents never disagree. It reads rows and never changes them: the memo box correction and the
// cable-path rows it works out come back in the result, for the caller to apply after painting.
#pragma once

#include "cabling/cable_lines.h"
#include "common/picture_cache.h"
#include "common/text_measure.h"
#include "model/project_rows.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QPointer>
#include <QPolygon>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class VirtualTable;

// A line as drawn: its first end (the lower LineTag, which gives the pen) and its second end
// (which gives the kind, texts and fonts).
struct PlanLine {
    LineEndRow first;
    LineEndRow second;
};

// Where a line of a plan draws and what it takes from the lines before it, so that a paint of a
// small area passes over the lines that miss it without reading their rows.
struct LineReach {
    QRect strokes;          // the box its strokes stay within, caps included
    int styledAt = -1;      // the last line up to it that sets a pen style; -1 for none
    int cableLine = -1;     // its spaced line among PlanLines::cableLines; -1 for none
    bool skippable = false; // it draws strokes only, so nothing where its box misses the area
};

// The lines of one plan in drawing order, read from vtPlacedLines without moving its cursor.
struct PlanLines {
    bool tableHasRows = false; // vtPlacedLines held rows at all (of any plan)
    QVector<PlanLine> lines;
    // The cable-path lines of `lines`, in their order, set apart from each other as they are
    // drawn. Spacing depends on the lines alone, so it is worked out once with them: a repaint,
    // however small, would otherwise space every cable line of the plan again.
    QVector<CableLine> cableLines;
    // One for each of `lines`, worked out with the spacing.
    QVector<LineReach> reaches;

    // Walks the table in LineTag order; each row of the plan is a first end, its OtherEndTag names
    // the second end anywhere in the table, and the walk goes on after the second end. A row whose
    // other end is missing draws nothing and the walk goes on with the next row.
    static PlanLines read(const VirtualTable& vtPlacedLines, int plan);
};

// The cable-path lines among lines (in drawing order), each pair's lines set apart sideways.
QVector<CableLine> spaceCableLines(const QVector<PlanLine>& lines);
// The reach of each of lines, with cableLines their spacing.
QVector<LineReach> lineReaches(const QVector<PlanLine>& lines,
                               const QVector<CableLine>& cableLines);

// The lines of each plan as last read from a table, with their cable-line spacing, read again only
// after the table's rows change (a post, insert, delete, emptying, loading, index or filter
// change: an edit, an undo, a moved component's line ends, a project read), since a plan is
// repainted far more often than its lines change.
class PlanLinesCache {
public:
    PlanLinesCache();
    ~PlanLinesCache();
    const PlanLines& lines(const VirtualTable& vtPlacedLines, int plan);

private:
    QPointer<const VirtualTable> table_;
    QMetaObject::Connection rows_, structure_;
    QHash<int, PlanLines> plans_;
};

// The part of the plan drawn differently by two readings of its lines (a line added, removed or
// changed, drawn in another pen style), in plan coordinates; empty when nothing drawn changed.
// None when a changed line may draw beyond the box of its two ends (a text, picture, memo box,
// curve or measurement), moves others (a cable path's lines are spaced as a set) or a first
// end's tag comes twice (a damaged file): then only a whole repaint is sure to be right.
// startStyle is the pen style the paints start with (as LineRenderer::paint takes it).
std::optional<QRect> changedLinesArea(const PlanLines& before, const PlanLines& after,
                                      Qt::PenStyle startStyle);

// A memo box's second end moved onto the box's bottom-right corner (less 8, its marker's top-left).
struct MemoCorrection {
    int LineTag = 0;
    int LocationX = 0;
    int LocationY = 0;
};

struct LinePaintResult {
    bool walked = false; // the line rows were walked, so vtCableLines is to take cableLines
    QVector<CableLine> cableLines;
    QVector<MemoCorrection> memoCorrections;
    // Files of image items that exist but cannot be read (each once): the screen shows the
    // missing-picture text for them, an export image refuses to leave them out unnoticed.
    QStringList unreadablePictures;
};

// The font of a line's text: the stored name and size in points (at 96 pixels to the inch, so the
// screen and the export image measure alike), bold.
QFont lineTextFont(const QString& name, int points);

// Draws a plan's lines. It keeps what earlier paints worked out (fonts, texts and memo boxes as
// pictures, connection curves as pictures by their ends and pen), so a renderer that lives as
// long as the program redraws a plan cheaply; the pictures stay within a memory budget.
class LineRenderer {
public:
    LineRenderer(const TextMeasure& measure, PictureCache& pictures);
    ~LineRenderer();

    // Draws the lines in plan coordinates; origin is the plan point at the device's top-left
    // (the scroll position, or the export frame's corner). startStyle is the pen style a line
    // with a style outside 0-4 keeps (the style of whatever was drawn before it). Cable paths are
    // drawn where plan.cableLines puts them.
    LinePaintResult paint(QPainter& painter, const PlanLines& plan, QPoint origin = QPoint(),
                          Qt::PenStyle startStyle = Qt::SolidLine) const;

    // How many pictures of texts, memo boxes and curves the paints have made so far.
    int picturesMade() const;

private:
    void drawCentredText(QPainter& painter, const LineEndRow& second, QPoint centre) const;
    void drawPicture(QPainter& painter, const LineEndRow& second, QPoint a, QPoint b) const;
    QPoint drawMemo(QPainter& painter, const LineEndRow& second, QPoint a) const;
    const QFont& font(const QString& name, int points) const;
    void drawCurve(QPainter& painter, QPoint a, QPoint b) const;
    QString textKey(QPainter& painter, const QFont& font, const QColor& colour,
                    const QString& text) const;
    void writeTextKey(QString& key, QPainter& painter, const QFont& font, const QColor& colour,
                      const QString& text) const;
    const QString& blockKey(QChar kind, QPainter& painter, const QFont& font, const QColor& colour,
                            const QString& text) const;
    const struct LineRenderedText& renderedText(QPainter& painter, const QFont& font,
                                                const QColor& colour, const QString& text) const;
    void drawTextAt(QPainter& painter, const QFont& font, const QColor& colour, int x, int y,
                    const QString& text) const;
    void drawBlock(QPainter& painter, QPoint anchor, const struct LineTextBlock& block,
                   const QFont& font, const QColor& colour) const;
    const struct LineTextBlock* knownBlock(const QString& key) const;
    const struct LineTextBlock&
    textBlock(QPainter& painter, const QString& key, const QFont& font, const QColor& colour,
              const std::function<struct LineTextLayout()>& layout) const;

    const TextMeasure& measure_;
    PictureCache& pictures_;
    struct Texts;
    std::unique_ptr<Texts> texts_;
};

// The plan's export frame: a dashed 1-pixel outline from topLeft to bottomRight (plan
// coordinates), grey when the frame is the screen area ("SCREEN"), red once the user has set it.
void drawExportFrame(QPainter& painter, QPoint topLeft, QPoint bottomRight, bool screenFrame,
                     QPoint origin = QPoint());

// Applies memo box corrections to vtPlacedLines: each second end that is not yet on its box corner
// is edited and posted (its after-post handler counts the change); the current row is kept by
// LineTag. Returns the corrections that changed a row.
QVector<MemoCorrection> applyMemoCorrections(VirtualTable& vtPlacedLines,
                                             const QVector<MemoCorrection>& corrections);

// The pen of a plan line (stored colour, width, style 0-4; another style keeps style as it is)
// and its strokes, for drawings that are to look like the plan's lines.
QPen planLinePen(int colour, int width, int lineStyle, Qt::PenStyle& style);
void strokePlanLine(QPainter& painter, const QPolygon& points);
