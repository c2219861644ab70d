/*
 * Reads a chosen design file into vtItemSpecs, then walks that table row by row, turning each row
 * into display items that are painted on surface_ and shown in imDocumentView. The table is the
 * only link between reading and drawing, so ReadDocumentSpec has to run before
 * OutputDefinedDocumentToPDF for a new design to appear. Designated texts are looked up at drawing
 * time through callbacks into FieldText and MemoText, and the latter also leaves its rows in
 * vtMemoStrings.
 */
#include "documents/fm_pdf_document_create.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "documents/design_item_table.h"
#include "documents/design_sources.h"
#include "documents/designated_fields.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "services/settings_face.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfmPDFDocumentCreate* fmPDFDocumentCreate = nullptr;

namespace {

// Width by height in pixels, used both for the blank surface_ and for the starting size of
// imDocumentView, so the page is first shown at one to one.
const QSize PreviewPage(1122, 793);

} // namespace

TfmPDFDocumentCreate::TfmPDFDocumentCreate(QWidget* parent) : TForm(parent) {
    setObjectName("fmPDFDocumentCreate");
    setCaption("fmPDFDocumentCreate");
    resize(904, 507);

    vtItemSpecs = new VirtualTable("vtItemSpecs", this);
    definePreviewItemSpecsFields(*vtItemSpecs);
    vtMemoStrings = new VirtualTable("vtMemoStrings", this);
    defineMemoStringsFields(*vtMemoStrings);

    auto* v = new QVBoxLayout(this);
    makeControl(NAMED(CRDBGrid1), this);
    CRDBGrid1->setTable(vtItemSpecs);
    CRDBGrid1->setReadOnly(true);
    CRDBGrid1->setMaximumHeight(150);
    v->addWidget(CRDBGrid1);
    auto* buttons = new QHBoxLayout;
    makeControl(NAMED(Button1), this, "Create Document");
    makeControl(NAMED(Button2), this, "Diminish");
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    v->addLayout(buttons);
    makeControl(NAMED(ScrollBox1), this);
    v->addWidget(ScrollBox1, 1);
    makeControl(NAMED(imDocumentView), ScrollBox1);
    imDocumentView->setStretch(true);
    imDocumentView->resize(PreviewPage);
    ScrollBox1->setWidget(imDocumentView);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TfmPDFDocumentCreate::FormActivate() {
    vtItemSpecs->open();
    vtMemoStrings->open();
}

void TfmPDFDocumentCreate::Button1Click() {
    // The design to draw is chosen from the document folder.
    const QString file = Dialogs::openFile("Select Document Design File", documentFolder(),
                                           "Document Design Files (*.qvt)|*.qvt");
    if (file.isEmpty())
        return;
    // A file that cannot be opened leaves the table empty, so the drawing that follows adds no
    // items.
    ReadDocumentSpec(file);
    OutputDefinedDocumentToPDF("TestPDF.pdf");
}

void TfmPDFDocumentCreate::Button2Click() {
    // Works from the widget's current size, so repeated clicks add up; surface_ keeps its full
    // pixels and is only shown smaller.
    imDocumentView->resize(diminished(imDocumentView->size()));
}

void TfmPDFDocumentCreate::DecodeItemParams(const QString& Line, const QString& Scope) {
    PreviewItem item;
    QString error;
    const bool ok = decodePreviewItem(Line, Scope, item, &error);
    // The row is added even when decoding failed, with whatever was put into item, and the error
    // is told afterwards.
    appendPreviewItem(*vtItemSpecs, item);
    if (!ok)
        Dialogs::message(MsgKind::Error, error);
}

void TfmPDFDocumentCreate::ReadDocumentSpec(const QString& FileName) {
    // Public callers may come here before the window was ever activated, so the table is opened
    // here as well.
    vtItemSpecs->open();
    vtItemSpecs->emptyTable();
    TextLines lines;
    QString tooLarge;
    if (!readTextLines(FileName, lines, ListFileLimit, &tooLarge)) {
        Dialogs::message(MsgKind::Information,
                         tooLarge.isEmpty() ? "Cannot open document file : " + nativePath(FileName)
                                            : tooLarge);
        return;
    }
    const PreviewReadResult r = readPreviewLines(lines);
    // Added before r.ok is looked at, so a design that fails part way still shows the items
    // returned with the failure.
    for (const PreviewItem& item : r.items)
        appendPreviewItem(*vtItemSpecs, item);
    if (!r.ok)
        Dialogs::message(MsgKind::Error, designReadFailure(FileName, r.errorLine, r.error));
    vtItemSpecs->first();
}

QString TfmPDFDocumentCreate::FieldText(const QString& Text) {
    return ::FieldText(Text, DesignatedTextMode::ProjectData);
}

// Adds the second "#" that the shared MemoText is given: "#Notes" is looked up as "##Notes", while
// "Notes" and "##Notes" give no rows.
QStringList TfmPDFDocumentCreate::MemoText(const QString& Text) {
    // This window names the blocks with a single "#".
    const QStringList rows =
        Text.startsWith(QLatin1Char('#')) && !Text.startsWith(QLatin1String("##"))
            ? ::MemoText("#" + Text, DesignatedTextMode::ProjectData)
            : QStringList();
    fillMemoStrings(*vtMemoStrings, rows);
    return rows;
}

void TfmPDFDocumentCreate::OutputDefinedDocumentToPDF(const QString& FileName) {
    Q_UNUSED(FileName); // the drawing is only shown
    // The page is made on the first drawing only; later drawings paint on the same image.
    if (surface_.isNull())
        surface_ = blankDesignPage(PreviewPage);
    DesignSources sources;
    sources.fieldText = [this](const QString& t) { return FieldText(t); };
    sources.memoText = [this](const QString& t) { return MemoText(t); };
    sources.picture = designSourcePicture;
    lastDrawing_.clear();
    QStringList problems;
    vtItemSpecs->open();
    for (int pos = 0; pos < vtItemSpecs->recordCount(); ++pos) {
        // Record numbers start at 1, so position 0 is record 1.
        vtItemSpecs->setRecNo(pos + 1);
        const PreviewItem item = previewItemOfRow(*vtItemSpecs);
        QString problem;
        lastDrawing_ << previewItemDisplay(item, sources, &problem);
        if (!problem.isEmpty())
            problems << problem;
    }
    paintOnDesignPage(surface_, lastDrawing_);
    imDocumentView->setPicture(surface_);
    // A picture that cannot be read is left out; the rest of the page is drawn.
    if (!problems.isEmpty())
        Dialogs::message(MsgKind::Information,
                         "These pictures could not be read and are not shown :\n\n" +
                             problems.join('\n'));
}
