// The main window's costing controls: the additional items and order tables with their events,
// the additional price note, and the certificate of compliance page.
#include "catalogue/catalogue_symbols.h"
#include "catalogue/component_grid_cells.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_sub_component_prices.h"
#include "common/clock.h"
#include "common/paths.h"
#include "costing/additional_items.h"
#include "costing/certificate_fill.h"
#include "costing/costing_views.h"
#include "costing/order_options.h"
#include "model/project_tables.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/widgets/focus_events.h"
#include "platform/widgets/make_control.h"
#include "project/project_record_controls.h"
#include "services/settings_face.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>
#include <memory>

namespace {

// With a null form the memo is made but not placed and the label goes unused; withFillButton then
// sets it on a row beside its button. Lines do not wrap, so one typed line stays one shown line,
// which is how the line limits of these memos count.
TMemo* certMemo(QWidget* parent, QFormLayout* form, const char* name, const QString& label) {
    auto* memo = makeControl<TMemo>(name, parent);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setMaximumHeight(90);
    if (form)
        form->addRow(label, memo);
    return memo;
}

TDateTimePicker* certDate(QWidget* parent, QFormLayout* form, const char* name,
                          const QString& label) {
    auto* picker = makeControl<TDateTimePicker>(name, parent);
    picker->setDisplayFormat("dd-MMM-yyyy");
    picker->setCalendarPopup(true);
    // The date is set before buildCertificatePage connects the change signals, so filling it in
    // here does not count as a change to the project.
    picker->setDate(currentDate());
    form->addRow(label, picker);
    return picker;
}

// A control and its fill button ">" (with its hint) on one row of the form.
TButton* withFillButton(QWidget* parent, QFormLayout* form, const QString& label, QWidget* filled,
                        const char* name, const QString& hint) {
    auto* button = makeControl<TButton>(name, parent, ">");
    button->setToolTip(hint);
    button->setFixedWidth(30);
    auto* line = new QHBoxLayout;
    // The filled control takes all the spare width. The button keeps its 30 pixels and stays at
    // the top, level with the first line when the control is a tall memo.
    line->addWidget(filled, 1);
    line->addWidget(button, 0, Qt::AlignTop);
    form->addRow(label, line);
    return button;
}

// A fixed text of the form, wrapped to the page's width.
QLabel* formText(QWidget* parent, QFormLayout* form, const QString& text,
                 const char* style = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (style)
        label->setStyleSheet(style);
    form->addRow(label);
    return label;
}

TImage* formPicture(QWidget* parent, QFormLayout* form, const char* name, QSize size,
                    const QString& label) {
    auto* image = makeControl<TImage>(name, parent);
    // Stretching together with the fixed size keeps the form's layout the same whatever the
    // dimensions of the picture loaded later.
    image->setStretch(true);
    image->setFixedSize(size);
    if (label.isEmpty())
        form->addRow(image);
    else
        form->addRow(label, image);
    return image;
}

void setGreyText(QPlainTextEdit* memo, bool grey) {
    QPalette p = memo->palette();
    // Both colours come from the application's palette and not from the memo's own, so switching
    // grey off finds the normal text colour even though the memo's palette was changed before.
    p.setColor(QPalette::Text,
               QApplication::palette().color(grey ? QPalette::PlaceholderText : QPalette::Text));
    memo->setPalette(p);
}

// Loads a picture file named by a setting; a missing or unreadable file leaves it as it was.
void loadPictureFile(TImage* image, const QString& stored) {
    if (stored.isEmpty() || !fileExists(stored))
        return;
    QImageReader reader(nativePath(stored));
    const QImage picture = reader.read();
    if (!picture.isNull())
        image->setPicture(picture);
}

// The certificate page scrolls one line per notch of the wheel, not the desktop's few lines, and
// only while its page is shown (its scroll box's Tag is 1).
class LinePerWheelNotch : public QObject {
public:
    explicit LinePerWheelNotch(TScrollBox* box) : QObject(box), box_(box) {
        // A scroll area gets its wheel events at the viewport, so the filter is set there and not
        // on the box. The box is this object's parent, so box_ stays valid for as long as the
        // filter exists.
        box->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || box_->Tag != 1)
            return QObject::eventFilter(watched, event);
        auto* wheel = static_cast<QWheelEvent*>(event);
        pending_ += wheel->angleDelta().y();
        // A full notch is 120. A fine wheel sending 50 three times gives 50 and 100 with no step,
        // then 150, which makes one step and leaves 30 pending. The division rounds towards zero,
        // so turning the other way works the same with negative numbers.
        const int notches = pending_ / QWheelEvent::DefaultDeltasPerStep;
        pending_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        QScrollBar* bar = box_->verticalScrollBar();
        // A positive delta is the wheel turned away from the user, which moves the page up, hence
        // the step that subtracts.
        for (int i = 0; i < std::abs(notches); ++i)
            bar->triggerAction(notches > 0 ? QAbstractSlider::SliderSingleStepSub
                                           : QAbstractSlider::SliderSingleStepAdd);
        // The event ends here: passing it on as well would let the scroll area add its own few
        // lines to each notch.
        wheel->accept();
        return true;
    }

private:
    TScrollBox* box_;
    int pending_ = 0; // a fine wheel's part of a notch
};

} // namespace

// Builds the controls before it connects them, as connecting needs the widgets to exist. The price
// controls and the additional items page must both be there before connectAdditionalItemsPage
// runs, since that method also watches the price note. pcSummaries, the project and client pages
// and the tables have to exist before this is called.
void TfmMainForm::buildCostingControls() {
    buildPriceUpdateControls();
    buildAdditionalItemsPage();
    vtOrderComments->AfterPost = [this] { vtOrderCommentsAfterPost(); };
    // The supplier choice of the order page; created hidden, as nothing shows it.
    makeControl(NAMED(lbSelectSupplierID), this, "Select Supplier ID")->hide();
    makeControl(NAMED(cbSupplierID), this)->hide();

    buildCertificatePage();

    connectAdditionalItemsPage();
    connect(pcSummaries, &QTabWidget::currentChanged, this, [this] { pcSummariesChange(); });
    connect(btUpdatePrices, &QPushButton::clicked, this, [this] { btUpdatePricesClick(); });
    connect(btProductSelectionBlank, &QPushButton::clicked, this,
            [this] { btProductSelectionBlankClick(); });
    // The box is editable, so this fires for typed text as well as for a choice from the list.
    connect(cbProjectInfoSelectedProductRange, &QComboBox::currentTextChanged, this,
            [this] { cbProjectInfoSelectedProductRangeChange(); });
    // activated reports only a choice made by the user. Refilling the box in tsOrderCommentsEnter
    // therefore does not call this handler.
    connect(cbSupplierID, &QComboBox::activated, this, [this] { cbSupplierIDClick(); });
    connect(btGetSupplierProductDetails, &QPushButton::clicked, this,
            [this] { btGetSupplierProductDetailsClick(); });
}

