// Lays a report's visible pages out into display lists: bands follow each other down the page,
// a band that does not fit goes to the next page (or splits there when it may), and every new
// page starts with its page header.
#include "platform/report/report_model.h"
#include "platform/report/report_text.h"

#include <algorithm>
#include <functional>

namespace {

constexpr double eps = 1e-6;
// The space between a memo's edge and its text.
constexpr double gapX = 2 / reportUnitsPerMm;
constexpr double gapY = 1 / reportUnitsPerMm;

// One printed copy of a band: its items with x on the page and y from the band's top.
struct BandInstance {
    QVector<DisplayItem> items;
    double height = 0;
    bool splittable = false;
    bool isData = false; // a data row (not a header)
};

bool atomic(const DisplayItem& item) {
    return item.kind == DisplayItem::Kind::Text || item.kind == DisplayItem::Kind::Picture;
}

double itemTop(const DisplayItem& item) {
    return qMin(item.rect.top(), item.rect.bottom());
}
double itemBottom(const DisplayItem& item) {
    return qMax(item.rect.top(), item.rect.bottom());
}

// The part of an item between from and to (page y from the band's top).
DisplayItem clipped(DisplayItem item, double from, double to) {
    if (item.kind == DisplayItem::Kind::Line) {
        const QPointF p1 = item.rect.topLeft(), p2 = item.rect.bottomRight();
        auto at = [&](double y) {
            if (p2.y() == p1.y())
                return p1;
            const double t = qBound(0.0, (y - p1.y()) / (p2.y() - p1.y()), 1.0);
            return p1 + (p2 - p1) * t;
        };
        item.rect = QRectF(at(qBound(from, p1.y(), to)), at(qBound(from, p2.y(), to)));
        return item;
    }
    const double top = qMax(item.rect.top(), from), bottom = qMin(item.rect.bottom(), to);
    item.rect.setTop(top);
    item.rect.setBottom(qMax(top, bottom));
    return item;
}

// No document text prints smaller than this: below it a text is no longer read.
constexpr double smallestFontSize = 7;
constexpr double fontSizeStep = 0.5;

// A memo's text as it prints: its font (the memo's, or smaller when the text needs it), lines,
// the line height and the widest line's width.
struct MemoFit {
    ReportFont font;
    QVector<TextLine> lines;
    double lineHeight = 0;
    double widest = 0;
};

using LineWidth = std::function<double(const ReportFont&, const TextLine&)>;

// No text is ever dropped, cut or broken inside a word. A memo that does not grow takes the
// largest font size, from its own down to the smallest, at which its text fits its box on lines
// broken between words (a one-line memo counts its first line as fitting its height); an
// auto-width memo grows up to its maxWidth and shrinks past it. A text that does not fit at the
// smallest size takes more lines than its box holds, broken between words at the box's width,
// and runs down past the box. Only a growing memo breaks a word wider than a whole line; elsewhere
// such a word stays whole on its line and runs past the box's end.
MemoFit fitMemo(const MemoView& memo, const QString& text, const QVector<quint8>* styles,
                const LineWidth& lineWidth) {
    const bool wrap = memo.wordWrap && !memo.autoWidth;
    const double inner = memo.width - 2 * gapX;
    double room = inner;
    if (memo.autoWidth)
        room = memo.maxWidth > 0 ? memo.maxWidth - 2 * gapX : 1e9;
    auto layoutAt = [&](double size, bool wrapLines, double lineRoom, bool breakWords) {
        MemoFit fit;
        fit.font = memo.font;
        fit.font.size = size;
        fit.lines = ReportText::wrap(fit.font, text, lineRoom, wrapLines, styles, breakWords);
        fit.lineHeight = ReportText::lineHeight(fit.font);
        for (const TextLine& line : fit.lines)
            fit.widest = qMax(fit.widest, lineWidth(fit.font, line));
        return fit;
    };
    auto fits = [&](const MemoFit& fit) {
        if (fit.widest > room + eps)
            return false;
        if (memo.stretch)
            return true;
        const int lines = qMax(1, int((memo.height - 2 * gapY + eps) / fit.lineHeight));
        return fit.lines.size() <= lines;
    };
    const double designSize = memo.font.size > 0 ? memo.font.size : 10;
    MemoFit fit = layoutAt(designSize, wrap, inner, false);
    if (fits(fit))
        return fit;
    if (memo.stretch && !memo.autoWidth)
        return layoutAt(designSize, true, inner, true);
    for (double size = designSize - fontSizeStep; size >= smallestFontSize - eps;
         size -= fontSizeStep) {
        MemoFit smaller = layoutAt(size, wrap, inner, false);
        if (fits(smaller))
            return smaller;
    }
    const double smallest = qMin(designSize, smallestFontSize);
    return layoutAt(smallest, room < 1e9, room, false);
}

class Layouter {
public:
    explicit Layouter(Report& report) : report_(report) {}

