/*
 * Lays out the titled plan page in report units and transfers the result to the report's views in
 * millimetres. titledPlanLayout is pure arithmetic on the settings, whose title rows come from
 * titleItemSettings. applyTitledPlanLayout has to run before printing, since it sets the fonts,
 * tops and heights that the fitting measures. titledPlanBeforePrint then needs the same layout
 * while the pages print, and adjusts only the titles' left edges, widths and visibility.
 */
#include "documents/titled_plan_layout.h"

#include "common/number_text.h"
#include "common/title_line.h"
#include "platform/report/report_model.h"
#include "platform/report/report_text.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <algorithm>
#include <cmath>

namespace {

// The title items and the memos each places.
struct TitleItemMemos {
    const char* item;
    QStringList memos;
};
// The first item places two memos at the same spot. They never print over each other because
// titledPlanLayout names one of them as the off-page memo.
const TitleItemMemos titleItems[] = {
    {"Company and Name", {"moContactName", "moCompanyNameContactName"}},
    {"Project and Plan Name", {"moProjectNameAndPlanName"}},
    {"Date", {"moDateTime"}},
    {"Project Reference", {"moProjectReference"}},
};

// In units: about 265 mm to the left of the band's edge.
constexpr double offPage = -1000;

// Scales the picture to the given height and keeps its proportions: 200 by 100 pixels at height 75
// gives a width of 150. A picture without height gives 0 instead of a division by zero.
double logoWidth(QSize picture, double height) {
    return picture.height() > 0 ? picture.width() * height / picture.height() : 0;
}

QRectF mmRect(const QRectF& units) {
    return QRectF(mmFromUnits(units.left()), mmFromUnits(units.top()), mmFromUnits(units.width()),
                  mmFromUnits(units.height()));
}

// A view that the report does not contain is passed over, so callers can hand on a lookup's result
// directly.
void setMm(ReportView* view, const QRectF& units) {
    if (view) {
        const QRectF mm = mmRect(units);
        view->setGeometry(mm.left(), mm.top(), mm.width(), mm.height());
    }
}

} // namespace

TitledPlanLayout titledPlanLayout(const TitledPlanInput& in) {
    TitledPlanLayout l;
    l.a3 = in.a3;
    // Text that is not a number falls back to a line of 1 unit and a title block of 20 mm, the
    // same values as the input's defaults.
    const double lw = StrToFloatDef(in.lineWidthText, 1);
    const double th = StrToFloatDef(in.titleBlockHeightText, 20);
    l.lw = lw;
    l.bandHeight = unitsFromMm(190);
    l.bandWidth = unitsFromMm(277);
    l.lineWidth = unitsFromMm(277);
    // A3 is A4 enlarged by 277/190, about 1.458: the band of about 718 by 1047 units becomes 1046
    // high and 1511 wide. This comes before the title block is measured, so the block keeps its
    // height in millimetres on both papers.
    if (in.a3) {
        l.bandHeight = std::floor(l.bandHeight * 277 / 190);
        l.bandWidth = std::floor(l.bandWidth * 277 / 190) - 15;
        l.lineWidth = std::floor(l.lineWidth * 277 / 190) - 15;
    }
    // 3.77953 is the number of units in a millimetre (96 / 25.4). On A4 with a 1 unit line and a
    // 20 mm block the line lies at about 641.5, and the logos and titles get 72.6 units of height.
    l.lineTop = l.bandHeight - lw - th * 3.77953;
    l.xTitlesHeight = l.bandHeight - l.lineTop - lw - 3;
    l.frameShown = lw != 0;
    l.xL = lw / 2 + 2;
    l.yL = l.lineTop + 2 + lw / 2;
    l.xR = l.bandWidth - l.xL;
    l.yR = l.yL;
    // Taken before the logos move xL and xR inwards, so the plan keeps the full width. xL serves
    // as the top inset as well.
    l.snapshot = QRectF(l.xL, l.xL, l.xR - l.xL, l.lineTop - lw);

    const double h = l.xTitlesHeight;
    // From here on xL and xR close in on the area left free for the titles; each logo takes its
    // width from its own side.
    if (in.leftLogo) {
        l.leftLogoShown = true;
        l.leftLogo = QRectF(l.xL, l.yL, logoWidth(in.leftLogoSize, h), h);
        l.xL += l.leftLogo.width();
    }
    if (in.rightLogo) {
        l.rightLogoShown = true;
        const double w = logoWidth(in.rightLogoSize, h);
        l.xR -= w;
        l.rightLogo = QRectF(l.xR, l.yR, w, h);
    }
    // With both logos present, 2 puts them side by side at the left and 0 side by side at the
    // right, while 1 leaves one at each end. With a single logo the position has no effect.
    if (l.leftLogoShown && l.rightLogoShown) {
        if (in.titlesPosition == 2) {
            l.rightLogo.moveLeft(l.xL);
            l.xL = l.rightLogo.left() + l.rightLogo.width();
            l.xR = l.bandWidth - l.xL;
        } else if (in.titlesPosition == 0) {
            l.leftLogo.moveLeft(l.xR - l.leftLogo.width());
            l.xL = lw / 2 + 2;
            l.xR -= l.leftLogo.width();
        }
    }

    for (const TitleItemMemos& item : titleItems) {
        // The first setting with the item's name wins and later duplicates are ignored. An item
        // without a setting places no memo, so the later steps leave that memo alone.
        for (const TitleItemSetting& s : in.titles) {
            if (s.itemName != QLatin1String(item.item))
                continue;
            // Positions are percentages of the free area, rounded down to whole units from its
            // corner. With xL 2.5, xR 1044.4 and 50 per cent across, the memo starts at 2.5 + 520
            // = 522.5.
            for (const QString& memo : item.memos)
                l.memos.push_back({memo,
                                   l.xL + std::floor((l.xR - l.xL) * s.positionHorizontal / 100),
                                   l.yL + std::floor(l.xTitlesHeight * s.positionVertical / 100),
                                   s.fontName, s.fontSize});
            break;
        }
    }
    // With a logo the contact name prints alone; without, company and contact together.
    l.offPageMemo = l.leftLogoShown || l.rightLogoShown ? QStringLiteral("moCompanyNameContactName")
                                                        : QStringLiteral("moContactName");
    return l;
}