// The price update and its notice sit on the project page with the compare range; the
// additional price note on the client details page.
void TfmMainForm::buildPriceUpdateControls() {
    auto* projectForm = qobject_cast<QFormLayout*>(tsProjectDetails->layout());
    makeControl(NAMED(plProductRangeControls), tsProjectDetails);
    {
        auto* ranges = new QHBoxLayout(plProductRangeControls);
        ranges->setContentsMargins(0, 0, 0, 0);
        ranges->addWidget(new QLabel("Default Product Range", plProductRangeControls));
        lbProjectDetailsDefaultsProductRange =
            makeControl<TLabel>("lbProjectDetailsDefaultsProductRange", plProductRangeControls);
        ranges->addWidget(lbProjectDetailsDefaultsProductRange);
        ranges->addSpacing(20);
        ranges->addWidget(new QLabel("Compare Product Range", plProductRangeControls));
        makeControl(NAMED(cbProjectInfoSelectedProductRange), plProductRangeControls);
        cbProjectInfoSelectedProductRange->setEditable(true);
        // A typed range name is used as it stands but is not added to the list when Enter is
        // pressed.
        cbProjectInfoSelectedProductRange->setInsertPolicy(QComboBox::NoInsert);
        cbProjectInfoSelectedProductRange->setMinimumWidth(120);
        ranges->addWidget(cbProjectInfoSelectedProductRange);
        makeControl(NAMED(btProductSelectionBlank), plProductRangeControls, "Blank");
        ranges->addWidget(btProductSelectionBlank);
        ranges->addStretch(1);
    }
    plProductRangeControls->hide();
    makeControl(NAMED(btUpdatePrices), tsProjectDetails, "Update Prices");
    btUpdatePrices->setToolTip("Update Placed Component Prices to the current Component Prices");
    makeControl(NAMED(lbProjectPriceAdjustmentNotice), tsProjectDetails,
                "Project Price Adjustment Notice ");
    // Without a form layout on the project page the controls still exist and can be used through
    // their members; they are just not placed in rows.
    if (projectForm) {
        projectForm->addRow(plProductRangeControls);
        auto* update = new QHBoxLayout;
        update->addWidget(btUpdatePrices);
        update->addWidget(lbProjectPriceAdjustmentNotice, 1);
        projectForm->addRow(update);
    }
    makeControl(NAMED(btGetSupplierProductDetails), this, "Get All Supplier Product Details");
    btGetSupplierProductDetails->setToolTip(
        "Click RHS of 'Order Comments' field to Select from Supplier Product Options");
    btGetSupplierProductDetails->hide();

    // The additional price note sits on the client details page, shown once the start-up
    // window has gone.
    moAdditionalPriceNote = new TMemo(tsClientDetails);
    moAdditionalPriceNote->setObjectName("moAdditionalPriceNote");
    moAdditionalPriceNote->setLineWrapMode(QPlainTextEdit::NoWrap);
    makeControl(NAMED(lbAdditionalPriceNote), tsClientDetails,
                "Additional Price Note (only the first 6 lines are included in the document)");
    // Wrapped, the long caption does not widen the project page beside the client details.
    lbAdditionalPriceNote->setWordWrap(true);
    if (auto* clientLayout = qobject_cast<QHBoxLayout*>(tsClientDetails->layout())) {
        auto* column = new QVBoxLayout;
        column->addWidget(lbAdditionalPriceNote);
        column->addWidget(moAdditionalPriceNote, 1);
        clientLayout->addLayout(column, 1);
    }
    moAdditionalPriceNote->hide();
    lbAdditionalPriceNote->hide();
}

// Sets up the page from top to bottom: titles, defaults with the navigator, grid, document text
// and tax row. Most controls are first made as children of the tab; the form layout moves them to
// the scrolled rows widget when it takes them in. The table's handlers are set before the grid and
// the navigator are attached to it.
void TfmMainForm::buildAdditionalItemsPage() {
    tsAdditionalItems = new TTabSheet;
    tsAdditionalItems->setObjectName("tsAdditionalItems");
    pcSummaries->addTab(tsAdditionalItems, "Additional Items");
    // The page's rows scroll where the window leaves them less height than they need (a short
    // screen, a large desktop font), instead of the grid running over the rows below it.
    auto* scroller = new QScrollArea(tsAdditionalItems);
    scroller->setObjectName("sbAdditionalItems");
    scroller->setFrameShape(QFrame::NoFrame);
    // Lets the rows widget follow the page's size, so scroll bars appear only once the page is
    // smaller than the rows' minimum.
    scroller->setWidgetResizable(true);
    auto* rows = new QWidget;
    rows->setObjectName("plAdditionalItemsRows");
    scroller->setWidget(rows);
    auto* page = new QVBoxLayout(tsAdditionalItems);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroller);
    auto* itemsForm = new QFormLayout(rows);
    itemsForm->setObjectName("flAdditionalItems");
    edAdditionalItemsTitle = new TEdit(tsAdditionalItems);
    edAdditionalItemsTitle->setObjectName("edAdditionalItemsTitle");
    edAdditionalItemsTitle->setMaxLength(100);
    edAdditionalItemsTitle->setText("Additional Items");
    itemsForm->addRow("Additional Items Section Title (max 100 characters)",
                      edAdditionalItemsTitle);
    edAdditionalItemsText = new TEdit(tsAdditionalItems);
    edAdditionalItemsText->setObjectName("edAdditionalItemsText");
    edAdditionalItemsText->setMaxLength(100);
    itemsForm->addRow(
        "Additional Items Section Title Second Line - Extra Text (max 100 characters)",
        edAdditionalItemsText);
    {
        auto* defaults = new QHBoxLayout;
        for (auto [group, title] :
             {std::pair{rgDefaultForShow, "Initial setting for 'Show' for new item"},
              std::pair{rgDefaultForValue, "Initial setting for 'Value' for new item"}}) {
            // The two radio groups already exist and are only moved here. Qt hides a widget when
            // its parent changes, so the show() below is needed.
            group->setParent(tsAdditionalItems);
            group->setTitle(title);
            group->show();
            defaults->addWidget(group);
        }
        makeControl(NAMED(dnAdditionalItems), tsAdditionalItems);
        defaults->addWidget(dnAdditionalItems, 0, Qt::AlignBottom);
        defaults->addStretch(1);
        itemsForm->addRow(defaults);
    }

    // BeforeInsert is the one handler here with an answer: false refuses the new row. AfterInsert
    // then fills the row. Posting and deleting each count a change and recalculate the totals, so
    // code that posts a row gets both without asking for them.
    vtAdditionalItems->BeforeInsert = [this] { return vtAdditionalItemsBeforeInsert(); };
    vtAdditionalItems->AfterInsert = [this] { vtAdditionalItemsAfterInsert(); };
    vtAdditionalItems->AfterPost = [this] { vtAdditionalItemsAfterPost(); };
    vtAdditionalItems->AfterDelete = [this] { vtAdditionalItemsAfterDelete(); };
    vtAdditionalItems->AfterScroll = [this] { vtAdditionalItemsAfterScroll(); };

    makeControl(NAMED(dgAdditionalItems), tsAdditionalItems);
    dgAdditionalItems->setAccessibleName("Additional Items");
    dgAdditionalItems->setTable(vtAdditionalItems);
    {
        const auto column = [](const char* field, const char* title, bool shown, int width) {
            GridColumn c;
            c.fieldName = field;
            c.title = title;
            c.visible = shown;
            c.width = width;
            return c;
        };
        // The positions in this list matter elsewhere: columns 1 and 2 get the Yes/No list below,
        // and dgAdditionalItemsColExit tests for columns 4 and 5, the supplier and the reference.
        // A column added or moved here shifts those numbers, hidden columns included.
        QVector<GridColumn> columns = {
            column("ItemNumber", "Item No", true, 70),
            column("ShowInExportDocument", "Show", true, 60),
            column("ShowValueInDocument", "Value", true, 60),
            column("AdditionalItemType", "Item Type", false, 100),
            column("AdditionalItemSupplier", "Supplier", false, 90),
            column("AdditionalItemID", "Component / Cost Item / Supplier Code", false, 250),
            column("Description",
                   "Description only - Enter the documentation text in the edit box below", true,
                   560),
            column("Quantity", "Qty", false, 60),
            column("UnitCost", "Unit Cost", false, 90),
            column("Cost", "Total", true, 110)};
        // The same two words that vtAdditionalItemsAfterInsert writes into these fields.
        columns[1].pickList = columns[2].pickList = QStringList{"Yes", "No"};
        dgAdditionalItems->setColumns(columns);
    }
    // At least a few rows; more as the window gives the page room.
    dgAdditionalItems->setMinimumHeight(100);
    dgAdditionalItems->verticalHeader()->hide();
    itemsForm->addRow(dgAdditionalItems);
    dnAdditionalItems->setTable(vtAdditionalItems);
    dnAdditionalItems->actInsert->setToolTip("Add Item");
    dnAdditionalItems->actDelete->setToolTip("Delete Item");
    dnAdditionalItems->actEdit->setToolTip("Edit Item");
    dnAdditionalItems->actPost->setToolTip("Save Changes");
    dnAdditionalItems->actCancel->setToolTip("Cancel Changes");
    dnAdditionalItems->actRefresh->setToolTip("Refresh data");
    // Called ahead of the navigator's action, so the table's Tag is already 2 when the insert asks
    // vtAdditionalItemsBeforeInsert for leave.
    dnAdditionalItems->BeforeAction = [this](QAction* a) { dnAdditionalItemsBeforeAction(a); };
    dnAdditionalItems->OnConfirmDelete = [] { return AskYesNo("Delete record?"); };

    dmAddlItemDescription = new TMemo(tsAdditionalItems);
    dmAddlItemDescription->setObjectName("dmAddlItemDescription");
    // The memo's Tag holds the number for the next new item. vtAdditionalItemsAfterInsert uses it
    // and then adds 10, so items are numbered 10, 20, 30, which leaves gaps for numbers in
    // between.
    dmAddlItemDescription->Tag = 10;
    dmAddlItemDescription->setMaximumHeight(110);
    {
        auto* text = new QHBoxLayout;
        text->addWidget(dmAddlItemDescription, 1);
        auto* number = new QVBoxLayout;
        number->addWidget(new QLabel("Item Number", tsAdditionalItems));
        makeControl(NAMED(lbAddlItemNumber), tsAdditionalItems);
        number->addWidget(lbAddlItemNumber);
        number->addStretch(1);
        text->addLayout(number);
        itemsForm->addRow("Additional Item text to show in Document Component List ", text);
    }

    makeControl(NAMED(plTaxExempt), tsAdditionalItems);
    {
        auto* tax = new QFormLayout(plTaxExempt);
        tax->setContentsMargins(0, 0, 0, 0);
        makeControl(NAMED(lbTaxDescription), plTaxExempt, "Tax Status ...");
        tax->addRow(lbTaxDescription);
        makeControl(NAMED(edExemptByDesignatedText), plTaxExempt);
        edExemptByDesignatedText->setToolTip(
            "This text in the item description will exempt the item from tax");
        makeControl(NAMED(btAddTextToAdditionalItem), plTaxExempt, "Add Tex to Additional Item");
        auto* row = new QHBoxLayout;
        row->addWidget(edExemptByDesignatedText, 1);
        row->addWidget(btAddTextToAdditionalItem);
        tax->addRow("Designated Text ... not case sensitve", row);
    }
    itemsForm->addRow(plTaxExempt);
    // Stays hidden until tsAdditionalItemsShow finds that the settings exempt additional items.
    plTaxExempt->hide();
}