    PreparedReport run() {
        out_.author = report_.author;
        out_.subject = report_.subject;
        out_.title = report_.title;
        out_.creator = report_.creator;
        for (const auto& page : report_.pages())
            if (page->visible)
                layoutPage(*page);
        return out_;
    }

private:
    struct Job {
        ReportBand* master = nullptr;
        QVector<ReportBand*> headers;
        QVector<ReportBand*> groups;
        ReportBand* footer = nullptr;
    };

    void layoutPage(ReportPage& page) {
        page_ = &page;
        pageHeader_ = nullptr;
        for (const auto& band : page.bands())
            if (band->kind() == ReportBand::Kind::PageHeader && band->visible) {
                pageHeader_ = band.get();
                break;
            }
        startPage();
        for (const Job& job : jobsOf(page))
            runJob(job);
    }

    // Ties the headers, group headers and footers to their data bands. A header serves the first
    // shown data band after it (two data bands may stand in for each other under one header); a
    // group header the data band after it; a footer the data band before it.
    QVector<Job> jobsOf(ReportPage& page) {
        QVector<Job> jobs;
        QVector<ReportBand*> headers, groups;
        ReportBand* lastMaster = nullptr;
        int lastJob = -1;
        for (const auto& owned : page.bands()) {
            ReportBand* band = owned.get();
            switch (band->kind()) {
            case ReportBand::Kind::PageHeader:
                break;
            case ReportBand::Kind::Header:
                headers.clear();
                if (band->visible)
                    headers << band;
                break;
            case ReportBand::Kind::GroupHeader:
                if (band->visible)
                    groups << band;
                break;
            case ReportBand::Kind::MasterData:
                lastMaster = band;
                lastJob = -1;
                if (band->visible) {
                    jobs << Job{band, headers, groups, nullptr};
                    lastJob = int(jobs.size()) - 1;
                    headers.clear();
                }
                groups.clear();
                break;
            case ReportBand::Kind::Footer:
                if (!band->visible)
                    break;
                if (lastJob >= 0 && !jobs[lastJob].footer)
                    jobs[lastJob].footer = band;
                else if (!lastMaster)
                    jobs << Job{nullptr, {}, {}, band};
                break;
            }
        }
        return jobs;
    }

    void runJob(const Job& job) {
        if (!job.master) {
            place(instanceOf(*job.footer));
            return;
        }
        ReportDataset* ds = nullptr;
        if (!job.master->dataset.isEmpty()) {
            ds = report_.dataset(job.master->dataset);
            if (!ds) {
                out_.problems << QStringLiteral("Unknown dataset %1 of %2")
                                     .arg(job.master->dataset, job.master->name());
                return;
            }
        }
        ReportDataset single(QString(), nullptr);
        if (!ds)
            ds = &single;

        ds->first();
        if (ds->eof()) {
            QVector<BandInstance> chain;
            for (ReportBand* header : job.headers)
                if (header->printIfEmpty)
                    chain << instanceOf(*header);
            placeChain(chain, false);
            return;
        }

        bool keep = std::any_of(job.groups.begin(), job.groups.end(),
                                [](ReportBand* g) { return g->keepTogether; });
        QVector<QString> groupValues(job.groups.size());
        QVector<BandInstance> chain;
        bool firstRow = true;
        while (!ds->eof()) {
            if (ds->onRow)
                ds->onRow();
            if (firstRow)
                for (ReportBand* header : job.headers)
                    chain << instanceOf(*header);
            // The outermost group whose value changed starts new groups from there inward.
            int changed = -1;
            for (int i = 0; i < job.groups.size(); ++i) {
                const QString value = groupValue(*job.groups[i], job.master->dataset);
                if (changed < 0 && (firstRow || value != groupValues[i]))
                    changed = i;
                groupValues[i] = value;
            }
            if (changed >= 0) {
                if (keep && !firstRow) {
                    placeChain(chain, true);
                    chain.clear();
                }
                for (int i = changed; i < job.groups.size(); ++i)
                    chain << instanceOf(*job.groups[i]);
            }
            BandInstance row = instanceOf(*job.master);
            row.isData = true;
            chain << row;
            if (job.footer && job.master->footerAfterEachRow)
                chain << instanceOf(*job.footer);
            if (!keep) {
                placeChain(chain, false);
                chain.clear();
            }
            firstRow = false;
            ds->next();
        }
        placeChain(chain, keep);
        if (job.footer && !job.master->footerAfterEachRow)
            place(instanceOf(*job.footer));
    }

