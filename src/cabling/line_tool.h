// The line tool's values as plain data, and the rules by which the line configuration window
// adjusts them and writes them to the two ends of a line.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Kinds of lines and items (LinePath) the rules single out.
enum LineKind {
    lkRectangleText = 6,
    lkImage = 8,
    lkRectangleMemo = 9,
    lkCablePath = 10,
    lkComponentLabel = 11,
    lkPlanMeasurements = 12,
};

// The template a plan measurement item starts with.
QString measurementTemplate();

struct LineTool {
    int kind = 0;
    int width = 1;
    int colour = 0; // stored colour
    int style = 0;
    QString text;
    QStringList memo; // the memo box's lines
    QString fontName = "Arial";
    int fontSize = 10;
};

// Choosing a kind in the kind list: a cable path has at least width 1; a text holding a "\" (a
// file left from the Image kind) is cleared for every other kind; a plan measurement always
// starts from the template.
void kindChosen(LineTool& tool);

// The fields Apply writes to one end of a line. memo is empty when the end's MemoText is kept.
struct LineEndFields {
    int width = 1;
    int colour = 0;
    int style = 0;
    int kind = 0;
    QString text;
    std::optional<QString> memo;
    QString fontName;
    int fontSize = 10;
};
// lowerTag: the end's LineTag is the lower of the pair. Text for kinds 6 and 8 on both ends and for
// kind 12 on the lower end only; the memo lines, each ended by a line break, for kinds 9 and 11
// on the higher end only.
LineEndFields lineEndFields(const LineTool& tool, bool lowerTag);

// Why Apply does nothing but its check (or its message).
enum class ApplyRefusal {
    None,
    CablePathOutsideSelection,  // cable paths are made from selected components
    LabelForSeveral,            // "Select one Component only for label"
    MeasurementWithoutDistance, // the marked distance must be more than 1 m
};
ApplyRefusal applyRefusal(int kind, bool selectionVisible, int selectedRows,
                          double measurementMtrs);

// A colour as a line row's integer field holds it (system colours are negative there), and back.
inline int colourField(qint64 stored) {
    return int(qint32(quint32(stored)));
}
inline qint64 colourOfField(int field) {
    return qint64(quint32(field));
}

// The memo box's text as lines: a final line break ends the last line, it starts none.
QStringList memoTextLines(const QString& memo);
// The memo as a row stores it: each line ended by a line break.
QString storedMemoText(const QStringList& lines);
