/*
 * Edits document designs: the files of the document folder become rows of one table, and the items
 * of the design under the cursor become rows of a second one. Moving in the design list reads the
 * file, fills the item rows and paints them on a page bitmap, which a zoomable image shows. Edits
 * go from controls or dragged corner handles into the item row, are painted again, and reach the
 * file on saving. A table's Tag of 1 marks work done by the program, so the event handlers stand
 * aside. An item's old box must be erased before its row changes, because the erasure reads that
 * row.
 */
#include "documents/fm_document_design.h"

#include "common/paths.h"
#include "common/text_file.h"
#include "documents/design_item_table.h"
#include "documents/design_sources.h"
#include "platform/dialogs/dialogs.h"
#include "platform/system/system_services.h"
#include "platform/table/db_grid.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

TfmDocumentDesign* fmDocumentDesign = nullptr;

namespace {

// Side of the square corner handles in screen pixels. It does not follow the zoom, so
// PositionImageHighlight subtracts it after the item's coordinates have been converted.
constexpr int HandleSize = 16;
// Lower limit handed to sizeDesignItem when the second handle is released. It is converted with
// UnZoomed first, because that function works in page units.
constexpr int SmallestSizedWidth = 32; // screen pixels

// Shared by the question asked before a design is left and the warning shown when the window loses
// the focus, so both name the design in the same words.
QString changedCaption(const QString& name) {
    return "Document Design : " + name + "  has been changed";
}

// Coordinates are shown but not typed: they change by dragging the handles, and loadItemControls
// fills these boxes from the item row.
TEdit* readOnlyNumber(const QString& name, QWidget* parent) {
    auto* e = makeControl<TEdit>(name, parent);
    e->setReadOnly(true);
    e->setMaximumWidth(70);
    return e;
}

// The layout takes the widgets over as children of the new row widget, whatever parent they were
// made with. The stretch at the end keeps them together on the left when the page is wider than
// they need.
QWidget* row(QWidget* parent, const QList<QWidget*>& widgets) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : widgets)
        l->addWidget(x);
    l->addStretch();
    return w;
}

} // namespace

// Runs f with the item table's Tag at 1, so that the table's handlers ignore what f does. The
// earlier Tag is put back rather than 0, which lets calls nest: an inner call ends with the Tag
// still 1 for the outer one. A return inside f leaves just f, so the Tag is restored then too.
template <typename F> void TfmDocumentDesign::busyItems(F f) {
    const int was = vtItemSpecs->Tag;
    vtItemSpecs->Tag = 1;
    f();
    vtItemSpecs->Tag = was;
}

// The order matters. The tables are opened before the grids are attached to them, both pages exist
// before the handlers are connected, and the handlers are set before GetDocumentDesigns, which
// calls one of them directly to open the first design. The main form must exist already, as the
// handle pictures are taken from it.
TfmDocumentDesign::TfmDocumentDesign(QWidget* parent) : TForm(parent) {
    setObjectName("fmDocumentDesign");
    setCaption("Document Design");
    resize(1280, 860);

    vtDocumentDesignFiles = new VirtualTable("vtDocumentDesignFiles", this);
    defineDocumentDesignFilesFields(*vtDocumentDesignFiles);
    vtDocumentDesignFiles->setIndexFieldNames("Name");
    vtDocumentDesignFiles->open();
    vtItemSpecs = new VirtualTable("vtItemSpecs", this);
    defineItemSpecsFields(*vtItemSpecs);
    vtItemSpecs->open();
    vtMemoStrings = new VirtualTable("vtMemoStrings", this);
    defineMemoStringsFields(*vtMemoStrings);
    vtMemoStrings->open();

    auto* layout = new QHBoxLayout(this);
    makeControl(NAMED(pcDocumentDesigns), this);
    buildFilesPage();
    buildEditPage();
    // 276 pixels wide, or as wide as the desktop's font makes the pages. The pages scroll where
    // they are taller than the screen, so the window still fits it.
    const int pagesWidth = std::max(276, pcDocumentDesigns->minimumSizeHint().width());
    pcDocumentDesigns->setFixedWidth(pagesWidth);
    auto* pages = new QScrollArea(this);
    pages->setObjectName("sbDocumentDesignPages");
    pages->setFrameShape(QFrame::NoFrame);
    pages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pages->setWidgetResizable(true);
    pages->setWidget(pcDocumentDesigns);
    // With the horizontal bar switched off nothing could scroll sideways, so room for the vertical
    // bar is added to the width of the pages instead of being taken from it.
    pages->setFixedWidth(pagesWidth + pages->verticalScrollBar()->sizeHint().width());
    layout->addWidget(pages);

    makeControl(NAMED(sbDesignArea), this);
    layout->addWidget(sbDesignArea, 1);
    sbDesignContent = new QWidget;
    sbDesignContent->setObjectName("sbDesignContent");
    sbDesignArea->setWidget(sbDesignContent);
    // The content widget is sized by placeDesignImage, which makes it larger than the view when
    // the page is zoomed in. A resizable content widget would be fitted to the view by the scroll
    // area instead.
    sbDesignArea->setWidgetResizable(false);
    makeControl(NAMED(imDesignArea), sbDesignContent);
    imDesignArea->setStretch(true);
    makeControl(NAMED(imItemCorner1), sbDesignContent);
    makeControl(NAMED(imItemCorner2), sbDesignContent);
    // Both handles share these handlers. The first one moves the item and the second one sizes it;
    // handleMouseUp tells them apart by pointer.
    for (TImage* h : {imItemCorner1, imItemCorner2}) {
        h->resize(HandleSize, HandleSize);
        h->setStretch(true);
        h->hide();
        connect(h, &TImage::mousePressed, this,
                [this](TImage* s, Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
                    if (b == Qt::LeftButton)
                        handleMouseDown(s);
                });
        connect(h, &TImage::mouseReleased, this,
                [this](TImage* s, Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) {
                    if (b == Qt::LeftButton)
                        handleMouseUp(s, pos);
                });
    }
    imItemCorner1->setPicture(fmMainForm->imLineEndsHighlighted->picture());
    imItemCorner2->setPicture(fmMainForm->imLineEnds->picture());
    // The position arrives in pixels of the zoomed image, and imDesignAreaMouseDown turns it into
    // page units itself.
    connect(imDesignArea, &TImage::mousePressed, this,
            [this](TImage*, Qt::MouseButton b, Qt::KeyboardModifiers, QPoint pos) {
                if (b == Qt::LeftButton)
                    imDesignAreaMouseDown(pos);
            });

    wireTables();
    wireItemControls();

    // Creation: the files page, no comment, nothing unsaved, the fonts, the designs, the fields.
    pcDocumentDesigns->setCurrentWidget(tsDocumentFileManagement);
    moFileComments->clear();
    // Needs the Save button made by buildEditPage, because the button's enabled state is the
    // record of unsaved changes.
    setUnsaved(false);
    showItemValues();
    cbDocItemTextFontName->addItems(installedScreenFontNames());
    setWindowState(Qt::WindowMaximized);
    cbDocItemTextField->clear();
    // Put in before the designs are listed, so the text field options come first in the drop-down
    // list and the design names added by GetDocumentDesigns follow them.
    AddTextFieldOptions();
    GetDocumentDesigns();
}