// Ties the controls to the table and to the project's change count. The title edits use
// textEdited, which only typing sends, so text set by code, such as the cleaned text on leaving,
// is not counted as a change.
void TfmMainForm::connectAdditionalItemsPage() {
    // Typed project texts of these pages count one change each.
    for (TEdit* edit : {edAdditionalItemsTitle, edAdditionalItemsText})
        connect(edit, &QLineEdit::textEdited, this, [this] { RegisterProjectDataChange(1); });
    // The false answer lets the key go on to the memo; the watcher only counts it.
    watchKeyPresses(moAdditionalPriceNote, [this](QKeyEvent*) {
        RegisterProjectDataChange(1);
        return false;
    });
    focusHandlers(moAdditionalPriceNote, {}, [this] { moAdditionalPriceNoteExit(); });
    focusHandlers(edAdditionalItemsTitle, {}, [this] { edAdditionalItemsTitleExit(); });
    focusHandlers(edAdditionalItemsText, {}, [this] { edAdditionalItemsTextExit(); });
    focusHandlers(
        edExemptByDesignatedText, [this] { edExemptByDesignatedTextEnter(); },
        [this] { edExemptByDesignatedTextExit(); });
    connect(edExemptByDesignatedText, &QLineEdit::textEdited, this,
            [this] { edExemptByDesignatedTextChange(); });
    connect(btAddTextToAdditionalItem, &QPushButton::clicked, this,
            [this] { btAddTextToAdditionalItemClick(); });
    // Entering replaces the placeholder with the item's description. Leaving posts a row that is
    // still being edited or inserted, which saves the typed text and, through AfterPost, brings
    // the totals up to date.
    focusHandlers(
        dmAddlItemDescription, [this] { dmAddlItemDescriptionEnter(); },
        [this] {
            if (vtAdditionalItems->state() != TableState::Browse)
                vtAdditionalItems->post();
        });
    // The document-text memo shows the current row's DescriptionMemo and writes what is typed
    // into it.
    // While typed text is written into the row, the row's state changes must not put the old
    // text back into the memo.
    auto writingMemo = std::make_shared<bool>(false);
    // Both this function and the typing handler below run long after this method has returned, so
    // the flag they share is held by a shared pointer that each of them copies, and not by a local
    // variable.
    const auto showMemo = [this, writingMemo] {
        const QString text =
            vtAdditionalItems->isEmpty() && vtAdditionalItems->state() == TableState::Browse
                ? QString()
                : vtAdditionalItems->asString("DescriptionMemo");
        // The memo is touched only when its text differs, because setPlainText puts the caret back
        // to the start and drops the undo history.
        if (!*writingMemo && dmAddlItemDescription->toPlainText() != text) {
            // Without the blocker, showing another row's text would send textChanged, and the
            // handler below would open that row for editing and write the same text back.
            const QSignalBlocker quiet(dmAddlItemDescription);
            dmAddlItemDescription->setPlainText(text);
        }
        // An empty table in Insert state has a row in the making, which may be typed into. Only an
        // empty table at rest makes the memo read-only and clears the number.
        const bool none =
            vtAdditionalItems->isEmpty() && vtAdditionalItems->state() == TableState::Browse;
        dmAddlItemDescription->setReadOnly(none);
        lbAddlItemNumber->setText(none ? QString() : vtAdditionalItems->asString("ItemNumber"));
    };
    for (auto signal : {&VirtualTable::currentRowChanged, &VirtualTable::rowsChanged,
                        &VirtualTable::stateChanged, &VirtualTable::structureChanged})
        connect(vtAdditionalItems, signal, this, showMemo);
    connect(vtAdditionalItems, &VirtualTable::fieldChanged, this, showMemo);
    // Typing goes into the row at once, not when the memo is left. Text typed with no row present
    // is ignored, although the memo is read-only then anyway.
    connect(dmAddlItemDescription, &QPlainTextEdit::textChanged, this, [this, writingMemo] {
        VirtualTable& t = *vtAdditionalItems;
        if (t.isEmpty() && t.state() == TableState::Browse)
            return;
        *writingMemo = true;
        // The first typed character opens the row for editing. A row already in Edit or Insert
        // state stays in it, so a new row is not disturbed.
        if (t.state() == TableState::Browse)
            t.edit();
        // Setting the value makes the table signal a change, which runs showMemo. The flag is
        // still set then, so the memo keeps its text and its caret while the user types.
        t.setValue("DescriptionMemo", dmAddlItemDescription->toPlainText());
        *writingMemo = false;
    });
    // No signal has come yet, so the memo and the number get their first state from this call.
    showMemo();
    // The grid: an insert key on a row inserts there; a column left posts the reference.
    watchKeyPresses(dgAdditionalItems, [this](QKeyEvent* key) {
        // In an empty table the key is left to the grid. Otherwise the row is inserted with the
        // table's Tag at 0, so vtAdditionalItemsBeforeInsert can still refuse it, and the key goes
        // no further.
        if (key->key() != Qt::Key_Insert || vtAdditionalItems->isEmpty())
            return false;
        vtAdditionalItems->insert();
        return true;
    });
    connect(dgAdditionalItems->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Moving up or down within one column is no column exit, and the first cell ever
                // selected has no valid previous one.
                if (previous.isValid() && current.column() != previous.column())
                    dgAdditionalItemsColExit(previous.column());
            });
    focusHandlers(dgAdditionalItems, {}, [this] {
        // An editor opened in a cell takes the focus without leaving the grid.
        QWidget* now = QApplication::focusWidget();
        if (now && dgAdditionalItems->isAncestorOf(now))
            return;
        dgAdditionalItemsExit();
    });
}

