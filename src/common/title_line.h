// Titles set side by side along the lines of a title block: which titles share a line, and where
// each stands so that none runs into the next, for the printed plan pages and their designer's
// preview alike.
#pragma once

#include <QVector>

struct LineTitle {
    double anchor = 0;    // the left its setting gives
    double width = 0;     // its text's whole width
    double narrowest = 0; // its text at its smallest, a word to a line
    double top = 0, height = 0;
};

struct TitlePlace {
    double left = 0;
    double room = 0; // from its left to the next title's, or to the area's end
};

// The titles whose boxes share a line (their heights overlap), each line from left to right by
// anchor, as indexes into titles.
QVector<QVector<int>> titleLines(const QVector<LineTitle>& titles);

// Each title of one line (left to right) stands at its anchor while its text fits there. A text
// that would run into the next title or past the area's end moves left into the room the titles
// before it leave. Only texts together wider than the area get less than their width: a share in
// proportion to it, never less than their narrowest.
QVector<TitlePlace> fitTitleLine(const QVector<LineTitle>& line, double areaLeft, double areaRight);