QVector<TitleItemSetting> titleItemSettings(VirtualTable& t) {
    QVector<TitleItemSetting> out;
    for (int r = 0; r < t.recordCount(); ++r) {
        // As the value converts to text, which for a number is not always the table's text.
        const auto text = [&](const char* field) {
            return TableField(t, field).valueAt(t, r).toString();
        };
        // Sizes and positions that are not whole numbers become 10 for the font and 0 for the
        // place, which is the top left corner of the title area.
        out.push_back({text("TitleItemName"), text("FontName"), StrToIntDef(text("FontSize"), 10),
                       StrToIntDef(text("PositionHorizontal"), 0),
                       StrToIntDef(text("PositionVertical"), 0)});
    }
    return out;
}

void applyTitledPlanLayout(Report& report, const TitledPlanLayout& l, const QColor& lineColour,
                           const QString& leftLogoFile, const QString& rightLogoFile) {
    if (ReportPage* page = report.page("rpPlanPagesTitled"))
        page->paper = l.a3 ? QPageSize::A3 : QPageSize::A4;
    if (ReportBand* band = report.band("mdPlanPage")) {
        band->height = mmFromUnits(l.bandHeight);
        band->width = mmFromUnits(l.bandWidth);
    }
    const double penMm = mmFromUnits(l.lw);
    if (ShapeView* frame = report.shape("shPageFrame")) {
        setMm(frame, QRectF(0, 0, l.bandWidth, l.bandHeight));
        frame->frameWidth = penMm;
        frame->frameColour = lineColour;
        frame->visible = l.frameShown;
    }
    if (LineView* line = report.line("lnOverTitles")) {
        setMm(line, QRectF(0, l.lineTop, l.lineWidth, 0));
        line->penWidth = penMm;
        line->colour = lineColour;
        line->visible = l.frameShown;
    }
    setMm(report.picture("ppPlanSnapshotTitled"), l.snapshot);
    const auto logo = [&](const char* name, bool shown, const QRectF& place, const QString& file) {
        PictureView* view = report.picture(name);
        if (!view)
            return;
        // Cleared even when the logo is not shown, so that a picture from an earlier run does not
        // linger in the view.
        view->clear();
        view->visible = shown;
        if (shown) {
            setMm(view, place);
            view->loadFromFile(file);
        }
    };
    logo("ppLeftLogo", l.leftLogoShown, l.leftLogo, leftLogoFile);
    logo("ppRightLogo", l.rightLogoShown, l.rightLogo, rightLogoFile);
    for (const TitleMemoPlace& place : l.memos) {
        MemoView* memo = report.memo(place.memo);
        if (!memo)
            continue;
        // An empty name keeps the font family the report already has. The family and size must
        // both be set before the line height below is measured.
        if (!place.fontName.isEmpty())
            memo->font.family = place.fontName;
        memo->font.size = place.fontSize;
        // One line of text plus 1 unit above and below. The width of 10 units set next is only a
        // start; fitTitles measures the real text later.
        const double height = ReportText::lineHeight(memo->font) + 2 * mmFromUnits(1);
        memo->setGeometry(mmFromUnits(place.left), mmFromUnits(place.top), mmFromUnits(10), height);
        // A text that takes a second line grows away from the nearer edge of the title block.
        memo->verticalAlign =
            place.top - l.yL > l.xTitlesHeight / 2 ? VerticalAlign::Bottom : VerticalAlign::Top;
        // 0 means no limit, which removes any width an earlier fitting left behind.
        memo->maxWidth = 0;
        memo->visible = true;
    }
    // Off the page, and hidden too: a long text would otherwise reach back onto the paper.
    if (ReportView* off = report.view(l.offPageMemo)) {
        // This has to follow the loop above, which makes every placed memo visible, this one
        // included.
        off->left = mmFromUnits(offPage);
        off->visible = false;
    }
}