// Builds the page in the order of the printed form and connects the change signals only
// afterwards, so making the controls and setting their first dates counts no changes. Controls
// added to the row methods are counted only if certificateControls lists them.
void TfmMainForm::buildCertificatePage() {
    // A scroll box over the form's panels.
    tsSafetyCoC = new TTabSheet;
    tsSafetyCoC->setObjectName("tsSafetyCoC");
    pcSummaries->addTab(tsSafetyCoC, "Safety Cert / CoC ");
    auto* pageLayout = new QVBoxLayout(tsSafetyCoC);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    sbSafetyCoC = new TScrollBox(tsSafetyCoC);
    sbSafetyCoC->setObjectName("sbSafetyCoC");
    sbSafetyCoC->setWidgetResizable(true);
    new LinePerWheelNotch(sbSafetyCoC);
    pageLayout->addWidget(sbSafetyCoC);
    auto* body = new QWidget;
    auto* form = new QFormLayout(body);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    {
        auto* top = new QHBoxLayout;
        imCertificateLogo = makeControl<TImage>("imCertificateLogo", body);
        imCertificateLogo->setStretch(true);
        imCertificateLogo->setFixedSize(94, 80);
        top->addWidget(imCertificateLogo);
        auto* heading = new QLabel(
            "ELECTRICAL CERTIFICATE OF COMPLIANCE AND ELECTRICAL SAFETY CERTIFICATE", body);
        heading->setStyleSheet("font-weight: bold");
        heading->setWordWrap(true);
        top->addWidget(heading, 1);
        makeControl(NAMED(btSaveCoCtoPDF), body, "Export to PDF/JPG");
        top->addWidget(btSaveCoCtoPDF, 0, Qt::AlignTop);
        // The certificate's quick export comes with the document export.
        btSaveCoCtoPDF->hide();
        form->addRow(top);
    }
    buildCertificateWorkRows(body, form);
    buildCertificateDeclarationRows(body, form);
    buildCertificateTestRows(body, form);
    makeControl(NAMED(btCoCBackToTop), body, "Back To Top");
    form->addRow(btCoCBackToTop);
    // The scroll box takes ownership of body and with it of every control on the form.
    sbSafetyCoC->setWidget(body);

    // The PDF form data button lives on the project page; nothing shows it.
    makeControl(NAMED(btPDFFillData), tsProjectDetails, "2PDF")->hide();
    makeControl(NAMED(moPDFFillData), tsProjectDetails)->hide();

    // Every certificate field counts one change; a tick set by code counts as the user's click
    // does, so boxes report toggles rather than clicks.
    for (const RecordControl& c : certificateControls(*this)) {
        // The casts rely on kind matching the control's real class, as static_cast checks nothing
        // at run time. A new kind of control needs a case of its own here, or its changes go
        // uncounted.
        switch (c.kind) {
        case RecordKind::Text:
            // textChanged, unlike textEdited, also reports text set by code, so the fill buttons
            // count as changes just as typing does.
            connect(static_cast<TEdit*>(c.control), &QLineEdit::textChanged, this,
                    [this] { RegisterProjectDataChange(1); });
            break;
        case RecordKind::Tick:
            connect(static_cast<TCheckBox*>(c.control), &QCheckBox::toggled, this,
                    [this] { RegisterProjectDataChange(1); });
            break;
        case RecordKind::Lines:
            connect(static_cast<TMemo*>(c.control), &QPlainTextEdit::textChanged, this,
                    [this] { RegisterProjectDataChange(1); });
            break;
        case RecordKind::Date:
            connect(static_cast<TDateTimePicker*>(c.control), &QDateEdit::dateChanged, this,
                    [this] { RegisterProjectDataChange(1); });
            break;
        }
    }
    // These three memos have line limits, which are checked when the user leaves them and not on
    // every key.
    focusHandlers(moCertContactDetails, {}, [this] { moCertContactDetailsExit(); });
    focusHandlers(moCertHighRisk, {}, [this] { moCertHighRiskExit(); });
    focusHandlers(moCertDescriptionOfWork, {}, [this] { moCertDescriptionOfWorkExit(); });
    connect(btCertLocation, &QPushButton::clicked, this, [this] { btCertLocationClick(); });
    connect(btCertContactDetails, &QPushButton::clicked, this,
            [this] { btCertContactDetailsClick(); });
    connect(btCertCompanyInformation, &QPushButton::clicked, this,
            [this] { btCertCompanyInformationClick(); });
    connect(btCertDescriptionOfWork, &QPushButton::clicked, this,
            [this] { btCertDescriptionOfWorkClick(); });
    connect(btCoCBackToTop, &QPushButton::clicked, this, [this] { btCoCBackToTopClick(); });
    connect(btPDFFillData, &QPushButton::clicked, this, [this] { btPDFFillDataClick(); });
}

// The certificate's rows, in the order of the printed form: who did which work where,
// what the worker declares, and the test results with the safety certificate.
void TfmMainForm::buildCertificateWorkRows(QWidget* body, QFormLayout* form) {
    formText(body, form,
             "This form is for licensed electrical workers certifying installations under Part 1 "
             "or Part 2 of AS/NZS 3000.");
    form->addRow("Reference/Certificate No.", makeControl(NAMED(edCertificateReference), body));
    // Made before its row, because withFillButton places an existing control next to the button it
    // creates.
    makeControl(NAMED(edCertLocation), body);
    btCertLocation = withFillButton(body, form, "Location Details:", edCertLocation,
                                    "btCertLocation", "Get Site Address from Project Details");
    // No form is given, so the memo gets no row of its own; the fill button's row below takes it.
    // The high risk memo further down has no such button and so passes the form.
    moCertContactDetails = certMemo(body, nullptr, "moCertContactDetails", "");
    moCertContactDetails->setMaximumHeight(60);
    btCertContactDetails = withFillButton(
        body, form, "Contact Details: Name and Address Max 2 lines ", moCertContactDetails,
        "btCertContactDetails", "Get Contact Details from Project Details");
    form->addRow("Electrical Field Worker:", makeControl(NAMED(edCertElectricalWorker), body));
    form->addRow("Registration / Practising Licence No.",
                 makeControl(NAMED(edCertRegistrationNumber1), body));
    form->addRow("Organisation / Company:", makeControl(NAMED(edCertCompany), body));
    makeControl(NAMED(edCertPhoneEmail), body);
    btCertCompanyInformation =
        withFillButton(body, form, "Phone and Email", edCertPhoneEmail, "btCertCompanyInformation",
                       "Get Details from Company Information");
    form->addRow(makeControl(NAMED(cbCertAdditions), body, "Additions"));
    form->addRow(makeControl(NAMED(cbCertAlterations), body, "Alterations"));
    form->addRow(makeControl(NAMED(cbCertNewWork), body, "New Work"));
    form->addRow(makeControl(NAMED(cbCertLowRisk), body, "Low Risk"));
    form->addRow(makeControl(NAMED(cbCertGeneral), body, "General"));
    form->addRow(makeControl(NAMED(cbCertHighRisk), body, "High Risk (Specify)  -->"));
    moCertHighRisk = certMemo(body, form, "moCertHighRisk", "(Max 3 lines)");
    form->addRow(makeControl(NAMED(cbCertPart1NZS3000), body, "Part 1 of AS / NZS3000"));
    form->addRow(makeControl(NAMED(cbCertPart2NZS3000), body, "Part 2 of AS / NZS3000"));
    form->addRow(makeControl(NAMED(cbCertAdditionalStandards), body, "Additional Standards:"));
    form->addRow("", makeControl(NAMED(edCertAdditionalStandards), body));
    // The tick box above it is its label.
    edCertAdditionalStandards->setAccessibleName("Additional Standards Details");
    moCertDescriptionOfWork = certMemo(body, nullptr, "moCertDescriptionOfWork", "");
    // Replaces the 90 pixels certMemo sets, to make room for a text of up to eight lines.
    moCertDescriptionOfWork->setMaximumHeight(150);
    btCertDescriptionOfWork = withFillButton(
        body, form, "Description of Work (including dates/s of work and type of supply system):",
        moCertDescriptionOfWork, "btCertDescriptionOfWork",
        "Get DescriptionOf Work from Project Details");
    formText(body, form, "(Max 8 lines)");
}

