// The plan title block designer's preview as plain geometry: the border, the top of the title
// block, the logo slots and the text block on a picture standing for a page 210 mm high, where the
// text block sits beside the logos, and where each title label goes inside the block.
#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

constexpr int TitleBlockHeightMin = 10; // mm
constexpr int TitleBlockHeightMax = 40;
constexpr int TitleLineWidthMax = 10;

enum class TitlesPosition { Left = 0, Centre = 1, Right = 2 };

struct PlanTitleInputs {
    QSize picture{845, 484}; // the preview picture
    int lineWidth = 1;       // border width, pixels; 0: a dotted one-pixel border
    int titleHeightMm = 20;
    QSize leftLogo; // the loaded logos' sizes (empty: none)
    QSize rightLogo;
    bool leftActive = false; // the logos' boxes
    bool rightActive = false;
    int position = 1; // the user's choice of rgTitlesPosition
};

struct PlanTitleLayout {
    Qt::PenStyle borderStyle = Qt::SolidLine;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the border's corners
    int top = 0;                        // the line over the title block
    int slotHeight = 0;
    int position = 1;            // where the text block is
    bool positionEnabled = true; // whether the user may choose it
    // Left edges relative to the preview picture's left, widths; tops relative to its top.
    int leftLogoLeft = 0, leftLogoWidth = 0;
    int rightLogoLeft = 0, rightLogoWidth = 0;
    int blockLeft = 0, blockWidth = 0;
    int slotTop = 0;
};

PlanTitleLayout planTitleLayout(const PlanTitleInputs& in);

// A title label of this size placed by its percentages inside a block: pulled back inside against
// the right and bottom edges (not below 0). When it had to move, the percentage of the axis it
// moved on is rewritten from where it now stands and corrected is set.
struct TitleLabelPlace {
    QPoint pos;
    bool corrected = false;
};
TitleLabelPlace placeTitleLabel(QSize block, QSize label, int& horizontal, int& vertical);

// A label dropped at drop (block coordinates) after being pressed at offset inside it: where it
// goes, kept inside the block, and the percentages stored for it.
QPoint droppedTitleLabel(QSize block, QSize label, QPoint drop, QPoint offset);
int titlePercentage(int position, int extent);
