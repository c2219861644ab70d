// The rules of the cable calculations window over plain tables: the plan's paths, the junction
// rows of one path, writing the path's details back to its line ends and components, renaming,
// deleting and the pen's width steps. The window is their view; tests call them with no window.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class VirtualTable;
class PlanView;

// The identifier a freshly drawn path carries until the user names it.
inline constexpr const char* NewCablePathID = "New Cable Path ID";

// vtCablePathsForPlan: one row per cable path of the plan (index CablePathID).
void defineCablePathsForPlanFields(VirtualTable& t);
// vtCablePathJunctions: the component and segment rows of the path shown, in building order.
void defineCablePathJunctionsFields(VirtualTable& t);

// A junction row stands for a component when its name begins with "Comp", else for a segment.
bool isComponentJunction(const QString& componentName);

// Refills paths with the plan's cable paths from their ends in LineTag order: pen and cost item
// from each path's first end, TotalLength the sum of allowances and runs. Reads lines without
// moving it. Posts into paths with its Tag at 1 (its handlers stand still).
void compileCablePathsForPlan(const VirtualTable& lines, int plan, VirtualTable& paths);

// One segment of a cable path: a line from its first end (the lower LineTag) to its second.
struct CablePathSegment {
    int firstTag = 0;
    int secondTag = 0;
    QString from; // the components the ends are attached to
    QString to;
    double fromAllowance = 0; // CableLengthComponent of each end
    double toAllowance = 0;
    double run = 0;   // CableLengthRun of the first end
    QString costItem; // of the first end
    // The segment does not go on from the component the one before reached: the first
    // segment, or the first of a piece left when a component in the middle was deleted.
    bool startsPiece = false;
};

// The segments of path id in LineTag order, from the ends the table shows on plan (0: on every
// plan). An end whose partner is missing makes no segment.
QVector<CablePathSegment> cablePathSegments(const VirtualTable& lines, const QString& id,
                                            int plan = 0);

// Refills junctions with the rows of path id (its ends on plan, 0: on every plan, in LineTag
// order): each piece's first component, then per segment its run and the component it reaches.
// Descriptions come from components by Name. Returns the cost item of the path's first end.
QString buildCablePathJunctions(const VirtualTable& lines, const VirtualTable& components,
                                const QString& id, VirtualTable& junctions, int plan = 0);

// The sum of the Length column (nulls count 0).
double junctionsTotal(const VirtualTable& junctions);

struct CablePathPen {
    int width = 0;
    qint64 colour = 0;
    int style = 0;
};

// Writes the junction rows back: the pen to every end of the path, the allowances to the ends at
// the components and the runs to the segments' first ends; the cost item (empty: none) to the
// first end of each piece, every second end and the components (a component that another path
// passes keeps that path's cost item when this one gives none). Rows named in a junction row
// that no longer exist are skipped; only rows whose values change are posted. Returns the number
// of rows posted. Both tables are returned to the rows they were on.
int saveCablePathDetails(const VirtualTable& junctions, VirtualTable& lines,
                         VirtualTable& components, const CablePathPen& pen,
                         const QString& costItem);

// After cable path ends at a component went: the component keeps its cost item while a path that
// still passes it gives that item, else takes the cost item of the first path that passes it (by
// its ends in LineTag order), else none. True when its row was posted.
bool settleCostItemOf(const VirtualTable& lines, VirtualTable& components,
                      const QString& component);
// The same for each of names; returns the number of rows posted.
int settleCostItemsOf(const VirtualTable& lines, VirtualTable& components,
                      const QStringList& names);
// The components the ends of tags are attached to, each once, for settleCostItemOf after the
// ends are deleted.
QStringList componentsOfEnds(const VirtualTable& lines, const QVector<int>& tags);

// Whether some end of the project has id as its cable path (exact, letter case included).
bool cablePathIdUsed(const VirtualTable& lines, const QString& id);
// Renames every end of path from to to, on every plan. Returns the number of ends renamed.
int renameCablePath(VirtualTable& lines, const QString& from, const QString& to);

// Deletes the ends of path id that lie on plan page (freeing their pictures there) and clears the
// cost item of the components the ends carrying it were attached to (a component that another
// path passes takes that path's cost item instead). Ends on other plans stay.
// work is the scratch list of ends to delete (LineTag, Confirm); it is empty afterwards. Returns
// the number of ends deleted.
int deleteCablePath(VirtualTable& lines, VirtualTable& components, VirtualTable& work,
                    PlanView* page, const QString& id);

// The width buttons: "+" up to 10, "-" never below 1 (a width of 0 stays 0 with "-").
int widerLine(int width);
int narrowerLine(int width);

// Whether the identifier box still needs a name of its own before the window may close.
bool needsCablePathName(const QString& id, bool planHasPaths);