void TfmMainForm::buildCertificateDeclarationRows(QWidget* body, QFormLayout* form) {
    formText(body, form,
             "I certify that the completed prescribed electrical work to which this Certificate "
             "of Compliance applies has been done lawfully and safely, and the information in the "
             "certificate is correct in that the installation, or part of the installation. "
             "Select those that apply:");
    form->addRow(makeControl(
        NAMED(cbCertInstalledSpecifiedDesign), body,
        "Has been installed in accordance with the specified certified design (Note 1)"));
    form->addRow(makeControl(NAMED(cbCertEarthing), body,
                             "Has an earthing system that is correctly rated (where applicable)"));
    form->addRow(makeControl(NAMED(cbCertFittings), body,
                             "Contains fittings that are safe to connect to a power supply"));
    form->addRow(makeControl(NAMED(cbCertReliesOnSupplier), body,
                             "Relies on a supplier Declaration of Conformity (Note 1)"));
    form->addRow(makeControl(NAMED(cbCertManufacturersInstructions), body,
                             "Relies on a manufacturer's instructions (Note 1)"));
    form->addRow(makeControl(
        NAMED(cbCertTested), body,
        "Has been satisfactorily tested in accordance with the Electricity (Safety) Regulations "
        "2010"));
    form->addRow(makeControl(NAMED(cbCertSafeToConnect), body, "Safe to Connect"));
    formText(body, form,
             "Note 1: Attach or reference. Manufacturer's instructions, certified designs and "
             "supplier declarations of conformity relied on must be attached to this certificate "
             "or referenced where they can be found.");
    form->addRow("Electronic/Other Reference:",
                 makeControl(NAMED(edCertElectronicReference), body));
    // Starts empty. tsSafetyCoCShow loads the same signature file into this picture and into
    // imCoCSignatureESC in the test rows.
    imCoCSignature = formPicture(body, form, "imCoCSignature", {250, 50}, "Certifier's Signature:");
    dtCertDate = certDate(body, form, "dtCertDate", "Date:");
}

void TfmMainForm::buildCertificateTestRows(QWidget* body, QFormLayout* form) {
    formText(body, form, "Test Results", "font-weight: bold");
    form->addRow("Polarity (Independent Earth):", makeControl(NAMED(edCertPolarity), body));
    form->addRow("Insulation Resistance:", makeControl(NAMED(edCertInsulationResistance), body));
    form->addRow("Earth Continuity:", makeControl(NAMED(edCertEarthContinuity), body));
    form->addRow("Bonding:", makeControl(NAMED(edCertBonding), body));
    form->addRow("Fault Loop Impedance:", makeControl(NAMED(edCertFaultLoopImpedance), body));
    form->addRow("Other (specify):", makeControl(NAMED(edCertOtherTestResult), body));
    formText(body, form,
             "I certify that the installation, or part of the installation, to which this "
             "Electrical Safety Certificate applies is connected to a power supply and is safe to "
             "use.");
    form->addRow("Certifier's Name:", makeControl(NAMED(edCertCertifiersName), body));
    form->addRow("Registration / Practising Licence No.",
                 makeControl(NAMED(edCertRegistrationNumber2), body));
    // The safety certificate has its own name, number, signature and dates, apart from those of
    // the declaration above, so each part can be filled in on its own.
    imCoCSignatureESC =
        formPicture(body, form, "imCoCSignatureESC", {250, 50}, "Certifier's Signature:");
    dtCertIssueDate = certDate(body, form, "dtCertIssueDate", "Certificate Issue Date:");
    dtCertConnectionDate = certDate(body, form, "dtCertConnectionDate", "Connection Date:");
    formText(body, form,
             "CUSTOMER COPY \u2013 THIS IS AN IMPORTANT DOCUMENT AND SHOULD BE RETAINED FOR A "
             "MINIMUM OF 7 YEARS",
             "font-weight: bold");
    formText(body, form,
             "This certificate also confirms that the electrical work complies with the building "
             "code for the purposes of Section 19(1)(e) of the Building Act 2004.");
    formText(body, form,
             "Electrical Combined ESC-CoC \u2013 Version: May 2014   "
             "https://www.worksafe.govt.nz/");
}
void TfmMainForm::BlankCoCFields() {
    // Read once, so every date field gets the same day even if midnight passes during the loop.
    // The loop uses the same list as the change counting in buildCertificatePage, so a control
    // added to that list is blanked as well.
    const QDate today = currentDate();
    for (const RecordControl& c : certificateControls(*this))
        blankCertificateControl(c, today);
}

bool TfmMainForm::vtAdditionalItemsBeforeInsert() {
    // The user adds rows with the navigator; from the grid itself only an insert on an existing
    // row is let through, never one into an empty grid or past its last row. The reader (1) and
    // the navigator (2) insert wherever the cursor stands.
    if (vtAdditionalItems->Tag == 0 &&
        (vtAdditionalItems->isEmpty() || vtAdditionalItems->recNo() == 0))
        return false;
    return true;
}

// Gives a new row a value in each field the page works with, then lets the Tag decide on more: at
// 2 the page's own defaults replace the plain "No" values and the placeholder goes into the
// document text. With other Tags the row keeps the plain values for the caller to fill.
void TfmMainForm::vtAdditionalItemsAfterInsert() {
    VirtualTable& t = *vtAdditionalItems;
    t.setValue("Cost", QVariant::fromValue(Currency()));
    t.setValue("Description", QString());
    t.setValue("DescriptionMemo", QString());
    t.setValue("ShowInExportDocument", QStringLiteral("No"));
    t.setValue("ShowValueInDocument", QStringLiteral("No"));
    t.setValue("AdditionalItemType", QString());
    t.setValue("AdditionalItemSupplier", QString());
    t.setValue("AdditionalItemID", QString());
    t.setValue("Quantity", 1.0);
    t.setValue("UnitCost", QVariant::fromValue(Currency()));
    // With the Tag at 30 this row becomes item 30 and the next one 40. Every insert moves the
    // number on, whatever started it.
    t.setValue("ItemNumber", dmAddlItemDescription->Tag);
    dmAddlItemDescription->Tag += 10;
    if (t.Tag == 2) {
        // Items added from the grid's navigator follow the page's defaults.
        const auto yesNo = [](RadioGroup* group) {
            // The first choice of the group means "Yes". The second, no choice at all or a missing
            // group gives "No".
            return group && group->ItemIndex() == 0 ? QStringLiteral("Yes") : QStringLiteral("No");
        };
        t.setValue("ShowInExportDocument", yesNo(rgDefaultForShow));
        t.setValue("ShowValueInDocument", yesNo(rgDefaultForValue));
        // Grey marks the text as a placeholder; dmAddlItemDescriptionEnter restores the normal
        // colour when the user goes into the memo.
        setGreyText(dmAddlItemDescription, true);
        t.setValue("DescriptionMemo", AdditionalItemPlaceholder);
    }
    // The mark is good for one insert only. Code that adds several rows with 1 or 2 has to set it
    // again before each of them, or the next insert is treated as one from the grid.
    t.Tag = 0;
}

