#include "documents/titled_plan_layout.h"

#include "common/number_text.h"
#include "platform/report/report_model.h"
#include "platform/report/report_text.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <cmath>

namespace {

// The title items and the memos each places.
struct TitleItemMemos {
    const char* item;
    QStringList memos;
};
const TitleItemMemos titleItems[] = {
    {"Company and Name", {"moContactName", "moCompanyNameContactName"}},
    {"Project and Plan Name", {"moProjectNameAndPlanName"}},
    {"Date", {"moDateTime"}},
    {"Project Reference", {"moProjectReference"}},
};

constexpr double offPage = -1000;

double logoWidth(QSize picture, double height) {
    return picture.height() > 0 ? picture.width() * height / picture.height() : 0;
}

QRectF mmRect(const QRectF& units) {
    return QRectF(mmFromUnits(units.left()), mmFromUnits(units.top()), mmFromUnits(units.width()),
                  mmFromUnits(units.height()));
}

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
    const double lw = StrToFloatDef(in.lineWidthText, 1);
    const double th = StrToFloatDef(in.titleBlockHeightText, 20);
    l.lw = lw;
    l.bandHeight = unitsFromMm(190);
    l.bandWidth = unitsFromMm(277);
    l.lineWidth = unitsFromMm(277);
    if (in.a3) {
        l.bandHeight = std::floor(l.bandHeight * 277 / 190);
        l.bandWidth = std::floor(l.bandWidth * 277 / 190) - 15;
        l.lineWidth = std::floor(l.lineWidth * 277 / 190) - 15;
    }
    l.lineTop = l.bandHeight - lw - th * 3.77953;
    l.xTitlesHeight = l.bandHeight - l.lineTop - lw - 3;
    l.frameShown = lw != 0;
    l.xL = lw / 2 + 2;
    l.yL = l.lineTop + 2 + lw / 2;
    l.xR = l.bandWidth - l.xL;
    l.yR = l.yL;
    l.snapshot = QRectF(l.xL, l.xL, l.xR - l.xL, l.lineTop - lw);

    const double h = l.xTitlesHeight;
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
        for (const TitleItemSetting& s : in.titles) {
            if (s.itemName != QLatin1String(item.item))
                continue;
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
        view->clear();
        view->visible = shown;
        if (shown) {
            setMm(view, place);
            view->loadFromFile(file);
        }
    };
    logo("ppLeftLogo", l.leftLogoShown, l.leftLogo, leftLogoFile);
    logo("ppRightLogo", l.rightLogoShown, l.rightLogo, rightLogoFile);
    QVector<MemoView*> placed;
    for (const TitleMemoPlace& place : l.memos) {
        MemoView* memo = report.memo(place.memo);
        if (!memo)
            continue;
        if (!place.fontName.isEmpty())
            memo->font.family = place.fontName;
        memo->font.size = place.fontSize;
        const double height = ReportText::lineHeight(memo->font) + 2 * mmFromUnits(1);
        memo->setGeometry(mmFromUnits(place.left), mmFromUnits(place.top), mmFromUnits(10), height);
        memo->visible = true;
        if (place.memo != l.offPageMemo)
            placed << memo;
    }
    // Each title grows up to the next title on its line, or to the end of the title area, and
    // its text shrinks when it is longer: it never runs over another title, the frame or the
    // paper's edge.
    const double areaEnd = mmFromUnits(l.xR);
    for (MemoView* memo : placed) {
        double end = areaEnd;
        for (const MemoView* other : placed) {
            const bool sameLine =
                other->top < memo->top + memo->height && memo->top < other->top + other->height;
            if (other != memo && sameLine && other->left > memo->left + 0.01)
                end = qMin(end, other->left);
        }
        memo->maxWidth = qMax(end - memo->left, mmFromUnits(4));
    }
    // Off the page, and hidden too: a long text would otherwise reach back onto the paper.
    if (ReportView* off = report.view(l.offPageMemo)) {
        off->left = mmFromUnits(offPage);
        off->visible = false;
    }
}

void titledPlanBeforePrint(Report& report, ReportView& view, const TitledPlanLayout& l) {
    if (view.name() != QLatin1String("moContactName"))
        return;
    view.visible = true;
    const double width = unitsFromMm(report.printedSize(static_cast<MemoView&>(view)).width());
    const double left = unitsFromMm(view.left);
    // Kept inside the title area: a name that would run past its right end ends there.
    const bool onPage = left > offPage / 2;
    if (l.xL + width > l.xR - l.xL || (onPage && left + width > l.xR))
        view.left = mmFromUnits(l.xR - width);
}