    QString groupValue(const ReportBand& group, const QString& masterDataset) {
        FieldReference ref;
        if (!parseFieldReference(group.condition, ref)) {
            ref.dataset = masterDataset;
            ref.field = group.condition.trimmed();
        }
        QVariant value;
        if (!resolve(ref.dataset, ref.field, value)) {
            out_.problems << QStringLiteral("Unknown group condition %1 of %2")
                                 .arg(group.condition, group.name());
            return QString();
        }
        return formatFieldValue(value, DisplayFormat::None, false);
    }

    bool resolve(const QString& dataset, const QString& field, QVariant& value) const {
        const ReportDataset* ds = report_.dataset(dataset);
        return ds && ds->fieldValue(field, value);
    }

    // ---- one copy of a band

    BandInstance instanceOf(ReportBand& band) {
        BandInstance inst;
        inst.height = band.height;
        inst.splittable = band.allowSplit;
        const double x0 = page_->marginLeft + band.left;
        for (const auto& owned : band.views()) {
            ReportView& view = *owned;
            if (report_.beforePrint)
                report_.beforePrint(view);
            if (!view.visible)
                continue;
            double bottom = view.top + view.height;
            // Shapes, pictures and lines print over the view's area (a line from its corner
            // across it); memos lay their own text out.
            DisplayItem item;
            item.name = view.name();
            item.rect = QRectF(x0 + view.left, view.top, view.width, view.height);
            switch (view.kind()) {
            case ReportView::Kind::Memo:
                bottom = addMemo(static_cast<MemoView&>(view), x0, inst.items).bottom();
                break;
            case ReportView::Kind::Picture: {
                const auto& picture = static_cast<const PictureView&>(view);
                item.kind = DisplayItem::Kind::Picture;
                item.image = picture.image;
                item.source = picture.source;
                item.keepAspect = picture.keepAspect;
                break;
            }
            case ReportView::Kind::Shape: {
                const auto& shape = static_cast<const ShapeView&>(view);
                item.kind = DisplayItem::Kind::Rect;
                item.penWidth = shape.frameWidth;
                item.penColour = shape.frameColour;
                item.fill = shape.fill;
                break;
            }
            case ReportView::Kind::Line: {
                const auto& line = static_cast<const LineView&>(view);
                item.kind = DisplayItem::Kind::Line;
                item.penWidth = line.penWidth;
                item.penColour = line.colour;
                bottom = qMax(view.top, view.top + view.height);
                break;
            }
            }
            const bool drawn = view.kind() != ReportView::Kind::Memo &&
                               (view.kind() != ReportView::Kind::Picture || !item.image.isNull());
            if (drawn)
                inst.items << item;
            if (band.stretch)
                inst.height = qMax(inst.height, bottom);
        }
        return inst;
    }

public:
    // Adds a memo's background, lines and link area; returns the area it prints in.
    QRectF addMemo(MemoView& memo, double x0, QVector<DisplayItem>& items) {
        QString text = expandMemoText(
            memo.text,
            [this](const QString& ds, const QString& field, QVariant& value) {
                return resolve(ds, field, value);
            },
            memo.displayFormat, memo.hideZero, &out_.problems);
        QVector<quint8> styles;
        if (memo.allowTags) {
            StyledText styled = parseFormattingTags(ReportText::normaliseLineEnds(text));
            text = styled.text;
            styles = styled.styles;
        }
        // A line is printed as runs of one style each (one run without formatting tags).
        struct Run {
            QString text;
            ReportFont font;
            double width = 0;
        };
        auto runsOf = [&](const ReportFont& font, const TextLine& line) {
            QVector<Run> runs;
            quint8 last = 0;
            for (int i = 0; i < line.text.size(); ++i) {
                const quint8 style = styles.value(line.start + i);
                if (runs.isEmpty() || style != last)
                    runs << Run{QString(), styledFont(font, style), 0};
                runs.last().text += line.text[i];
                last = style;
            }
            for (Run& run : runs)
                run.width = ReportText::width(run.font, run.text);
            return runs;
        };
        const MemoFit fit = fitMemo(memo, text, memo.allowTags ? &styles : nullptr,
                                    [&](const ReportFont& font, const TextLine& line) {
                                        double width = 0;
                                        for (const Run& run : runsOf(font, line))
                                            width += run.width;
                                        return width;
                                    });
        const QVector<TextLine>& lines = fit.lines;
        const double lineHeight = fit.lineHeight;
        const double width = memo.autoWidth ? fit.widest + 2 * gapX : memo.width;
        const double textHeight = lines.size() * lineHeight + 2 * gapY;
        const double height = memo.stretch ? qMax(memo.height, textHeight) : memo.height;
        const QRectF area(x0 + memo.left, memo.top, width, height);
        if (memo.fill.isValid()) {
            DisplayItem fill;
            fill.kind = DisplayItem::Kind::Rect;
            fill.name = memo.name();
            fill.rect = area;
            fill.fill = memo.fill;
            items << fill;
        }
        const double used = lines.size() * lineHeight;
        double y = area.top() + gapY;
        const double room = height - 2 * gapY - used;
        // A text with more lines than its box holds stays centred on the box's middle, or ends
        // at the box's bottom.
        if (memo.verticalAlign == VerticalAlign::Center)
            y += room / 2;
        else if (memo.verticalAlign == VerticalAlign::Bottom)
            y += room;
        bool anyText = false;
        const double inner = qMax(0.0, width - 2 * gapX);
        for (const TextLine& line : lines) {
            const QVector<Run> runs = runsOf(fit.font, line);
            double total = 0;
            for (const Run& run : runs)
                total += run.width;
            double x = area.left() + gapX;
            if (runs.size() > 1 && memo.align == TextAlign::Right)
                x += inner - total;
            else if (runs.size() > 1 && memo.align == TextAlign::Center)
                x += (inner - total) / 2;
            for (const Run& run : runs) {
                DisplayItem item;
                item.kind = DisplayItem::Kind::Text;
                item.name = memo.name();
                item.text = run.text;
                item.font = run.font;
                item.colour = memo.colour;
                item.url = memo.url;
                if (runs.size() == 1) {
                    // A word wider than the box keeps its whole width, past the box's end.
                    const double over = qMax(0.0, run.width - inner);
                    double left = x;
                    if (memo.align == TextAlign::Right)
                        left -= over;
                    else if (memo.align == TextAlign::Center)
                        left -= over / 2;
                    item.rect = QRectF(left, y, inner + over, lineHeight);
                    item.align = memo.align == TextAlign::Justify && line.paragraphEnd
                                     ? TextAlign::Left
                                     : memo.align;
                } else {
                    // Styled runs follow each other from where the line starts (not spread).
                    item.rect = QRectF(x, y, run.width, lineHeight);
                    item.align = TextAlign::Left;
                    x += run.width;
                }
                items << item;
                anyText = true;
            }
            y += lineHeight;
        }
        if (anyText && !memo.url.isEmpty()) {
            DisplayItem link;
            link.kind = DisplayItem::Kind::Link;
            link.name = memo.name();
            link.rect = area;
            link.url = memo.url;
            items << link;
        }
        return area;
    }

private:
    // ---- placing copies on pages