namespace {

// The titles printed on the page, with their texts' widths: whole, and at the smallest size a
// word to a line.
void fitTitles(Report& report, const TitledPlanLayout& l) {
    // The two lists run in step: a memo skipped here is missing from both, so an index from
    // titleLines finds the same title in either.
    QVector<MemoView*> memos;
    QVector<LineTitle> titles;
    for (const TitleMemoPlace& place : l.memos) {
        MemoView* memo = report.memo(place.memo);
        if (!memo || place.memo == l.offPageMemo)
            continue;
        // Fitting starts again from the layout's place, since the previous fitting may have moved
        // the memo.
        memo->left = mmFromUnits(place.left);
        // No room at all: the text shrinks as far as it may and takes a line per word.
        memo->maxWidth = 0.01;
        const double narrowest = report.printedSize(*memo).width();
        // The limit is lifted before the second measurement, which needs the width of the whole
        // text on one line.
        memo->maxWidth = 0;
        memos << memo;
        titles.push_back(
            {memo->left, report.printedSize(*memo).width(), narrowest, memo->top, memo->height});
    }
    for (const QVector<int>& indexes : titleLines(titles)) {
        QVector<LineTitle> line;
        for (int i : indexes)
            line << titles[i];
        const QVector<TitlePlace> places = fitTitleLine(line, mmFromUnits(l.xL), mmFromUnits(l.xR));
        for (int k = 0; k < indexes.size(); ++k) {
            MemoView* memo = memos[indexes[k]];
            memo->left = places[k].left;
            // At least 4 units, about 1 mm, are kept: a room of 0 would read as no limit and let
            // the text run over its neighbours.
            memo->maxWidth = qMax(places[k].room, mmFromUnits(4));
        }
    }
}

} // namespace

void titledPlanBeforePrint(Report& report, ReportView& view, const TitledPlanLayout& l) {
    bool title = false;
    // Views other than the placed titles leave early, so the measuring in fitTitles is not
    // repeated for every object on the page.
    for (const TitleMemoPlace& place : l.memos)
        title = title || place.memo == view.name();
    if (!title)
        return;
    // The contact name is shown when it is the one of its two memos on the page.
    if (view.name() == QLatin1String("moContactName"))
        view.visible = l.offPageMemo != view.name();
    if (view.name() == l.offPageMemo)
        return;
    // The titles are fitted again for every page, as their texts change with the plan.
    fitTitles(report, l);
}
