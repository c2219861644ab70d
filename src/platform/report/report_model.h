// The design of a report: pages of bands, bands of views, datasets over in-memory tables. Every
// object has a name and is found by it at run time to be shown, hidden, moved, resized or loaded.
// Lengths are millimetres: pages from the paper's corner, bands inside the margins, views inside
// their band.
#pragma once

#include "platform/report/display_list.h"

#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class VirtualTable;
class ReportBand;
class ReportPage;

// Millimetres in the report designer's unit of 1/96 inch.
constexpr double reportUnitsPerMm = 96.0 / 25.4;
inline double mmFromUnits(double units) {
    return units / reportUnitsPerMm;
}
inline double unitsFromMm(double mm) {
    return mm * reportUnitsPerMm;
}

// A dataset walks its table in the table's current order and filter, from the first row; a
// dataset without a table has one row. onRow runs on the first and on every next row, before the
// row's bands are laid out.
class ReportDataset {
public:
    ReportDataset(const QString& name, VirtualTable* table) : name_(name), table_(table) {}
    QString name() const { return name_; }
    VirtualTable* table() const { return table_; }
    std::function<void()> onRow;

    void first();
    void next();
    bool eof() const;
    // The field's value in the current row; false when the field does not exist.
    bool fieldValue(const QString& field, QVariant& value) const;

private:
    QString name_;
    VirtualTable* table_;
    bool singleDone_ = false;
};

class ReportView {
public:
    enum class Kind { Memo, Picture, Shape, Line };
    ReportView(Kind kind, const QString& name) : kind_(kind), name_(name) {}
    virtual ~ReportView() = default;

    Kind kind() const { return kind_; }
    QString name() const { return name_; }
    ReportBand* band() const { return band_; }

    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true;

    void setGeometry(double l, double t, double w, double h) {
        left = l;
        top = t;
        width = w;
        height = h;
    }

private:
    friend class ReportBand;
    Kind kind_;
    QString name_;
    ReportBand* band_ = nullptr;
};

enum class VerticalAlign { Top, Center, Bottom };
enum class DisplayFormat { None, Money2 };

// Text with field references [dataset."Field"] among literal text.
class MemoView : public ReportView {
public:
    explicit MemoView(const QString& name) : ReportView(Kind::Memo, name) {}
    QString text;
    ReportFont font;
    QColor colour = Qt::black;
    QColor fill; // background; invalid: none
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wordWrap = true;
    bool autoWidth = false; // the width grows (to the right) to the longest line
    double maxWidth = 0;    // auto width: the widest it grows (0: no limit); text shrinks past it
    bool stretch = false;   // the height grows to the text; otherwise the text shrinks to fit
    DisplayFormat displayFormat = DisplayFormat::None;
    bool hideZero = false;  // a value of 0 prints nothing
    bool allowTags = false; // <b>, <i> and <u> in the text style the text between them
    QString url;            // not empty: the memo links there
};

// A picture stretched over the view (or fitted with its shape kept); an empty one prints nothing.
class PictureView : public ReportView {
public:
    explicit PictureView(const QString& name) : ReportView(Kind::Picture, name) {}
    QImage image;
    QString source;
    bool keepAspect = false;

    // Loads the picture from a file; one that cannot be read leaves the view empty. Returns
    // false then, with the reason in error.
    bool loadFromFile(const QString& path, QString* error = nullptr);
    void clear() {
        image = QImage();
        source.clear();
    }
};

// A rectangle with an outline and an optional fill (a filled bar has no outline).
class ShapeView : public ReportView {
public:
    explicit ShapeView(const QString& name) : ReportView(Kind::Shape, name) {}
    double frameWidth = 0.26; // mm; 0: no outline
    QColor frameColour = Qt::black;
    QColor fill;
};

// A line from (left, top) to (left + width, top + height).
class LineView : public ReportView {
public:
    explicit LineView(const QString& name) : ReportView(Kind::Line, name) {}
    double penWidth = 0.26; // mm
    QColor colour = Qt::black;
};

class ReportBand {
public:
    enum class Kind { PageHeader, Header, MasterData, Footer, GroupHeader };
    ReportBand(Kind kind, const QString& name) : kind_(kind), name_(name) {}

    Kind kind() const { return kind_; }
    QString name() const { return name_; }
    ReportPage* page() const { return page_; }

    double height = 0; // bands follow each other down the page
    double width = 0;  // the design's width (views are placed by their own lefts)
    double left = 0;   // from the left margin
    bool visible = true;
    bool stretch = false;            // grows to its views
    bool allowSplit = false;         // may continue on the next page
    QString dataset;                 // master data: the dataset it prints once per row
    bool footerAfterEachRow = false; // master data: its footer follows every row
    bool printIfEmpty = false;       // header: printed even when its data band has no rows
    QString condition;               // group header: dataset."Field" (brackets optional)
    bool keepTogether = false;       // group header: the group on one page where it fits

    template <class View> View* add(const QString& name) {
        auto view = std::make_unique<View>(name);
        View* raw = view.get();
        raw->band_ = this;
        views_.push_back(std::move(view));
        return raw;
    }
    MemoView* addMemo(const QString& name, double left, double top, double width, double height,
                      const QString& text);
    const std::vector<std::unique_ptr<ReportView>>& views() const { return views_; }

private:
    friend class ReportPage;
    Kind kind_;
    QString name_;
    ReportPage* page_ = nullptr;
    std::vector<std::unique_ptr<ReportView>> views_;
};

class ReportPage {
public:
    explicit ReportPage(const QString& name) : name_(name) {}
    QString name() const { return name_; }

    bool visible = true; // a hidden page produces nothing
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    QSizeF paperSize() const; // millimetres, as oriented
    void setMargins(double all) { marginLeft = marginTop = marginRight = marginBottom = all; }

    ReportBand* addBand(ReportBand::Kind kind, const QString& name, double height);
    const std::vector<std::unique_ptr<ReportBand>>& bands() const { return bands_; }

private:
    QString name_;
    std::vector<std::unique_ptr<ReportBand>> bands_;
};

struct PreparedReport {
    QVector<DisplayPage> pages;
    QStringList problems; // unknown datasets or fields in memo texts, pictures not read
    QString author, subject, title, creator;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString author, subject, title, creator; // the document information of a PDF

    ReportPage* addPage(const QString& name);
    const std::vector<std::unique_ptr<ReportPage>>& pages() const { return pages_; }
    ReportDataset* addDataset(const QString& name, VirtualTable* table);
    ReportDataset* dataset(const QString& name) const; // names match without regard to case

    // Objects by name (pages, bands and views share one name space); nullptr when absent.
    ReportPage* page(const QString& name) const;
    ReportBand* band(const QString& name) const;
    ReportView* view(const QString& name) const;
    MemoView* memo(const QString& name) const;
    PictureView* picture(const QString& name) const;
    ShapeView* shape(const QString& name) const;
    LineView* line(const QString& name) const;

    // Runs before each view is laid out, once per printed copy of its band; it may change the
    // view (visibility, place, link, font, colour) and the change stays for later rows.
    std::function<void(ReportView&)> beforePrint;

    // The size a memo prints at with the data as it stands (an auto-width memo's grown width, a
    // stretching memo's height), for placing views from the before-print handler.
    QSizeF printedSize(MemoView& memo);

    // Lays the visible pages out into display lists.
    PreparedReport prepare();

private:
    std::vector<std::unique_ptr<ReportPage>> pages_;
    std::vector<std::unique_ptr<ReportDataset>> datasets_;
};