// Runs for posts made by code as well as by the user, so methods here that edit a row and post it
// need not count the change or recalculate themselves.
void TfmMainForm::vtAdditionalItemsAfterPost() {
    RegisterProjectDataChange(1);
    RecalculateProjectTotals();
}

// A deletion posts nothing, so it needs this handler to take the item's cost out of the totals.
void TfmMainForm::vtAdditionalItemsAfterDelete() {
    RegisterProjectDataChange(1);
    RecalculateProjectTotals();
}

// Posts are not counted while either Tag is 1. btGetSupplierProductDetailsClick sets the table's
// Tag for its whole walk, so filling in the supplier details row by row does not register a change
// per order row. The button is tested for null before its Tag is read.
void TfmMainForm::vtOrderCommentsAfterPost() {
    if ((btFindAProject && btFindAProject->Tag == 1) || vtOrderComments->Tag == 1)
        return;
    RegisterProjectDataChange(1);
}

// Runs the work each page needs when it is turned to. The additional items page gets its lists
// before its tax row is shown, and the certificate page starts at its top each time.
void TfmMainForm::pcSummariesChange() {
    // The mouse wheel scrolls the certificate page while it is shown (its Tag says so).
    sbSafetyCoC->Tag = 0;
    QWidget* page = pcSummaries->currentWidget();
    if (page == tsSafetyCoC) {
        sbSafetyCoC->Tag = 1;
        if (QScrollBar* bar = sbSafetyCoC->verticalScrollBar())
            bar->setValue(0);
        tsSafetyCoCShow();
    } else if (page == tsAdditionalItems) {
        // Copied from the order page's supplier box, which tsOrderCommentsEnter fills, so the grid
        // offers the suppliers that box holds at this moment.
        QStringList suppliers;
        for (int i = 0; i < cbSupplierID->count(); ++i)
            suppliers << cbSupplierID->itemText(i);
        dgAdditionalItems->setPickList("AdditionalItemSupplier", suppliers);
        SetUpAdditionalItemsIDPickList();
        tsAdditionalItemsShow();
        tsAdditionalItemsEnter();
    } else if (page == tsOrderComments) {
        tsOrderCommentsEnter();
    }
    // Done for every page, whichever was turned to: the save button starts disabled, and its panel
    // shows only while the project still has the name given to new ones.
    btSaveAsDefaultProjectNotes->setEnabled(false);
    plSaveAsDefaultProjectNotes->setVisible(edProjectName->text() == NewProjectName);
}

// ------------------------------------------------------------------------ additional items

void TfmMainForm::vtAdditionalItemsAfterScroll() {
    // The cursor also moves while other pages are shown and while code walks the table. Rebuilding
    // the list each time would cost a pass over a whole catalogue table per row, so it is left
    // until the page is visible.
    if (pcPlans->currentWidget() == tsProjectDetails &&
        pcSummaries->currentWidget() == tsAdditionalItems)
        SetUpAdditionalItemsIDPickList();
}

// Tag 2 lets the insert through even in an empty table and asks for the page's defaults;
// vtAdditionalItemsAfterInsert sets it back to 0.
void TfmMainForm::dnAdditionalItemsBeforeAction(QAction* Button) {
    if (Button == dnAdditionalItems->actInsert)
        vtAdditionalItems->Tag = 2;
}

// Posts only a row in Edit state, so a row still being inserted stays open while the user moves
// across its cells. The post comes first, then the list is rebuilt from the values just entered:
// another supplier means other codes on offer.
void TfmMainForm::dgAdditionalItemsColExit(int Column) {
    // Columns 4 and 5 hold the supplier and the reference the pick lists depend on.
    if ((Column == 4 || Column == 5) && vtAdditionalItems->state() == TableState::Edit)
        vtAdditionalItems->post();
    SetUpAdditionalItemsIDPickList();
}

// Like leaving a column, this posts an edited row but leaves a newly inserted one open, so moving
// from the grid into the document text does not end the insert.
void TfmMainForm::dgAdditionalItemsExit() {
    if (vtAdditionalItems->state() == TableState::Edit)
        vtAdditionalItems->post();
}

void TfmMainForm::dmAddlItemDescriptionEnter() {
    VirtualTable& t = *vtAdditionalItems;
    // A row just inserted is the current row too, also the first one of an empty table.
    const bool row = !t.isEmpty() || t.state() == TableState::Insert;
    // Only text equal to the placeholder is replaced. Anything the user wrote differs from it and
    // is kept, however often the memo is entered.
    if (row && t.asString("DescriptionMemo") == AdditionalItemPlaceholder) {
        t.edit();
        t.setValue("DescriptionMemo", t.asString("Description"));
        // Posting returns the row to Browse state; the first character typed afterwards opens it
        // again through the memo's textChanged handler.
        t.post();
    }
    setGreyText(dmAddlItemDescription, false);
}

// Commas are taken out when the field is left, not while typing: "Lights, fans" becomes "Lights
// fans". The text is set only if it changed, as setting it moves the caret and clears the undo
// history.
void TfmMainForm::edAdditionalItemsTitleExit() {
    const QString cleaned = RemoveCharacter(edAdditionalItemsTitle->text(), ",");
    if (cleaned != edAdditionalItemsTitle->text())
        edAdditionalItemsTitle->setText(cleaned);
}

// Same rule for the second title line, so neither text keeps a comma once its field is left.
void TfmMainForm::edAdditionalItemsTextExit() {
    const QString cleaned = RemoveCharacter(edAdditionalItemsText->text(), ",");
    if (cleaned != edAdditionalItemsText->text())
        edAdditionalItemsText->setText(cleaned);
}

void TfmMainForm::tsAdditionalItemsShow() {
    // Read from the settings each time the page is shown, so a changed setting takes effect
    // without building the page again. When items are not exempt, the label and the text are left
    // alone, as their panel is hidden.
    const bool exempt = exemptAdditionalItems();
    plTaxExempt->setVisible(exempt);
    if (!exempt)
        return;
    lbTaxDescription->setText(taxLabel());
    edExemptByDesignatedText->setText(exemptDesignatedText());
}

void TfmMainForm::tsAdditionalItemsEnter() {
    edExemptByDesignatedTextEnter();
}

void TfmMainForm::edExemptByDesignatedTextEnter() {
    // setText does not send textEdited, so reloading the text here does not come back as a change
    // by the user through edExemptByDesignatedTextChange.
    edExemptByDesignatedText->setText(exemptDesignatedText());
}

// Stores the setting with every character typed. It then opens the current row for editing
// although none of its fields change, because edExemptByDesignatedTextExit posts only a row in
// Edit state, and that post is what recalculates the totals.
void TfmMainForm::edExemptByDesignatedTextChange() {
    setExemptDesignatedText(edExemptByDesignatedText->text());
    if (!vtAdditionalItems->isEmpty() && vtAdditionalItems->state() == TableState::Browse)
        vtAdditionalItems->edit();
}

void TfmMainForm::edExemptByDesignatedTextExit() {
    // Posting recomputes the totals, so the exempt and taxable totals follow the new text.
    if (vtAdditionalItems->state() == TableState::Edit)
        vtAdditionalItems->post();
}

