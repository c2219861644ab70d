/*
 * Builds the tree of pages, bands and views, finds its parts by name and steps datasets over their
 * tables. A walk calls first(), then tests eof() before each row and calls next() after it. The
 * row position is the table's own, so datasets over the same table move each other. Lookups scan
 * in the order objects were added and return the first match, so a later duplicate name is not
 * reached.
 */
#include "platform/report/report_model.h"

#include "platform/report/report_picture.h"
#include "platform/table/virtual_table.h"

void ReportDataset::first() {
    singleDone_ = false;
    if (table_)
        table_->first();
}

void ReportDataset::next() {
    if (table_)
        table_->next();
    else
        singleDone_ = true;
}

bool ReportDataset::eof() const {
    // Without a table, first() clears the flag and next() sets it, which gives exactly one pass.
    if (!table_)
        return singleDone_;
    // An inactive or empty table counts as ended, so its row loop never starts.
    return !table_->active() || table_->isEmpty() || table_->eof();
}

bool ReportDataset::fieldValue(const QString& field, QVariant& value) const {
    if (!table_ || table_->fieldIndex(field) < 0)
        return false;
    // An existing field of an empty table still succeeds, with a null value; false is kept for a
    // field that is not there.
    value = table_->isEmpty() ? QVariant() : table_->value(field);
    return true;
}

bool PictureView::loadFromFile(const QString& path, QString* error) {
    const ReportPicture picture = loadReportPicture(path);
    image = picture.image;
    // A failed load also drops the earlier picture and its path.
    source = picture.image.isNull() ? QString() : path;
    if (error)
        *error = picture.error;
    return !image.isNull();
}

MemoView* ReportBand::addMemo(const QString& name, double l, double t, double w, double h,
                              const QString& text) {
    MemoView* memo = add<MemoView>(name);
    memo->setGeometry(l, t, w, h);
    memo->text = text;
    return memo;
}

QSizeF ReportPage::paperSize() const {
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    // A4 is 210 x 297 mm, so landscape gives 297 x 210.
    return landscape ? portrait.transposed() : portrait;
}

ReportBand* ReportPage::addBand(ReportBand::Kind kind, const QString& name, double height) {
    auto band = std::make_unique<ReportBand>(kind, name);
    band->height = height;
    band->page_ = this;
    // The vector holds pointers, so bands handed out earlier stay valid when it grows.
    bands_.push_back(std::move(band));
    return bands_.back().get();
}

Report::Report() = default;
Report::~Report() = default;

ReportPage* Report::addPage(const QString& name) {
    pages_.push_back(std::make_unique<ReportPage>(name));
    return pages_.back().get();
}

ReportDataset* Report::addDataset(const QString& name, VirtualTable* table) {
    datasets_.push_back(std::make_unique<ReportDataset>(name, table));
    return datasets_.back().get();
}

ReportDataset* Report::dataset(const QString& name) const {
    for (const auto& ds : datasets_)
        if (ds->name().compare(name, Qt::CaseInsensitive) == 0)
            return ds.get();
    return nullptr;
}

ReportPage* Report::page(const QString& name) const {
    for (const auto& p : pages_)
        if (p->name() == name)
            return p.get();
    return nullptr;
}

ReportBand* Report::band(const QString& name) const {
    for (const auto& p : pages_)
        for (const auto& b : p->bands())
            if (b->name() == name)
                return b.get();
    return nullptr;
}

ReportView* Report::view(const QString& name) const {
    for (const auto& p : pages_)
        for (const auto& b : p->bands())
            for (const auto& v : b->views())
                if (v->name() == name)
                    return v.get();
    return nullptr;
}

MemoView* Report::memo(const QString& name) const {
    // A view of another kind under this name gives nullptr, just like a missing one.
    return dynamic_cast<MemoView*>(view(name));
}
PictureView* Report::picture(const QString& name) const {
    return dynamic_cast<PictureView*>(view(name));
}
ShapeView* Report::shape(const QString& name) const {
    return dynamic_cast<ShapeView*>(view(name));
}
LineView* Report::line(const QString& name) const {
    return dynamic_cast<LineView*>(view(name));
}