// The grid starts read-only, since a design's name is typed just once, when it is new:
// designNavigatorAction opens the grid for an insert and closes it again after the post.
void TfmDocumentDesign::buildFilesPage() {
    tsDocumentFileManagement =
        makeControl<TTabSheet>("tsDocumentFileManagement", pcDocumentDesigns);
    pcDocumentDesigns->addTab(tsDocumentFileManagement, "Document Files");
    auto* v = new QVBoxLayout(tsDocumentFileManagement);
    v->addWidget(new QLabel("Document Design Files ...", tsDocumentFileManagement));
    makeControl(NAMED(dnDocumentDesignFiles), tsDocumentFileManagement);
    {
        TDBNavigator* n = dnDocumentDesignFiles;
        n->setShownActions({n->actInsert, n->actEdit, n->actPost, n->actCancel});
        n->actInsert->setToolTip("Add Document");
        n->actEdit->setToolTip("Edit record");
        n->actPost->setToolTip("Post edit");
        n->actCancel->setToolTip("Cancel Changes");
    }
    makeControl(NAMED(btDeleteDesignFile), tsDocumentFileManagement, "Delete");
    makeControl(NAMED(btRefreshDesigns), tsDocumentFileManagement, "Refresh List");
    // Two rows: the page is too narrow for the navigator and both buttons side by side.
    v->addWidget(row(tsDocumentFileManagement, {dnDocumentDesignFiles, btDeleteDesignFile}));
    v->addWidget(row(tsDocumentFileManagement, {btRefreshDesigns}));
    makeControl(NAMED(dgDocumentDesignFiles), tsDocumentFileManagement);
    dgDocumentDesignFiles->setTable(vtDocumentDesignFiles);
    dgDocumentDesignFiles->addColumn("Name", "Document Name", 240);
    dgDocumentDesignFiles->setReadOnly(true);
    dgDocumentDesignFiles->setAccessibleName("Document Name");
    v->addWidget(dgDocumentDesignFiles, 1);
    makeControl(NAMED(edDesignName), tsDocumentFileManagement);
    edDesignName->setReadOnly(true);
    edDesignName->setAccessibleName("Design Name");
    v->addWidget(edDesignName);
    makeControl(NAMED(rgPageOrientation), tsDocumentFileManagement, "Page Orientation");
    // The order is tied to the stored value: index 0 is written as "0" and index 1 as "1", and the
    // list's handler turns "1" back into index 1. Swapping the captions would swap the orientation
    // of the designs.
    rgPageOrientation->setItems({"Portrait", "Landscape"});
    v->addWidget(rgPageOrientation);
    v->addWidget(new QLabel("Document Comments ...", tsDocumentFileManagement));
    makeControl(NAMED(moFileComments), tsDocumentFileManagement);
    v->addWidget(moFileComments, 1);
}

// The type box starts disabled because the type can be chosen just for a new item:
// itemNavigatorAction enables it on an insert, and a post disables it again.
void TfmDocumentDesign::buildEditPage() {
    tsDocumentEdit = makeControl<TTabSheet>("tsDocumentEdit", pcDocumentDesigns);
    pcDocumentDesigns->addTab(tsDocumentEdit, "Editing ...");
    auto* v = new QVBoxLayout(tsDocumentEdit);
    makeControl(NAMED(dgDocumentItems), tsDocumentEdit);
    dgDocumentItems->setTable(vtItemSpecs);
    dgDocumentItems->addColumn("ItemName", "Document Item", 150);
    dgDocumentItems->addColumn("ItemType", "Type", 70);
    dgDocumentItems->setReadOnly(true);
    v->addWidget(dgDocumentItems, 1);
    auto* item = new QFormLayout;
    makeControl(NAMED(edItemName), tsDocumentEdit);
    edItemName->setMaxLength(30);
    item->addRow("Name", edItemName);
    makeControl(NAMED(cbDocItemType), tsDocumentEdit);
    cbDocItemType->addItems({"TEXT", "IMAGE", "LINES"});
    cbDocItemType->setEnabled(false);
    item->addRow("Type", cbDocItemType);
    v->addLayout(item);
    makeControl(NAMED(dnItemSpecs), tsDocumentEdit);
    dnItemSpecs->setShownActions(
        {dnItemSpecs->actInsert, dnItemSpecs->actPost, dnItemSpecs->actCancel});
    dnItemSpecs->actInsert->setToolTip("Add Item");
    dnItemSpecs->actPost->setToolTip("Save Changes");
    dnItemSpecs->actCancel->setToolTip("Cancel Changes");
    makeControl(NAMED(btDeleteItem), tsDocumentEdit, "Delete");
    v->addWidget(row(tsDocumentEdit, {dnItemSpecs, btDeleteItem}));
    makeControl(NAMED(pcItemTypeSpecs), tsDocumentEdit);
    buildPropertySheets();
    v->addWidget(pcItemTypeSpecs);
    makeControl(NAMED(btZoomIn), tsDocumentEdit, "Zoom In");
    makeControl(NAMED(btZoomOut), tsDocumentEdit, "Zoom Out");
    makeControl(NAMED(btRedrawDesign), tsDocumentEdit, "Redraw");
    v->addWidget(row(tsDocumentEdit, {btZoomIn, btZoomOut, btRedrawDesign}));
    makeControl(NAMED(rgTextMode), tsDocumentEdit, "Text  Mode");
    rgTextMode->setItems({"Project Data", "Fiield Name"});
    // Set before wireItemControls connects the group, so choosing the starting mode here cannot
    // set off a redraw of a design that has not been read yet. The index itself is cast to
    // DesignatedTextMode in sources(), so the order of the two captions has a meaning.
    rgTextMode->setItemIndex(0);
    makeControl(NAMED(btSaveDesign), tsDocumentEdit, "Save");
    v->addWidget(row(tsDocumentEdit, {rgTextMode, btSaveDesign}));
}

// Builds one sheet for each item type; SetPropertiesTabSheet later shows the one that fits the
// current item. The font list is still empty after this and is filled at the end of the
// constructor.
void TfmDocumentDesign::buildPropertySheets() {
    const auto sheet = [this](TTabSheet*& s, const QString& name, const QString& caption) {
        s = makeControl<TTabSheet>(name, pcItemTypeSpecs);
        pcItemTypeSpecs->addTab(s, caption);
        return new QFormLayout(s);
    };
    // Takes the two edit pointers by reference and sets them. NAMED supplies a member together
    // with its name, so each use of it below fills two of the arguments.
    const auto position = [](QWidget* p, TEdit*& x, const QString& xn, TEdit*& y,
                             const QString& yn) {
        x = readOnlyNumber(xn, p);
        y = readOnlyNumber(yn, p);
        return row(p, {new QLabel("Horiz", p), x, new QLabel("Vert", p), y});
    };

    QFormLayout* f = sheet(tsDocItemImage, "tsDocItemImage", "Image properties");
    QWidget* p = tsDocItemImage;
    makeControl(NAMED(cbDocItemImageSource), p);
    // Editable, because the value may be one of the listed words or the path of a picture file,
    // typed or taken from the browse button.
    cbDocItemImageSource->setEditable(true);
    cbDocItemImageSource->addItems({"BLOCKLOGO", "STRIPLOGO", "CERTIFICATELOGO"});
    f->addRow(new QLabel("Image File Name", p));
    f->addRow(cbDocItemImageSource);
    makeControl(NAMED(btDocItemImageBrowse), p, "Browse and select image file");
    f->addRow(new QLabel("Select option or ...", p));
    f->addRow(btDocItemImageBrowse);
    f->addRow(new QLabel("Top Left Corner", p));
    f->addRow("Position", position(p, NAMED(edDocItemImageX), NAMED(edDocItemImageY)));
    f->addRow(new QLabel("Lower Right Corner", p));
    f->addRow("Position", position(p, NAMED(edDocItemImageX1), NAMED(edDocItemImageY1)));
    f->addRow(makeControl(NAMED(cbDocItemPreserveAspectRatio), p, "Preserve Aspect Ratio"));

    f = sheet(tsDocItemText, "tsDocItemText", "Text properties");
    p = tsDocItemText;
    makeControl(NAMED(cbDocItemTextField), p);
    cbDocItemTextField->setEditable(true);
    cbDocItemTextField->setMaxVisibleItems(20);
    cbDocItemTextField->setMinimumContentsLength(20);
    // The pages are narrow: the long caption and the row of style boxes stand over their
    // controls, not beside them.
    f->addRow(new QLabel("Type text or select text source", p));
    f->addRow(cbDocItemTextField);
    f->addRow("Position", position(p, NAMED(edDocItemTextX), NAMED(edDocItemTextY)));
    makeControl(NAMED(cbDocItemTextFontName), p);
    f->addRow("Font Name", cbDocItemTextFontName);
    makeControl(NAMED(edDocItemTextFontSize), p);
    edDocItemTextFontSize->setMaximumWidth(70);
    f->addRow("Font Size", edDocItemTextFontSize);
    makeControl(NAMED(cbDocItemFontBold), p, "Bold");
    makeControl(NAMED(cbDocItemFontItalic), p, "Italic");
    makeControl(NAMED(cbDocItemFontUnderline), p, "Underline");
    f->addRow(new QLabel("Font Style", p));
    f->addRow(row(p, {cbDocItemFontBold, cbDocItemFontItalic, cbDocItemFontUnderline}));
    makeControl(NAMED(rgDocItemTextJustification), p, "Justification");
    rgDocItemTextJustification->setItems({"Left", "Centre", "Right"});
    f->addRow(rgDocItemTextJustification);
    makeControl(NAMED(cbDocItemFontColour), p);
    f->addRow("Font Colour", cbDocItemFontColour);

    f = sheet(tsDocItemLine, "tsDocItemLine", "Line or Rectangle properties");
    p = tsDocItemLine;
    f->addRow(new QLabel("Start", p));
    f->addRow("Position", position(p, NAMED(edDocItemLineX), NAMED(edDocItemLineY)));
    f->addRow(new QLabel("End", p));
    f->addRow("Position", position(p, NAMED(edDocItemLineX1), NAMED(edDocItemLineY1)));
    makeControl(NAMED(edDocItemLineWidth), p);
    edDocItemLineWidth->setMaximumWidth(70);
    f->addRow("Line Width", edDocItemLineWidth);
    makeControl(NAMED(rgDocItemLineType), p, "Line Style (Width = 1)");
    // The order must match the penStyles array in writeItemControls and the index chosen in
    // loadItemControls: 0 solid, 1 dotted, 2 dashed.
    rgDocItemLineType->setItems({"Solid'", "Dotted", "Dashed"});
    rgDocItemLineType->setColumns(3);
    f->addRow(rgDocItemLineType);
    makeControl(NAMED(cbDocItemLineColour), p);
    f->addRow("Line Colour", cbDocItemLineColour);
}