void TfmMainForm::btAddTextToAdditionalItemClick() {
    VirtualTable& t = *vtAdditionalItems;
    if (t.isEmpty())
        return;
    // A copy: addDesignatedText extends it only when it answers Added, so the two warnings below
    // leave the row as it was. No size is passed, so the limit is the default of 50 characters.
    QString description = t.asString("Description");
    const QString designated = exemptDesignatedText();
    switch (addDesignatedText(description, designated)) {
    case DesignatedTextResult::AlreadyAdded:
        Dialogs::message(MsgKind::Warning, "Designated Text already added", mbOK);
        return;
    case DesignatedTextResult::NoSpace:
        Dialogs::message(MsgKind::Warning, "Insuffient space left for Designated Text", mbOK);
        return;
    case DesignatedTextResult::Added:
        break;
    }
    // Edit, set and post in this order; the post runs vtAdditionalItemsAfterPost, which counts the
    // change and recalculates with the item now holding the exempting text.
    t.edit();
    t.setValue("Description", description);
    t.post();
}

void TfmMainForm::moAdditionalPriceNoteExit() {
    QTextCursor start = moAdditionalPriceNote->textCursor();
    start.movePosition(QTextCursor::Start);
    moAdditionalPriceNote->setTextCursor(start);
    // Only a warning: the memo keeps every line, and six is the number its caption promises for
    // the document.
    if (moreLinesThan(moAdditionalPriceNote->toPlainText(), 6))
        ShowMessage("Additional Total Price Note\n6 lines max - extra lines will be ignored");
}

// The type of the current row chooses the source of the reference column's list. Any other type,
// such as the empty one of a new row, matches no branch and leaves the list as it is.
void TfmMainForm::SetUpAdditionalItemsIDPickList() {
    const QString kind = vtAdditionalItems->asString("AdditionalItemType");
    if (kind == "Component")
        AdditionalItemsPickListOfComponents();
    else if (kind == "Cost Item")
        AdditionalItemsPickListOfCostItems();
    else if (kind == "Supplier Code")
        AdditionalItemsPickListOfSupplierCodes();
}

void TfmMainForm::AdditionalItemsPickListOfComponents() {
    // Building this list leaves the cursor of vtComponents past its last row, so code that runs
    // afterwards must not count on its current row.
    dgAdditionalItems->setPickList("AdditionalItemID", componentPickList(*vtComponents));
}

void TfmMainForm::AdditionalItemsPickListOfCostItems() {
    // The cost items' own scroll handlers stay quiet during the walk.
    vtSubComponents->Tag = 1;
    dgAdditionalItems->setPickList("AdditionalItemID", costItemPickList(*vtSubComponents));
    vtSubComponents->Tag = 0;
}

void TfmMainForm::AdditionalItemsPickListOfSupplierCodes() {
    // Stays empty while the price window does not exist, and then clears the list, so codes of
    // another row's supplier are not left on offer. The supplier is read from the row, which is
    // why leaving its column posts it first.
    QStringList entries;
    if (fmSubComponentPrices)
        entries = supplierCodePickList(*fmSubComponentPrices->vtSubComponentPrices,
                                       vtAdditionalItems->asString("AdditionalItemSupplier"));
    dgAdditionalItems->setPickList("AdditionalItemID", entries);
}

// ------------------------------------------------------------------------ order details

void TfmMainForm::tsOrderCommentsEnter() {
    // Kept before clear() empties the box, so the user's choice survives the refill as long as
    // that supplier still has matches.
    const QString remembered = cbSupplierID->currentText();
    cbSupplierID->clear();
    if (fmSubComponentPrices)
        cbSupplierID->addItems(suppliersWithMatches(*fmSubComponentPrices->vtSubComponentPrices));
    if (cbSupplierID->count() == 0)
        return;
    const int at = cbSupplierID->findText(remembered);
    // findText answers -1 for a supplier no longer in the list, and the first one is chosen
    // instead.
    cbSupplierID->setCurrentIndex(at > 0 ? at : 0);
}

void TfmMainForm::dgOrderCommentsKeyPress() {
    RegisterProjectDataChange(1);
}

void TfmMainForm::cbSupplierIDClick() {
    // The details are looked up for one supplier, so without a chosen one the button has nothing
    // to work with.
    btGetSupplierProductDetails->setEnabled(!cbSupplierID->currentText().isEmpty());
}

// Walks the order rows once and looks up each component row's item among the chosen supplier's
// prices. Every such row gets its number of matches; only rows without a comment also get the
// selected match as comment text.
void TfmMainForm::btGetSupplierProductDetailsClick() {
    if (!fmSubComponentPrices)
        return;
    VirtualTable& prices = *fmSubComponentPrices->vtSubComponentPrices;
    const TablePassScope pass(prices);
    // With the filter off, the lookups see all price rows and not just those a filter lets
    // through. The scope object above lives until the method returns, so the whole walk falls
    // within it.
    prices.setFiltered(false);
    const QString supplier = cbSupplierID->currentText();
    VirtualTable& orders = *vtOrderComments;
    // Keeps vtOrderCommentsAfterPost from counting each post below as a change. It goes back to 0
    // after the walk, so that the user's own posts count again.
    orders.Tag = 1;
    for (orders.first(); !orders.eof() && !orders.isEmpty(); orders.next()) {
        // Rows of other types are passed over without being opened for editing, so their fields
        // stay as they were.
        if (orders.asString("OrderItemType") == "C") {
            const ProductMatches found =
                productMatches(prices, supplier, orders.asString("OrderItemID"));
            orders.edit();
            // A comment the user wrote is never replaced.
            if (orders.asString("OrderComments").isEmpty())
                orders.setValue("OrderComments", found.selected);
            // Written even when the comment was kept, because GetSupplierProductOptions reads this
            // number to decide whether the row has a list to offer.
            orders.setValue("ProductOptions", found.count);
            orders.post();
        }
        // Ends the walk on the last row, before the loop calls next(). With three rows it stops
        // once recNo() is 3.
        if (orders.recNo() >= orders.recordCount())
            break;
    }
    orders.first();
    orders.Tag = 0;
    dgOrderComments->setColumnVisible("ProductOptions", true);
}

// Offers the supplier's matches as comments for the current order row. A row of another type, or
// one whose stored count is 0, skips the lookup and gets an empty list, which also removes the
// entries of the row before.
void TfmMainForm::GetSupplierProductOptions() {
    QStringList entries;
    if (fmSubComponentPrices && vtOrderComments->asString("OrderItemType") == "C" &&
        vtOrderComments->asInteger("ProductOptions") != 0)
        entries =
            productMatches(*fmSubComponentPrices->vtSubComponentPrices, cbSupplierID->currentText(),
                           vtOrderComments->asString("OrderItemID"))
                .entries;
    dgOrderComments->setPickList("OrderComments", entries);
}

// ------------------------------------------------------------------------ certificate

namespace {

void caretToStart(QPlainTextEdit* memo) {
    // textCursor() gives a copy, so moving it changes nothing on screen until it is set back on
    // the memo.
    QTextCursor start = memo->textCursor();
    start.movePosition(QTextCursor::Start);
    memo->setTextCursor(start);
}

// Moves the caret first, so the memo shows its opening lines behind the message. The text is not
// cut: the user may keep the extra lines, and is told that they will be ignored.
void memoLimit(QPlainTextEdit* memo, int limit, const QString& message) {
    caretToStart(memo);
    if (moreLinesThan(memo->toPlainText(), limit))
        ShowMessage(message);
}

} // namespace

void TfmMainForm::moCertContactDetailsExit() {
    // The text from the fill button fits this limit: name, one line break and address make two
    // lines.
    memoLimit(moCertContactDetails, 2,
              "Contact Details - Name and Address\n2 lines max - extra lines will be ignored");
}

void TfmMainForm::moCertHighRiskExit() {
    memoLimit(moCertHighRisk, 3,
              "Specified High Risk Details\n3 lines max - extra lines will be ignored");
}

