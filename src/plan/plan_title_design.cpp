/*
 * Works out where a plan's title strip, its logos and its text labels go, in whole pixels, without
 * drawing anything. The layout runs in a fixed order: border and strip height first, then logo
 * widths scaled to that height, then the block that takes the remaining width. Labels are kept as
 * percentages of the block, turned into pixels for placing and back into percentages when a label
 * must be moved.
 */
#include "plan/plan_title_design.h"

#include <QtGlobal>
#include <cmath>

PlanTitleLayout planTitleLayout(const PlanTitleInputs& in) {
    PlanTitleLayout out;
    const int w = in.picture.width();
    const int h = in.picture.height();
    const int lw = in.lineWidth;
    out.borderStyle = lw == 0 ? Qt::DotLine : Qt::SolidLine;
    const int half = lw / 2;
    out.x0 = out.y0 = half;
    out.x1 = w - 1 - half;
    out.y1 = h - 1 - half;
    // A height of 105 in a 1000-pixel picture gives 500 - 20 = 480.
    out.top = int(std::floor((1.0L - (long double)in.titleHeightMm / 210) * h)) - 20;
    out.slotHeight = qMax(out.y1 - out.top - 8 - 2 * lw, 0);

    out.position = in.position;
    out.positionEnabled = true;
    // A lone logo pushes the block to the opposite side, overriding the requested position.
    if (in.leftActive && !in.rightActive)
        out.position = int(TitlesPosition::Right);
    else if (!in.leftActive && in.rightActive)
        out.position = int(TitlesPosition::Left);
    else if (!in.leftActive && !in.rightActive)
        out.position = int(TitlesPosition::Centre);
    out.positionEnabled = in.leftActive && in.rightActive;

    const auto logoWidth = [&](QSize logo, bool active) {
        // Multiplying before dividing keeps the integer ratio: a 200x100 logo in a slot 50 high
        // becomes 100 wide.
        return active && logo.height() > 0 ? logo.width() * out.slotHeight / logo.height() : 0;
    };
    out.leftLogoWidth = logoWidth(in.leftLogo, in.leftActive);
    out.rightLogoWidth = logoWidth(in.rightLogo, in.rightActive);
    // The two gaps of 4 are the row's outer margins, so the three widths together end at x1 - lw -
    // 4.
    out.blockWidth = (out.x1 - out.x0) - 2 * lw - out.leftLogoWidth - 4 - out.rightLogoWidth - 4;

    // Listed from left to right, so one loop can place whichever order was chosen.
    int* lefts[3];
    int widths[3];
    switch (TitlesPosition(out.position)) {
    case TitlesPosition::Left:
        lefts[0] = &out.blockLeft, widths[0] = out.blockWidth;
        lefts[1] = &out.leftLogoLeft, widths[1] = out.leftLogoWidth;
        lefts[2] = &out.rightLogoLeft, widths[2] = out.rightLogoWidth;
        break;
    case TitlesPosition::Right:
        lefts[0] = &out.leftLogoLeft, widths[0] = out.leftLogoWidth;
        lefts[1] = &out.rightLogoLeft, widths[1] = out.rightLogoWidth;
        lefts[2] = &out.blockLeft, widths[2] = out.blockWidth;
        break;
    default:
        lefts[0] = &out.leftLogoLeft, widths[0] = out.leftLogoWidth;
        lefts[1] = &out.blockLeft, widths[1] = out.blockWidth;
        lefts[2] = &out.rightLogoLeft, widths[2] = out.rightLogoWidth;
        break;
    }
    int left = out.x0 + lw + 4;
    for (int i = 0; i < 3; ++i) {
        *lefts[i] = left;
        left += widths[i];
    }
    out.slotTop = out.top + 4 + lw;
    return out;
}

int titlePercentage(int position, int extent) {
    return extent <= 0 ? 0 : int(std::floor((long double)position * 100 / extent));
}

TitleLabelPlace placeTitleLabel(QSize block, QSize label, int& horizontal, int& vertical) {
    TitleLabelPlace place;
    int left = int(std::floor((long double)block.width() * horizontal / 100));
    int top = int(std::floor((long double)block.height() * vertical / 100));
    // Only the axis that moved gets a new percentage: rewriting the other from its rounded-down
    // position would make it creep on every drawing.
    if (left + label.width() > block.width()) {
        // With a block of 300, a label of 100 and 80 percent, 240 becomes 200 and is stored as 66;
        // the next call gives 198, which fits.
        left = qMax(block.width() - label.width(), 0);
        horizontal = titlePercentage(left, block.width());
        place.corrected = true;
    }
    if (top + label.height() > block.height()) {
        top = qMax(block.height() - label.height(), 0);
        vertical = titlePercentage(top, block.height());
        place.corrected = true;
    }
    place.pos = QPoint(left, top);
    return place;
}

// The offset is subtracted from the drop point before limiting: drop 290, offset 20, block 300 and
// label 100 give 200.
QPoint droppedTitleLabel(QSize block, QSize label, QPoint drop, QPoint offset) {
    const int left = qMin(qMax(drop.x() - offset.x(), 0), block.width() - label.width());
    const int top = qMin(qMax(drop.y() - offset.y(), 0), block.height() - label.height());
    return QPoint(left, top);
}