// ---------------------------------------------------------------- tables and their events

void TfmDocumentDesign::wireTables() {
    dnDocumentDesignFiles->setTable(vtDocumentDesignFiles);
    dnItemSpecs->setTable(vtItemSpecs);
    // The navigators' own steps run first (connected first); these handle what follows.
    connect(dnDocumentDesignFiles->actInsert, &QAction::triggered, this,
            [this] { designNavigatorAction(dnDocumentDesignFiles->actInsert); });
    connect(dnDocumentDesignFiles->actPost, &QAction::triggered, this,
            [this] { designNavigatorAction(dnDocumentDesignFiles->actPost); });
    // Runs ahead of the navigator's own step. The item is erased while its row still holds the box
    // it was last drawn in, and the Tag of 1 keeps the table handlers out of the step.
    // itemNavigatorAction sets the Tag back to 0, so each action shown in this navigator has to be
    // connected to it below, or the handlers would stay silent.
    dnItemSpecs->BeforeAction = [this](QAction*) {
        BlankItemLocation();
        vtItemSpecs->Tag = 1;
    };
    for (QAction* a : {dnItemSpecs->actInsert, dnItemSpecs->actPost, dnItemSpecs->actCancel})
        connect(a, &QAction::triggered, this, [this, a] { itemNavigatorAction(a); });

    // A new design's name must make a file of its own in the document folder.
    vtDocumentDesignFiles->BeforePost = [this] {
        if (vtDocumentDesignFiles->Tag == 1 || vtDocumentDesignFiles->state() != TableState::Insert)
            return true;
        const QString name = vtDocumentDesignFiles->asString("Name");
        const QString problem = designNameProblem(name);
        if (!problem.isEmpty()) {
            Dialogs::message(MsgKind::Information, "The name : " + name +
                                                       " cannot be used for a Document Design\n\n" +
                                                       problem);
            return false;
        }
        const QString file = designFilePath(documentFolder(), name);
        if (fileExists(file)) {
            Dialogs::message(MsgKind::Information,
                             "A Document Design file : \n\n" + nativePath(file) +
                                 "\n\nalready exists. Please choose another name.");
            return false;
        }
        return true;
    };
    // A row without a name is a new design not yet typed in, so there is nothing to ask about.
    // Otherwise the user's answer about unsaved changes decides whether the cursor may leave.
    vtDocumentDesignFiles->BeforeScroll = [this] {
        if (vtDocumentDesignFiles->Tag == 1 || vtDocumentDesignFiles->asString("Name").isEmpty())
            return true;
        return OkToLeaveUnSavedDesign();
    };
    // Opens the design the cursor has reached. The name and orientation controls follow the cursor
    // even while the Tag is 1; reading the file does not, so the program can move through the list
    // without opening each design. A new row without a name has no file to read and stops before
    // that step.
    vtDocumentDesignFiles->AfterScroll = [this] {
        edDesignName->setText(vtDocumentDesignFiles->asString("Name"));
        rgPageOrientation->setItemIndex(
            vtDocumentDesignFiles->asString("PageOrientation") == "1" ? 1 : 0);
        if (vtDocumentDesignFiles->Tag == 1)
            return;
        if (vtDocumentDesignFiles->isEmpty()) {
            clearDesignView();
            return;
        }
        if (vtDocumentDesignFiles->asString("Name").isEmpty())
            return;
        // While this is set, listReadOrientation just remembers that the list needs correcting,
        // since writing to the row from inside its own scroll handler has to wait.
        openingFromList_ = true;
        ReadDocumentSpec(designFileName());
        openingFromList_ = false;
        RedrawDocumentDesign();
        showItemValues();
        // Comes last: whatever the reading and drawing did, the editor now holds what the file
        // gave, so nothing is unsaved.
        setUnsaved(false);
        // Queued after every question of the reading, so it runs once this handler is done.
        if (!landscapeToList_.isEmpty())
            QMetaObject::invokeMethod(
                this, [this] { writeReadOrientation(); }, Qt::QueuedConnection);
    };

    // This is how a user's edit enables Save. Code that wants a change counted as the user's calls
    // edit() with the Tag at 0; code that works inside busyItems has to call setUnsaved(true)
    // itself if the design really changed.
    vtItemSpecs->OnStateChange = [this] {
        if (vtItemSpecs->Tag == 1)
            return;
        if (vtItemSpecs->state() == TableState::Edit)
            setUnsaved(true);
    };
    vtItemSpecs->AfterPost = [this] {
        if (vtItemSpecs->Tag == 1)
            return;
        cbDocItemType->setEnabled(false);
        SetPropertiesTabSheet(vtItemSpecs->asString("ItemType"));
    };
    // A move in the item grid posts the item it leaves before the move: the item takes the
    // property controls and its new box there, while it can still be written.
    vtItemSpecs->BeforePost = [this] {
        if (vtItemSpecs->Tag == 1)
            return true;
        if (unsaved())
            writeItemControls();
        BlankItemLocation();
        RenderItemOnDesignImage();
        return true;
    };
    // The items the cursor leaves and reaches are drawn again as they stand: their boxes are
    // those of their last drawing, as nothing has changed them since.
    vtItemSpecs->BeforeScroll = [this] {
        if (vtItemSpecs->Tag == 1 || vtItemSpecs->isEmpty())
            return true;
        imItemCorner1->hide();
        imItemCorner2->hide();
        BlankItemLocation();
        drawCurrentItem();
        return true;
    };
    // showItemValues comes first so the controls show the new item before anything else can write
    // them back to a row. The handles go last because they are placed from the box held in the
    // row.
    vtItemSpecs->AfterScroll = [this] {
        if (vtItemSpecs->Tag == 1 || vtItemSpecs->isEmpty())
            return;
        showItemValues();
        if (unsaved())
            drawCurrentItem();
        PositionImageHighlight();
    };
}