void TfmMainForm::moCertDescriptionOfWorkExit() {
    // Eight is also the limit printed under the memo on the form; the two have to be changed
    // together.
    memoLimit(moCertDescriptionOfWork, 8,
              "Description of Work\n8 lines max - extra lines will be ignored");
}

void TfmMainForm::btCertLocationClick() {
    // Takes the client's site address and replaces whatever was in the field. The contact details
    // below use the billing address instead.
    edCertLocation->setText(joinedAddress(edClientAddress1->text(), edClientAddress2->text(),
                                          edClientAddress3->text()));
}

// Writes the name with its contact person on the first line and the billing address on the second,
// replacing the memo's text. An empty contact leaves out the brackets as well.
void TfmMainForm::btCertContactDetailsClick() {
    moCertContactDetails->setPlainText(
        contactNameLine(edClientName->text(), edClientContactPerson->text()) + "\n" +
        joinedAddress(edClientBillingAddress1->text(), edClientBillingAddress2->text(),
                      edClientBillingAddress3->text()));
    caretToStart(moCertContactDetails);
}

void TfmMainForm::btCertCompanyInformationClick() {
    // Without settings the three fields keep what the user typed instead of being overwritten.
    if (!settingsAvailable())
        return;
    edCertElectricalWorker->setText(contactPerson());
    edCertCompany->setText(companyName());
    edCertPhoneEmail->setText(phoneAndEmail(phoneNumber(), mobilePhone(), emailAddress()));
}

void TfmMainForm::btCertDescriptionOfWorkClick() {
    // The whole description is copied, however long. The limit of eight lines is checked when the
    // user next leaves the memo.
    moCertDescriptionOfWork->setPlainText(moDescriptionOfWork->toPlainText());
    caretToStart(moCertDescriptionOfWork);
}

void TfmMainForm::btCoCBackToTopClick() {
    sbSafetyCoC->verticalScrollBar()->setValue(0);
}

// Called each time the page is turned to, so a logo or signature chosen in the settings meanwhile
// appears then. A setting that is empty or names no readable file leaves the picture shown before.
void TfmMainForm::tsSafetyCoCShow() {
    if (!settingsAvailable())
        return;
    loadPictureFile(imCertificateLogo, certificateLogo());
    const QString signature = cocSignature();
    loadPictureFile(imCoCSignature, signature);
    loadPictureFile(imCoCSignatureESC, signature);
}

void TfmMainForm::btPDFFillDataClick() {
    // The address parts come from the client page, the other two values from the company settings.
    // The result is one text with tabs between its values, kept in the hidden memo and put on the
    // clipboard for pasting.
    const QString text = pdfFillText(contactPerson(), companyName(), edClientAddress1->text(),
                                     edClientAddress2->text(), edClientAddress3->text());
    moPDFFillData->setPlainText(text);
    QApplication::clipboard()->setText(text);
}

// ------------------------------------------------------------------------ order grid

void TfmMainForm::buildOrderCommentsExtras(QHBoxLayout* buttons) {
    makeControl(NAMED(dnOrderComments), tsOrderComments);
    dnOrderComments->setTable(vtOrderComments);
    // The order rows come from the bill of materials: only their comments are edited here.
    dnOrderComments->setShownActions(
        {dnOrderComments->actEdit, dnOrderComments->actPost, dnOrderComments->actCancel});
    dnOrderComments->actEdit->setToolTip("Edit Cost Item");
    dnOrderComments->actPost->setToolTip("Save Changes");
    dnOrderComments->actCancel->setToolTip("Cancel Changes");
    // Position 1 puts the navigator right after the first item already in the row; the legend
    // added below goes to its end.
    buttons->insertWidget(1, dnOrderComments);
    buttons->addWidget(new QLabel("*  =  Special Price", tsOrderComments));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    dgOrderComments->setFont(font);
    // The cells are painted by hand with font sizes of their own, so the row height is fixed here
    // and does not follow from the text.
    dgOrderComments->verticalHeader()->setDefaultSectionSize(30);
    dgOrderComments->OnDrawColumnCell = [this](QPainter* painter,
                                               const QStyleOptionViewItem& option,
                                               const QModelIndex& index, const QString& field) {
        return dgOrderCommentsDrawColumnCell(painter, option, index, field);
    };
    // Counts the key and answers false, so the grid and its cell editors still receive it.
    watchKeyPresses(dgOrderComments, [this](QKeyEvent*) {
        dgOrderCommentsKeyPress();
        return false;
    });
}

// Paints one cell of the order grid in three steps: orderCellText decides from the row's values
// what to show, the style paints the background, and then the symbol or the text goes on top. Both
// ways out answer true, so the grid does not paint the cell a second time.
bool TfmMainForm::dgOrderCommentsDrawColumnCell(QPainter* painter,
                                                const QStyleOptionViewItem& option,
                                                const QModelIndex& index, const QString& field) {
    Q_UNUSED(field);
    const QAbstractItemModel* model = index.model();
    TableModel* rows = dgOrderComments->tableModel();
    const auto value = [&](const char* name) {
        // Values are found by field name, so moving the grid's columns does no harm. A field
        // without a column gives an empty value, which reads as an empty text or as 0.
        const int c = rows->columnOf(QString::fromLatin1(name));
        return c < 0 ? QVariant() : model->index(index.row(), c).data(Qt::EditRole);
    };
    // The column's caption, not its field, decides how the cell is drawn. A caption changed in the
    // grid therefore has to be changed here and in orderCellText as well.
    const QString title = model->headerData(index.column(), Qt::Horizontal).toString();
    const QString kind = value("OrderItemType").toString();
    const OrderCellText cell =
        orderCellText(title, kind, value("OrderItemID").toString(), value("Category").toString(),
                      value("Description").toString(), value("TotalQty").toDouble(),
                      value("Unit").toString(), value("OrderComments").toString());
    const bool comment = title.startsWith(QLatin1String("Order"));
    const bool selected = option.state & QStyle::State_Selected;

    // The background first: the comment column keeps its money green unless selected.
    QStyleOptionViewItem background = option;
    // The style would otherwise paint the cell's own text beneath the one drawn below. When the
    // cell is not drawn by hand the text stays in, and the style shows it.
    if (cell.drawn)
        background.text.clear();
    if (comment && !selected)
        background.backgroundBrush = MoneyGreen;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    if (!cell.drawn)
        return true;

    const QRect r = option.rect;
    painter->save();
    // Keeps long text and large symbols from running into the neighbouring cells; restore() below
    // lifts the limit again, along with the font and the pen.
    painter->setClipRect(r);
    if (title == QLatin1String("Item ID") && kind == QLatin1String("P")) {
        // The default symbol stays when no component type has the row's number. The search reads
        // by row index and so leaves the cursor of vtComponents where it is.
        QImage symbol = defaultComponentSymbol();
        const VirtualTable& types = *vtComponents;
        const TableField typeId(types, "ComponentTypeID"), glyph(types, "GlyphImageFile");
        for (int i = 0; i < types.recordCount(); ++i) {
            // The type number as text, as the order row keeps it ("12").
            if (typeId.textAt(types, i) == value("OrderItemID").toString()) {
                symbol = componentSymbol(glyph.textAt(types, i));
                break;
            }
        }
        painter->drawImage(imageCellPicturePosition(r, symbol.size()), symbol);
    } else {
        QFont font = option.font;
        font.setPointSize(cell.pointSize);
        painter->setFont(font);
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // In a cell from 100 to 180, left-aligned text starts at 105 and right-aligned text ends
        // 10 pixels short of the right edge. Both start 6 pixels below the top.
        const QRect text = cell.rightAligned ? r.adjusted(0, 6, -10, 0) : r.adjusted(5, 6, 0, 0);
        painter->drawText(text, (cell.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop,
                          cell.text);
    }
    painter->restore();
    return true;
}