    void startPage() {
        DisplayPage page;
        page.size = page_->paperSize();
        out_.pages << page;
        y_ = page_->marginTop;
        bottom_ = page.size.height() - page_->marginBottom;
        if (pageHeader_) {
            BandInstance header = instanceOf(*pageHeader_);
            append(header.items, y_);
            y_ += header.height;
        }
        contentTop_ = y_;
    }

    bool pageFresh() const { return y_ <= contentTop_ + eps; }

    void append(const QVector<DisplayItem>& items, double offset) {
        DisplayPage& page = out_.pages.last();
        for (DisplayItem item : items) {
            item.rect.translate(0, offset);
            page.items << item;
        }
    }

    // Keeps a chain (a header with its first row, or a whole group) on one page where it fits
    // on a fresh one; a chain too long for any page keeps at least its headers with the first row.
    void placeChain(const QVector<BandInstance>& chain, bool keepAll) {
        if (chain.isEmpty())
            return;
        double head = 0, total = 0;
        bool dataSeen = false;
        for (const BandInstance& inst : chain) {
            total += inst.height;
            if (!dataSeen)
                head += inst.height;
            dataSeen = dataSeen || inst.isData;
        }
        const double room = bottom_ - y_, fresh = bottom_ - contentTop_;
        if (!pageFresh()) {
            if (keepAll && total > room + eps && total <= fresh + eps)
                startPage();
            else if (chain.size() > 1 && head > room + eps && head <= fresh + eps)
                startPage();
        }
        for (const BandInstance& inst : chain)
            place(inst);
    }