void TfmDocumentDesign::wireItemControls() {
    // Typing in a box that stands for a field of the item edits the item.
    const auto bindText = [this](QLineEdit* edit, const char* field, bool number) {
        connect(edit, &QLineEdit::textEdited, this, [this, field, number](const QString& text) {
            if (vtItemSpecs->isEmpty())
                return;
            startItemEdit();
            if (number)
                vtItemSpecs->setValue(field, DecimalsOnly(text).toInt());
            else
                vtItemSpecs->setValue(field, text);
        });
    };
    bindText(edItemName, "ItemName", false);
    bindText(edDocItemTextFontSize, "FontSize", true);
    bindText(edDocItemLineWidth, "PenWidth", true);
    bindText(cbDocItemTextField->lineEdit(), "FieldText", false);
    bindText(cbDocItemImageSource->lineEdit(), "FileSource", false);
    connect(edItemName, &QLineEdit::editingFinished, this, [this] {
        if (cbDocItemType->isEnabled())
            cbDocItemType->setFocus();
    });
    // The row takes the new type before the sheet is changed, because SetPropertiesTabSheet
    // reloads the controls from the row and would otherwise put the old type back into this box.
    connect(cbDocItemType, &QComboBox::activated, this, [this](int) {
        startItemEdit();
        vtItemSpecs->setValue("ItemType", cbDocItemType->currentText());
        SetPropertiesTabSheet(cbDocItemType->currentText());
    });
    connect(cbDocItemTextField, &QComboBox::activated, this, [this](int) {
        startItemEdit();
        vtItemSpecs->setValue("FieldText", cbDocItemTextField->currentText());
    });
    connect(cbDocItemImageSource, &QComboBox::activated, this, [this](int) {
        startItemEdit();
        vtItemSpecs->setValue("FileSource", cbDocItemImageSource->currentText());
        Dialogs::message(MsgKind::Information, "Click the green tick button to confirm\n"
                                               "the change of Image File\n"
                                               "or the cross button to cancel");
    });
    // Changes of the user put the item into edit; the Post of the item navigator writes them.
    for (QCheckBox* c :
         {static_cast<QCheckBox*>(cbDocItemFontBold), static_cast<QCheckBox*>(cbDocItemFontItalic),
          static_cast<QCheckBox*>(cbDocItemFontUnderline),
          static_cast<QCheckBox*>(cbDocItemPreserveAspectRatio)})
        connect(c, &QCheckBox::clicked, this, [this] { startItemEdit(); });
    for (RadioGroup* g : {rgDocItemTextJustification, rgDocItemLineType})
        connect(g, &RadioGroup::Click, this, [this] { startItemEdit(); });
    for (QComboBox* c : {static_cast<QComboBox*>(cbDocItemFontColour),
                         static_cast<QComboBox*>(cbDocItemLineColour),
                         static_cast<QComboBox*>(cbDocItemTextFontName)})
        connect(c, &QComboBox::activated, this, [this] { startItemEdit(); });

    connect(btDocItemImageBrowse, &QPushButton::clicked, this,
            [this] { btDocItemImageBrowseClick(); });
    connect(btDeleteItem, &QPushButton::clicked, this, [this] { btDeleteItemClick(); });
    connect(btDeleteDesignFile, &QPushButton::clicked, this, [this] { btDeleteDesignFileClick(); });
    connect(btRefreshDesigns, &QPushButton::clicked, this, [this] { btRefreshDesignsClick(); });
    connect(btSaveDesign, &QPushButton::clicked, this, [this] { btSaveDesignClick(); });
    connect(btZoomIn, &QPushButton::clicked, this, [this] { btZoomClick(true); });
    connect(btZoomOut, &QPushButton::clicked, this, [this] { btZoomClick(false); });
    connect(btRedrawDesign, &QPushButton::clicked, this, [this] { RedrawDocumentDesign(); });
    connect(rgTextMode, &RadioGroup::Click, this, [this] { RedrawDocumentDesign(); });
    // Reached by a click on the tab and also by code that switches to the edit page, so opening
    // that page redraws the design. handleMouseDown blocks this signal on purpose.
    connect(pcDocumentDesigns, &QTabWidget::currentChanged, this, [this](int) {
        if (pcDocumentDesigns->currentWidget() == tsDocumentEdit)
            tsDocumentEditShow();
    });
    // The comments are not a field of the table; SaveDesignFile reads them from the memo. Putting
    // the design row into edit is what lets the navigator's post lead to a save. The focus test
    // keeps text set by the program from doing the same.
    connect(moFileComments, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_ || vtDocumentDesignFiles->isEmpty() || !moFileComments->hasFocus())
            return;
        if (vtDocumentDesignFiles->state() == TableState::Browse)
            vtDocumentDesignFiles->edit();
    });
    // The value goes into the row at once but stays pending. Posting it saves the file and reads
    // it again, and that reading gives the page its new shape.
    connect(rgPageOrientation, &RadioGroup::Click, this, [this] {
        if (vtDocumentDesignFiles->isEmpty())
            return;
        if (vtDocumentDesignFiles->state() == TableState::Browse)
            vtDocumentDesignFiles->edit();
        vtDocumentDesignFiles->setValue("PageOrientation",
                                        QString::number(rgPageOrientation->ItemIndex()));
        Dialogs::message(MsgKind::Information, "Click the green tick button to confirm\n"
                                               "the change of Page Orientation\n"
                                               "or the cross button to cancel");
    });
}

// Starts an edit once: in Browse it calls edit(), which enables Save through OnStateChange, and in
// Edit or Insert there is nothing left to do. loading_ stops the filling of the controls from
// being taken for a change of the user's.
void TfmDocumentDesign::startItemEdit() {
    if (loading_ || vtItemSpecs->isEmpty())
        return;
    if (vtItemSpecs->state() == TableState::Browse)
        vtItemSpecs->edit();
}

// The Save button's enabled state is the only record of unsaved changes. Qt also reports a widget
// as disabled when one of its parents is, so disabling the edit page would make changed designs
// look saved.
bool TfmDocumentDesign::unsaved() const {
    return btSaveDesign->isEnabled();
}

void TfmDocumentDesign::setUnsaved(bool on) {
    btSaveDesign->setEnabled(on);
}

// The orientation is read from the image's Tag and not from its size, since the size changes with
// the zoom. Code that changes the orientation must set the Tag before it calls this.
QSize TfmDocumentDesign::pageSize() const {
    return designPageSize(imDesignArea->Tag == DesignPageLongSide);
}

// From page units to screen pixels. There is no stored zoom factor: it is the image's present
// width against the page's width. The same ratio serves for vertical values, so the image's two
// sides have to be zoomed alike.
int TfmDocumentDesign::Zoomed(int V) const {
    return zoomedValue(V, imDesignArea->width(), pageSize().width());
}

// The way back, for mouse positions and distances. With the image at half the page's width, 50
// screen pixels stand for 100 page units.
int TfmDocumentDesign::UnZoomed(int V) const {
    return unzoomedValue(V, imDesignArea->width(), pageSize().width());
}

// A group with nothing chosen has index -1, which is raised to 0 so that the cast gets the first
// mode.
DesignSources TfmDocumentDesign::sources() {
    return programDesignSources(DesignatedTextMode(qMax(0, rgTextMode->ItemIndex())),
                                vtMemoStrings);
}

void TfmDocumentDesign::AddTextFieldOptions() {
    cbDocItemTextField->addItems(designatedTextFieldOptions());
}

// Follows the cursor of the design list. A caller that moves the cursor or deletes the row must
// take the path first, as DeleteDesignFile does.
QString TfmDocumentDesign::designFileName() const {
    return designFilePath(documentFolder(), vtDocumentDesignFiles->asString("Name"));
}

// ---------------------------------------------------------------- design files

void TfmDocumentDesign::GetDocumentDesigns() {
    vtDocumentDesignFiles->Tag = 1;
    vtDocumentDesignFiles->emptyTable();
    const QString folder = documentFolder();
    for (const QString& file : listFiles(folder, "*" + DesignFileExtension)) {
        const QString name = designNameOfFile(file);
        if (name.isEmpty())
            continue;
        vtDocumentDesignFiles->append();
        vtDocumentDesignFiles->setValue("Name", name);
        vtDocumentDesignFiles->setValue("PageOrientation", "0");
        vtDocumentDesignFiles->post();
        cbDocItemTextField->addItem(name);
    }
    vtDocumentDesignFiles->first();
    vtDocumentDesignFiles->Tag = 0;
    // The move to the first row happened while the handlers were off, so the handler is called by
    // hand. With no files in the folder it clears the view instead.
    vtDocumentDesignFiles->AfterScroll(); // opens the first design
    // Corrects the first row at once. The call that AfterScroll has queued then finds no
    // remembered name and does nothing.
    writeReadOrientation();
}

// A null page makes BlankItemLocation do nothing and makes paintCurrentItem begin with a new blank
// page, so no part of the previous design can show through.
void TfmDocumentDesign::clearDesignView() {
    vtItemSpecs->emptyTable();
    edDesignName->clear();
    loading_ = true;
    moFileComments->clear();
    loading_ = false;
    page_ = QImage();
    imDesignArea->clearPicture();
    imItemCorner1->hide();
    imItemCorner2->hide();
    showItemValues();
    setUnsaved(false);
}

// The row is added whether or not the line could be decoded, holding whatever the decoding left in
// the item. The failure is reported afterwards, once the table's handlers are on again.
void TfmDocumentDesign::DecodeItemParams(const QString& Line, const QString& Scope) {
    DesignItem item;
    QString error;
    const bool ok = decodeDesignItem(Line, Scope, item, &error);
    busyItems([&] {
        vtItemSpecs->append();
        writeItemToRow(*vtItemSpecs, item);
        vtItemSpecs->post();
    });
    if (!ok)
        Dialogs::message(MsgKind::Error, error);
}

// Replaces the items, comments and page shape by those of the file, and does not draw: callers
// follow it with RedrawDocumentDesign. If the file cannot be read the item table stays empty, and
// the return leaves just the inner function, so the Tag is restored and the image still placed.
void TfmDocumentDesign::ReadDocumentSpec(const QString& FileName) {
    landscapeToList_.clear();
    // Zero stands for a file read to its end. A failure sets it to the line where the reading
    // stopped, which SaveDesignFile uses to ask before items are lost.
    readUpToLine_ = 0;
    busyItems([&] {
        vtItemSpecs->emptyTable();
        TextLines lines;
        QString tooLarge;
        if (!readTextLines(FileName, lines, ListFileLimit, &tooLarge)) {
            Dialogs::message(MsgKind::Information,
                             tooLarge.isEmpty()
                                 ? "Cannot open document file : " + nativePath(FileName)
                                 : tooLarge);
            return;
        }
        const DesignReadResult r = readDesignLines(lines);
        // The grid takes the rows once, not after each of them.
        const ViewSignalsHeld held({vtItemSpecs});
        // The Tag goes first because pageSize() reads it. The resize also undoes any zoom, giving
        // the image one screen pixel for each page unit.
        imDesignArea->Tag = r.design.landscape ? DesignPageLongSide : DesignPageShortSide;
        imDesignArea->resize(pageSize());
        loading_ = true;
        moFileComments->setPlainText(r.design.comments.join('\n'));
        loading_ = false;
        if (r.design.landscape && vtDocumentDesignFiles->asString("PageOrientation") != "1")
            listReadOrientation();
        // The items found before a bad line are kept and can be worked on; the error is reported
        // after they are in the table.
        for (const DesignItem& item : r.design.items) {
            vtItemSpecs->append();
            writeItemToRow(*vtItemSpecs, item);
            vtItemSpecs->post();
        }
        if (!r.ok) {
            readUpToLine_ = r.errorLine;
            Dialogs::message(MsgKind::Error, designReadFailure(FileName, r.errorLine, r.error));
        }
        vtItemSpecs->first();
    });
    placeDesignImage();
}

// The radio group shows landscape at once, but the list row may have to wait. The design's name is
// kept, not just a flag, so a later write can tell whether the cursor is still on the same design.
void TfmDocumentDesign::listReadOrientation() {
    rgPageOrientation->setItemIndex(1);
    landscapeToList_ = vtDocumentDesignFiles->asString("Name");
    if (!openingFromList_)
        writeReadOrientation();
}

// Taking the name also clears it, so one reading corrects the row once, however many calls follow.
// Nothing is written if the cursor has moved to another design or the row already says landscape.
void TfmDocumentDesign::writeReadOrientation() {
    VirtualTable* t = vtDocumentDesignFiles;
    const QString name = std::exchange(landscapeToList_, QString());
    if (name.isEmpty() || t->isEmpty() || t->asString("Name") != name ||
        t->asString("PageOrientation") == "1")
        return;
    // A row the user is editing gets the value but is left unposted, so their other changes can
    // still be cancelled. Otherwise the row is edited and posted here. The Tag of 1 keeps this
    // from counting as a move or a post by the user.
    const bool pending = t->state() != TableState::Browse;
    t->Tag = 1;
    if (!pending)
        t->edit();
    t->setValue("PageOrientation", "1");
    if (!pending)
        t->post();
    t->Tag = 0;
}

// False means that the user declined or the file could not be written; the editor's content and
// the unsaved mark are then left as they were.
bool TfmDocumentDesign::SaveDesignFile() {
    // The orientation saved below comes from the list row. Without this step a landscape design
    // whose correction is still queued would be written as portrait.
    writeReadOrientation();
    const QString file = designFileName();
    // The items after a line that could not be read are still in the file, not in the editor.
    if (readUpToLine_ > 0 &&
        Dialogs::message(MsgKind::Confirmation,
                         "Document Design file : \n\n" + nativePath(file) +
                             "\n\nwas read only up to line " + QString::number(readUpToLine_) +
                             ". Saving it now leaves out every item from that line on.\n\n"
                             "Save anyway ?",
                         mbYes | mbNo) != mbYes)
        return false;
    DocumentDesign design;
    // Splitting an empty text gives a list with one empty line, so an empty memo is turned into an
    // empty list to avoid writing a blank comment line. Two lines of text give a list of two.
    design.comments = moFileComments->toPlainText().isEmpty()
                          ? QStringList()
                          : moFileComments->toPlainText().split('\n');
    design.landscape = vtDocumentDesignFiles->asString("PageOrientation") == "1";
    busyItems([&] { design.items = itemsOfTable(*vtItemSpecs); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = writeTextFileAtomically(file, designFileLines(design));
    // The normal cursor is back before any message box opens, so the user does not answer a
    // question under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Dialogs::message(MsgKind::Information, "Cannot create / rewrite the file : \n\n" +
                                                   nativePath(file) +
                                                   "\n\nIs the file open in another application ?");
        return false;
    }
    // Saved before it says so: the message box takes the focus, and leaving the window must not
    // warn about the changes just written.
    readUpToLine_ = 0;
    setUnsaved(false);
    Dialogs::message(MsgKind::Information,
                     "Document Design file : \n\n" + nativePath(file) + "\n\nSucessfully saved");
    return true;
}

// Writes the first file of a new design from its comments alone. The sample item shown during the
// insert is not passed on; designNavigatorAction reads the new file afterwards, and the editor
// shows what that holds.
bool TfmDocumentDesign::CreateDesignFile() {
    const QStringList comments = moFileComments->toPlainText().isEmpty()
                                     ? QStringList()
                                     : moFileComments->toPlainText().split('\n');
    if (!writeTextFileAtomically(designFileName(), newDesignFileLines(comments))) {
        Dialogs::message(MsgKind::Information, "Cannot create the file");
        return false;
    }
    Dialogs::message(MsgKind::Confirmation,
                     "Document Design file : " + vtDocumentDesignFiles->asString("Name") +
                         " sucessfully created");
    return true;
}

// Yes does not clear the unsaved mark: that is left to the caller, after which the old design is
// replaced. No brings the edit page forward, where the Save button is.
bool TfmDocumentDesign::OkToLeaveUnSavedDesign() {
    if (!unsaved())
        return true;
    if (Dialogs::message(MsgKind::Warning,
                         changedCaption(vtDocumentDesignFiles->asString("Name")) +
                             "\n\nOk to abandon changes ?",
                         mbYes | mbNo) == mbYes)
        return true;
    pcDocumentDesigns->setCurrentWidget(tsDocumentEdit);
    return false;
}