    void place(BandInstance inst) {
        for (;;) {
            const double room = bottom_ - y_;
            if (inst.height <= room + eps) {
                append(inst.items, y_);
                y_ += inst.height;
                return;
            }
            if (inst.splittable) {
                BandInstance rest;
                if (split(inst, room, rest)) {
                    append(inst.items, y_);
                    if (rest.items.isEmpty()) { // only the band's empty end is left
                        y_ = bottom_;
                        return;
                    }
                    startPage();
                    inst = rest;
                    continue;
                }
            }
            if (!pageFresh()) {
                startPage();
                continue;
            }
            // Taller than a whole page and not splittable: printed as far as the paper goes.
            append(inst.items, y_);
            y_ += inst.height;
            return;
        }
    }

    // Splits inst at cut (moved up so that no line of text or picture is cut through); inst
    // keeps the part above and rest gets the part below. False when no text or picture would
    // stay above, unless the page is fresh: there the topmost one stays whole (taller than the
    // page, it runs off its end) so that the report always moves on.
    bool split(BandInstance& inst, double cut, BandInstance& rest) {
        const double room = cut;
        for (bool moved = true; moved;) {
            moved = false;
            for (const DisplayItem& item : inst.items)
                if (atomic(item) && itemTop(item) < cut - eps && itemBottom(item) > cut + eps) {
                    cut = itemTop(item);
                    moved = true;
                }
        }
        bool anyAtomic = false, atomicAbove = false;
        double firstTop = inst.height;
        for (const DisplayItem& item : inst.items)
            if (atomic(item)) {
                anyAtomic = true;
                atomicAbove = atomicAbove || itemBottom(item) <= cut + eps;
                firstTop = qMin(firstTop, itemTop(item));
            }
        if (anyAtomic && !atomicAbove && firstTop < room - eps) {
            if (!pageFresh())
                return false;
            cut = room;
            for (const DisplayItem& item : inst.items)
                if (atomic(item) && itemTop(item) <= firstTop + eps)
                    cut = qMax(cut, itemBottom(item));
        } else if (cut <= eps) {
            if (!pageFresh())
                return false;
            cut = room;
        }
        QVector<DisplayItem> above, below;
        for (const DisplayItem& item : inst.items) {
            if (itemBottom(item) <= cut + eps) {
                above << item;
            } else if (itemTop(item) >= cut - eps) {
                DisplayItem moved = item;
                moved.rect.translate(0, -cut);
                below << moved;
            } else if (atomic(item)) {
                above << item; // only a forced item gets here
            } else {
                above << clipped(item, itemTop(item), cut);
                DisplayItem lower = clipped(item, cut, itemBottom(item));
                lower.rect.translate(0, -cut);
                below << lower;
            }
        }
        rest.items = below;
        rest.height = inst.height - cut;
        rest.splittable = true;
        rest.isData = inst.isData;
        inst.items = above;
        inst.height = cut;
        return rest.height > eps || !below.isEmpty();
    }

    Report& report_;
    PreparedReport out_;
    ReportPage* page_ = nullptr;
    ReportBand* pageHeader_ = nullptr;
    double y_ = 0, bottom_ = 0, contentTop_ = 0;
};

} // namespace

PreparedReport Report::prepare() {
    return Layouter(*this).run();
}

QSizeF Report::printedSize(MemoView& memo) {
    QVector<DisplayItem> scratch;
    return Layouter(*this).addMemo(memo, 0, scratch).size();
}