// Follows the navigator's own step, so the table's state tells whether the step went through:
// Insert after an accepted insert, Browse after an accepted post. A name refused by BeforePost
// leaves the row in Insert, and then nothing is written.
void TfmDocumentDesign::designNavigatorAction(QAction* action) {
    VirtualTable* t = vtDocumentDesignFiles;
    if (action == dnDocumentDesignFiles->actInsert && t->state() == TableState::Insert) {
        t->setValue("PageOrientation", "0");
        // The new design has no file yet, so the item table is given one default item to hold
        // until the post creates the file.
        busyItems([&] {
            vtItemSpecs->emptyTable();
            vtItemSpecs->append();
            PopulateDefaultDesignItem();
            vtItemSpecs->post();
        });
        page_ = blankDesignPage(designPageSize(false));
        imDesignArea->Tag = DesignPageShortSide;
        imDesignArea->setPicture(page_);
        imItemCorner1->hide();
        imItemCorner2->hide();
        loading_ = true;
        moFileComments->clear();
        loading_ = false;
        dgDocumentDesignFiles->setReadOnly(false);
        dgDocumentDesignFiles->setFocus();
        dgDocumentDesignFiles->edit(dgDocumentDesignFiles->currentIndex());
    } else if (action == dnDocumentDesignFiles->actPost && t->state() == TableState::Browse &&
               !t->isEmpty()) {
        // An existing file means a posted edit of a listed design, a missing one a new design.
        // Either way the file is read again below, so that the editor shows what is stored.
        const bool saved = fileExists(designFileName()) ? SaveDesignFile() : CreateDesignFile();
        dgDocumentDesignFiles->setReadOnly(true);
        // A design read only in part and not saved stays in the editor as it is.
        if (!saved && readUpToLine_ > 0)
            return;
        ReadDocumentSpec(designFileName());
        RedrawDocumentDesign();
    }
}

void TfmDocumentDesign::btSaveDesignClick() {
    if (vtDocumentDesignFiles->isEmpty())
        return;
    // An item still being edited is taken in first; otherwise the file would be written without
    // the values standing in its controls.
    if (vtItemSpecs->state() != TableState::Browse)
        itemNavigatorAction(dnItemSpecs->actPost);
    // The row is posted directly and not through the navigator's action, whose handler would save
    // the file and read it again. The save below then writes it once.
    if (vtDocumentDesignFiles->state() == TableState::Edit) {
        vtDocumentDesignFiles->Tag = 1;
        vtDocumentDesignFiles->post();
        vtDocumentDesignFiles->Tag = 0;
    }
    SaveDesignFile();
}

void TfmDocumentDesign::btDeleteDesignFileClick() {
    VirtualTable* t = vtDocumentDesignFiles;
    if (t->isEmpty())
        return;
    // A pending edit, such as a changed orientation, is closed first so that the deletion starts
    // from a row at rest. The Tag of 1 keeps the handlers out of this post.
    if (t->state() == TableState::Edit) {
        t->Tag = 1;
        t->post();
        t->Tag = 0;
    }
    DeleteDesignFile();
}

// The row is removed just when the file is gone. If the user declines or the deletion fails, the
// design stays in the list and its unsaved changes stay in the editor.
void TfmDocumentDesign::DeleteDesignFile() {
    const QString file = designFileName();
    if (Dialogs::message(MsgKind::Confirmation,
                         "Ok to delete the design file : " + nativePath(file),
                         mbYes | mbNo) != mbYes)
        return;
    bool deleted = false;
    if (recycleDeletedFiles()) {
        deleted = RecycleFile(file);
        if (deleted)
            Dialogs::message(MsgKind::Confirmation,
                             "Design file : " + nativePath(file) + " - moved to Recycle Bin");
        else
            Dialogs::message(MsgKind::Error, "Could not delete design file : " + nativePath(file));
    } else {
        deleted = deleteFile(file);
    }
    if (!deleted)
        return;
    // The design is gone: its changes have nowhere to go.
    setUnsaved(false);
    vtDocumentDesignFiles->deleteRecord();
}

void TfmDocumentDesign::btRefreshDesignsClick() {
    VirtualTable* t = vtDocumentDesignFiles;
    if (t->state() == TableState::Edit) {
        t->Tag = 1;
        t->post();
        t->Tag = 0;
    }
    // Ask about the open design's changes before the list is rebuilt, naming that design.
    if (!t->isEmpty() && !OkToLeaveUnSavedDesign())
        return;
    // The question has been answered by now, and the marker must not make the rebuilt list ask it
    // again.
    setUnsaved(false);
    GetDocumentDesigns();
}

// ---------------------------------------------------------------- items

void TfmDocumentDesign::PopulateDefaultDesignItem() {
    DesignItem item;
    item.Scope = "HEADER";
    item.ItemName = "new item";
    item.ItemType = "TEXT";
    item.FontName = "Arial";
    item.FontSize = 10;
    item.FontStyle = "[ ]";
    item.FieldText = "new text";
    item.PenStyle = "SOLID";
    item.PenWidth = 1;
    item.X1 = 100;
    item.Y1 = 100;
    item.XBR = 100;
    item.YBR = 100;
    writeItemToRow(*vtItemSpecs, item);
}

// Completes the navigator's step, which ran with the handlers off, and turns them on again at the
// end. btSaveDesignClick also calls it directly, without the preparation in BeforeAction, so it
// cannot rely on the item having been erased or on the Tag being 1.
void TfmDocumentDesign::itemNavigatorAction(QAction* action) {
    VirtualTable* t = vtItemSpecs;
    if (action == dnItemSpecs->actInsert) {
        if (t->state() == TableState::Insert) {
            PopulateDefaultDesignItem();
            t->post();
        }
        RenderItemOnDesignImage();
        // Needed here because the insert ran with the Tag at 1, so OnStateChange did not mark the
        // design as changed.
        setUnsaved(true);
        cbDocItemType->setEnabled(true);
        showItemValues();
        SetPropertiesTabSheet("TEXT");
        edItemName->setFocus();
    } else if (action == dnItemSpecs->actPost) {
        if (!t->isEmpty()) {
            // Through the navigator the item is already erased, but on the direct call from the
            // Save button it is not. The erasure comes before the controls are written, while the
            // row still describes the old drawing.
            BlankItemLocation();
            cbDocItemType->setEnabled(false);
            // The navigator's own post ran without the BeforePost handler, so the values held just
            // by the controls are not in the row yet. This opens the row again if necessary,
            // writes them and posts.
            SaveItemControlChanges();
            RenderItemOnDesignImage();
            PositionImageHighlight();
        }
    } else if (action == dnItemSpecs->actCancel) {
        // The row holds its earlier values again, but BeforeAction erased the item from the page,
        // so it has to be drawn once more.
        RenderItemOnDesignImage();
        showItemValues();
    }
    t->Tag = 0;
}

void TfmDocumentDesign::btDeleteItemClick() {
    VirtualTable* t = vtItemSpecs;
    if (t->isEmpty())
        return;
    if (Dialogs::message(MsgKind::Confirmation,
                         "Ok to delete the " + t->asString("ItemType") + " item ...\n\n" +
                             t->asString("ItemName") + " ?",
                         mbYes | mbNo) != mbYes)
        return;
    // The row is still there to tell where the item was; after the deletion its box is lost.
    BlankItemLocation();
    busyItems([&] { t->deleteRecord(); });
    setUnsaved(true);
    // The whole design is painted again, not just the gap: erasing one box can take away parts of
    // other items that overlap it. The redraw also hides the handles, which belonged to the
    // deleted item.
    RedrawDocumentDesign();
    showItemValues();
}

// Unless the Tag is 1, the post runs BeforePost, which erases and draws the item itself.
void TfmDocumentDesign::SaveItemControlChanges() {
    if (vtItemSpecs->isEmpty())
        return;
    if (vtItemSpecs->state() == TableState::Browse)
        vtItemSpecs->edit();
    writeItemControls();
    vtItemSpecs->post();
}

// Starts from the row, so what these controls do not hold, such as the coordinates and the drawn
// box, is kept. Name, type, font size, line width and picture source are not written here either:
// their own handlers put them into the row as the user changes them. The row must be in edit, and
// posting is left to the caller.
void TfmDocumentDesign::writeItemControls() {
    DesignItem item = itemOfRow(*vtItemSpecs);
    item.PreserveAspect = cbDocItemPreserveAspectRatio->isChecked() ? 1 : 0;
    item.FontName = cbDocItemTextFontName->currentText();
    item.FontStyle =
        designFontStyle(cbDocItemFontBold->isChecked(), cbDocItemFontItalic->isChecked(),
                        cbDocItemFontUnderline->isChecked());
    // The colour is kept as a signed 32-bit number and turned back through quint32 when loaded.
    // For example 4278190335 is stored as -16776961 and comes back as 4278190335; without the
    // unsigned step it would come back negative.
    item.FontColour = int(quint32(cbDocItemFontColour->Selected()));
    item.Justification = qMax(0, rgDocItemTextJustification->ItemIndex());
    item.FieldText = cbDocItemTextField->currentText();
    static const char* penStyles[] = {"SOLID", "DOTTED", "DASHED"};
    // No choice is index -1, which qBound raises to 0, so the item is written as SOLID.
    item.PenStyle = penStyles[qBound(0, rgDocItemLineType->ItemIndex(), 2)];
    item.PenColour = int(quint32(cbDocItemLineColour->Selected()));
    writeItemToRow(*vtItemSpecs, item);
}

// An empty table gives an empty type, which matches no sheet, so the property pages disappear
// together with the last item.
void TfmDocumentDesign::showItemValues() {
    SetPropertiesTabSheet(vtItemSpecs->isEmpty() ? QString() : vtItemSpecs->asString("ItemType"));
}

// Sheets are found by pointer, so their order in the tab control does not matter. The type given
// may be ahead of the row, but the controls are loaded from the row, so callers that change the
// type should store it there first.
void TfmDocumentDesign::SetPropertiesTabSheet(const QString& ItemType) {
    const QList<std::pair<TTabSheet*, QString>> sheets = {
        {tsDocItemImage, "IMAGE"}, {tsDocItemText, "TEXT"}, {tsDocItemLine, "LINES"}};
    for (const auto& [sheet, type] : sheets) {
        const int index = pcItemTypeSpecs->indexOf(sheet);
        pcItemTypeSpecs->setTabVisible(index, type == ItemType);
        if (type == ItemType)
            pcItemTypeSpecs->setCurrentIndex(index);
    }
    // Without an item (no design, or a design without items) there is no sheet to show, and the
    // page control is not shown empty.
    pcItemTypeSpecs->setVisible(ItemType == "IMAGE" || ItemType == "TEXT" || ItemType == "LINES");
    loadItemControls();
}

// Copies the row into the controls with loading_ set, so that their signals do not start an edit.
// With an empty table the controls keep their old values, which are out of sight because the
// property pages are hidden.
void TfmDocumentDesign::loadItemControls() {
    if (vtItemSpecs->isEmpty())
        return;
    loading_ = true;
    const DesignItem item = itemOfRow(*vtItemSpecs);
    edItemName->setText(item.ItemName);
    cbDocItemType->setCurrentIndex(cbDocItemType->findText(item.ItemType));
    cbDocItemImageSource->setEditText(item.FileSource);
    cbDocItemPreserveAspectRatio->setChecked(item.PreserveAspect == 1);
    for (auto [edit, value] : {std::pair{edDocItemImageX, item.X},
                               {edDocItemImageY, item.Y},
                               {edDocItemImageX1, item.X1},
                               {edDocItemImageY1, item.Y1},
                               {edDocItemTextX, item.X},
                               {edDocItemTextY, item.Y},
                               {edDocItemLineX, item.X},
                               {edDocItemLineY, item.Y},
                               {edDocItemLineX1, item.X1},
                               {edDocItemLineY1, item.Y1}})
        edit->setText(QString::number(value));
    cbDocItemTextFontName->setCurrentIndex(cbDocItemTextFontName->findText(item.FontName));
    // The words are searched for anywhere in the text, in any order and in either case. The
    // default item's "[ ]" holds none of them and leaves the three boxes clear.
    const QString style = upperAscii(item.FontStyle);
    cbDocItemFontBold->setChecked(style.contains("BOLD"));
    cbDocItemFontItalic->setChecked(style.contains("ITALIC"));
    cbDocItemFontUnderline->setChecked(style.contains("UNDERLINE"));
    rgDocItemTextJustification->setItemIndex(item.Justification);
    cbDocItemFontColour->setSelected(qint64(quint32(item.FontColour)));
    // The field may hold free text that is not in the list. A listed text is also selected there,
    // and the edit text is set in both cases so that the box shows exactly what the row holds.
    const int listed = cbDocItemTextField->findText(item.FieldText);
    if (listed >= 0)
        cbDocItemTextField->setCurrentIndex(listed);
    cbDocItemTextField->setEditText(item.FieldText);
    edDocItemTextFontSize->setText(QString::number(item.FontSize));
    edDocItemLineWidth->setText(QString::number(item.PenWidth));
    const QString pen = upperAscii(item.PenStyle);
    if (pen.contains("SOLID"))
        rgDocItemLineType->setItemIndex(0);
    else if (pen.contains("DOTTED"))
        rgDocItemLineType->setItemIndex(1);
    else if (pen.contains("DASHED"))
        rgDocItemLineType->setItemIndex(2);
    cbDocItemLineColour->setSelected(qint64(quint32(item.PenColour)));
    loading_ = false;
}

// ---------------------------------------------------------------- the page

void TfmDocumentDesign::placeDesignImage() {
    const QSize view = sbDesignArea->viewport()->size();
    const QSize image = imDesignArea->size();
    imDesignArea->move(centredOffset(view.width(), image.width()),
                       centredOffset(view.height(), image.height()));
    sbDesignContent->resize(qMax(view.width(), imDesignArea->x() + image.width()),
                            qMax(view.height(), imDesignArea->y() + image.height()));
}

// Starts from a blank page, so nothing of an earlier drawing remains. The handles are hidden and
// not brought back; a caller that wants them calls PositionImageHighlight afterwards.
void TfmDocumentDesign::RedrawDocumentDesign() {
    page_ = blankDesignPage(pageSize());
    imItemCorner1->hide();
    imItemCorner2->hide();
    RenderDesignOnDesignImage();
}

// Paints the items in table order, so later ones lie over earlier ones, and stores the box each
// was given. The cursor is put back on the item it came from.
void TfmDocumentDesign::RenderDesignOnDesignImage() {
    {
        // The grid follows the pass once at its end and the page is shown once: drawing a
        // design takes time in proportion to its items, not to their square.
        const ViewSignalsHeld held({vtItemSpecs});
        busyItems([&] {
            const int current = vtItemSpecs->recNo();
            // Record numbers count from 1, so with three items the loop paints 1, 2 and 3 and
            // stops before asking for a fourth. An empty table does not enter it.
            for (vtItemSpecs->first(); !vtItemSpecs->isEmpty();) {
                writeCurrentItemBox(paintCurrentItem());
                if (vtItemSpecs->recNo() >= vtItemSpecs->recordCount())
                    break;
                vtItemSpecs->next();
            }
            if (current > 0)
                vtItemSpecs->setRecNo(current);
        });
    }
    imDesignArea->setPicture(page_);
}

// Works on a copy of the row and paints the bitmap without showing it, which lets a full redraw
// show the page once. The returned copy carries the box for writeCurrentItemBox; the row itself is
// left alone.
DesignItem TfmDocumentDesign::paintCurrentItem() {
    if (page_.isNull())
        page_ = blankDesignPage(pageSize());
    DesignItem item = itemOfRow(*vtItemSpecs);
    const QVector<DisplayItem> display = designItemDisplay(item, sources(), pageSize());
    paintOnDesignPage(page_, display);
    return item;
}

// Draws and shows the item without writing its box. The scroll handlers use it because the row is
// not being changed there.
DesignItem TfmDocumentDesign::drawCurrentItem() {
    DesignItem item = paintCurrentItem();
    imDesignArea->setPicture(page_);
    return item;
}

// Draws the item and stores its new box in the row. The old drawing is not removed, so after a
// change BlankItemLocation must have run before the new values went in.
void TfmDocumentDesign::RenderItemOnDesignImage() {
    if (vtItemSpecs->isEmpty())
        return;
    writeCurrentItemBox(drawCurrentItem());
}

void TfmDocumentDesign::writeCurrentItemBox(const DesignItem& item) {
    // The box is not part of the design: writing it is no change of the user's.
    busyItems([&] {
        // A row already in edit or insert keeps that state, and its owner posts it. Posting here
        // would end the user's edit, and inside BeforePost it would start a second post.
        const bool pending = vtItemSpecs->state() != TableState::Browse;
        if (!pending)
            vtItemSpecs->edit();
        writeItemToRow(*vtItemSpecs, item);
        if (!pending)
            vtItemSpecs->post();
    });
}

// Works from the values in the row, so it has to run before they change: with a new position in
// the row, the old drawing would stay on the page.
void TfmDocumentDesign::BlankItemLocation() {
    if (vtItemSpecs->isEmpty() || page_.isNull())
        return;
    paintOnDesignPage(page_, designItemErasure(itemOfRow(*vtItemSpecs)));
    imDesignArea->setPicture(page_);
}

// Reads the box stored by the last drawing, so it belongs after RenderItemOnDesignImage. The
// handles lie beside the image in the content widget and not inside it, which is why the image's
// own position is added.
void TfmDocumentDesign::PositionImageHighlight() {
    if (vtItemSpecs->isEmpty())
        return;
    const DesignItem item = itemOfRow(*vtItemSpecs);
    const QPoint origin = imDesignArea->pos();
    imItemCorner1->move(origin +
                        QPoint(Zoomed(item.XTL + item.JustificationAdjust), Zoomed(item.YTL)));
    // Drawn inward from the lower right corner: if that corner falls at 300 pixels, the handle, 16
    // wide, begins at 284. A text item gets no such handle, as it is moved but not sized by
    // dragging.
    imItemCorner2->move(origin + QPoint(Zoomed(item.XBR + item.JustificationAdjust) - HandleSize,
                                        Zoomed(item.YBR) - HandleSize));
    imItemCorner1->show();
    imItemCorner1->raise();
    imItemCorner2->setVisible(item.ItemType != QLatin1String("TEXT"));
    imItemCorner2->raise();
}

// Changes the image's size on screen and nothing in the design. Both sides take the same step,
// which keeps the width ratio used by Zoomed good for heights as well, and the picture stretches,
// so no redraw is needed.
void TfmDocumentDesign::btZoomClick(bool zoomIn) {
    imDesignArea->resize(zoomStep(imDesignArea->width(), zoomIn),
                         zoomStep(imDesignArea->height(), zoomIn));
    placeDesignImage();
    if (imItemCorner1->isVisible())
        PositionImageHighlight();
}

void TfmDocumentDesign::tsDocumentEditShow() {
    pcDocumentDesigns->setTabText(pcDocumentDesigns->indexOf(tsDocumentEdit),
                                  "Editing ... " + vtDocumentDesignFiles->asString("Name"));
    RedrawDocumentDesign();
}

// A cancelled dialog leaves the item as it was. The old picture is erased before the new source
// goes into the row, and the new one is drawn after it.
void TfmDocumentDesign::btDocItemImageBrowseClick() {
    if (vtItemSpecs->isEmpty())
        return;
    const QString folder = extractFilePath(vtItemSpecs->asString("FileSource"));
    const QString chosen = Dialogs::openFile(
        "Select Directory and click: Open", directoryExists(folder) ? folder : QString(),
        "JPG/PNG/GIF/BMP/TIF files|*.jpg;*.png;*.gif;*.bmp;*.tif");
    pictureChosen_ = true;
    if (chosen.isEmpty())
        return;
    if (chosen.contains(QLatin1Char(','))) {
        // The design file separates its fields by commas and has no way to quote one.
        Dialogs::message(MsgKind::Information,
                         "The picture file : " + nativePath(chosen) +
                             "\n\ncannot be used: its path holds a comma. Please rename or move "
                             "the file.");
        return;
    }
    BlankItemLocation();
    busyItems([&] {
        if (vtItemSpecs->state() == TableState::Browse)
            vtItemSpecs->edit();
        vtItemSpecs->setValue("FileSource", chosen);
        vtItemSpecs->post();
    });
    // The row was changed with the handlers off, so the design has to be marked as changed by
    // hand.
    setUnsaved(true);
    RenderItemOnDesignImage();
    loadItemControls();
}

// The edit page is opened first, which redraws the design if it was not in front, so the boxes
// tested below are those of the present drawing.
void TfmDocumentDesign::imDesignAreaMouseDown(QPoint pos) {
    pcDocumentDesigns->setCurrentWidget(tsDocumentEdit);
    const int px = UnZoomed(pos.x());
    const int py = UnZoomed(pos.y());
    int found = -1;
    busyItems([&] {
        found = designItemAt(itemsOfTable(*vtItemSpecs), px, py);
        // The search counts from 0 and records from 1: the first item is found as 0 and becomes
        // record 1. A click that hits nothing gives -1, and the current item stays selected. The
        // scroll handlers are off during this, so the steps after it show, draw and mark the item.
        if (found >= 0)
            vtItemSpecs->setRecNo(found + 1);
        showItemValues();
        RenderItemOnDesignImage();
        PositionImageHighlight();
    });
}

// Begins a drag by erasing the item from the page; handleMouseUp draws it in its new place. The
// handle's Tag of 1 says that a drag is under way.
void TfmDocumentDesign::handleMouseDown(TImage* handle) {
    if (pcDocumentDesigns->currentWidget() != tsDocumentEdit) {
        // With the signal let through, opening the page would redraw the design, which hides both
        // handles, including the one being pressed, and paints the item that is about to be
        // erased.
        QSignalBlocker block(pcDocumentDesigns);
        pcDocumentDesigns->setCurrentWidget(tsDocumentEdit);
    }
    handle->Tag = 1;
    BlankItemLocation();
    // The handle stays where it was pressed, holding the mouse until the release.
    if (handle == imItemCorner1)
        imItemCorner2->hide();
}

// The handle has not moved since the press, so the release position, measured from the handle's
// corner, is the distance dragged. It is turned into page units before the item is moved or sized.
// A release without a press recorded in the Tag is ignored.
void TfmDocumentDesign::handleMouseUp(TImage* handle, QPoint pos) {
    if (handle->Tag != 1 || vtItemSpecs->isEmpty())
        return;
    handle->Tag = 0;
    DesignItem item = itemOfRow(*vtItemSpecs);
    const int dx = UnZoomed(pos.x());
    const int dy = UnZoomed(pos.y());
    if (handle == imItemCorner1)
        moveDesignItem(item, dx, dy, pageSize());
    else
        sizeDesignItem(item, dx, dy, pageSize(), UnZoomed(SmallestSizedWidth));
    if (vtItemSpecs->state() == TableState::Browse)
        vtItemSpecs->edit(); // a change of the user's
    writeItemToRow(*vtItemSpecs, item);
    busyItems([&] { vtItemSpecs->post(); });
    // This order is needed: drawing stores the new box, the controls then show the new
    // coordinates, and the handles are placed from that box.
    RenderItemOnDesignImage();
    loadItemControls();
    PositionImageHighlight();
}

// ---------------------------------------------------------------- window events

void TfmDocumentDesign::FormActivate() {
    fmMainForm->ActiveWindow = "fmDocumentDesign";
}

// Acts when the window stops being the active one. If another program took the focus, Qt has no
// active window to report, the search below ends at once, and unsaved changes are warned about.
void TfmDocumentDesign::changeEvent(QEvent* e) {
    TForm::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    // A message box or file dialog the editor opens takes the focus from it: the user has not
    // left the editor, and a warning over the editor's own question would only hide it.
    bool ownDialog = false;
    for (QWidget* w = QApplication::activeWindow(); w && !ownDialog; w = w->parentWidget())
        ownDialog = w == this;
    if (unsaved() && !pictureChosen_ && isVisible() && !ownDialog)
        Dialogs::message(MsgKind::Warning,
                         changedCaption(vtDocumentDesignFiles->asString("Name")) +
                             "\n\nPlease reopen the Document Design window to save\n"
                             "these changes before closing " +
                             fmMainForm->SystemName,
                         mbOK);
    // Cleared just while it still names this window: another window of the program may have been
    // activated in the meantime and put its own name there.
    if (fmMainForm && fmMainForm->ActiveWindow == QLatin1String("fmDocumentDesign"))
        fmMainForm->ActiveWindow.clear();
}

// The page is centred again for the new view, and visible handles follow it. The test covers a
// resize that comes before the page image is made.
void TfmDocumentDesign::resizeEvent(QResizeEvent* e) {
    TForm::resizeEvent(e);
    if (imDesignArea) {
        placeDesignImage();
        if (imItemCorner1->isVisible())
            PositionImageHighlight();
    }
}
