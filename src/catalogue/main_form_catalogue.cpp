// The main window's catalogue: its tables with their rules, the loading of the component suite
// into the palette, the palette selection and the reload offer for group users.
#include "shell/main_form.h"

#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/component_grid_cells.h"
#include "catalogue/component_suite_file.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "catalogue/fm_sub_component_prices.h"
#include "catalogue/main_catalogue.h"
#include "catalogue/palette_category_bar.h"
#include "catalogue/palette_layout.h"
#include "common/clock.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/widgets/make_control.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPixmap>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Wide enough for buttons of the full 200 pixels.
constexpr int DockedPaletteWidth = 220;

// Lays the palette's buttons out again whenever the palette changes its width.
class PaletteResizeWatcher : public QObject {
public:
    explicit PaletteResizeWatcher(TfmMainForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* resize = static_cast<QResizeEvent*>(event);
            if (resize->size().width() != resize->oldSize().width())
                form_->LayoutPaletteButtons();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfmMainForm* form_;
};

CostItemCodeSource& costItemCodes() {
    static CostItemCodeSource source;
    return source;
}

// The editor's left page is its supplier data page (shown or not).
bool supplierDataPageShown() {
    return fmEditComponentDetails && fmSubComponentPrices &&
           fmEditComponentDetails->pcComponentData->currentWidget() ==
               fmEditComponentDetails->tsSupplierData;
}

bool editorVisible() {
    return fmEditComponentDetails && fmEditComponentDetails->isVisible();
}

} // namespace

VirtualTable* supplierPriceMatches() {
    return fmSubComponentPrices ? fmSubComponentPrices->vtSubComponentPrices : nullptr;
}

void TfmMainForm::buildCatalogueControls() {
    for (auto [member, name] : {std::pair{&btAddComponent, "btAddComponent"},
                                std::pair{&btEditComponent, "btEditComponent"},
                                std::pair{&btComponentCalculator, "btComponentCalculator"},
                                std::pair{&btSupplierData, "btSupplierData"}}) {
        *member = makeControl<TButton>(name, plButtons);
        plButtons->layout()->addWidget(*member);
    }
    connect(btAddComponent, &QPushButton::clicked, this, [this] { btAddComponentClick(); });
    connect(btEditComponent, &QPushButton::clicked, this, [this] { btEditComponentClick(); });
    connect(btComponentCalculator, &QPushButton::clicked, this,
            [this] { btComponentCalculatorClick(); });
    connect(btSupplierData, &QPushButton::clicked, this, [this] { btSupplierDataClick(); });
    buildPalettePanel();

    auto hiddenLabel = [this](const char* name, const QString& caption) {
        auto* label = new TLabel(caption, this);
        label->setObjectName(name);
        label->hide();
        return label;
    };
    lbComponentFileDateStamp = hiddenLabel("lbComponentFileDateStamp", QString());
    lbCircuitCounterSubs = hiddenLabel("lbCircuitCounterSubs", "0");
    lbMaximumComponentTypeID = hiddenLabel("lbMaximumComponentTypeID", "0");
    imCircuitCounter = hiddenLabel("imCircuitCounter", QString());
    imCircuitCounter->setPixmap(QPixmap::fromImage(circuitCounterSymbol()));
    imMeasurementMarker = hiddenLabel("imMeasurementMarker", QString());
    imMeasurementMarker->setPixmap(QPixmap::fromImage(measurementMarkerSymbol()));
    imCablePathJunction = hiddenLabel("imCablePathJunction", QString());
    imCablePathJunction->setPixmap(QPixmap::fromImage(cablePathJunctionSymbol()));

    connectCatalogueTables();
}

// The palette panel plComponents: the search row, the category bar, the pages, the selection
// row and the chosen type's header.
void TfmMainForm::buildPalettePanel() {
    btUnSelectComponent = new TButton("UnSelect");
    btUnSelectComponent->setObjectName("btUnSelectComponent");
    btSelectHelp = new TButton("Help");
    btSelectHelp->setObjectName("btSelectHelp");
    plSelectedComponent = new TPanel(this);
    plSelectedComponent->setObjectName("plSelectedComponent");
    auto* selectedLayout = new QVBoxLayout(plSelectedComponent);
    imSelectedComponentImage = new TLabel(plSelectedComponent);
    imSelectedComponentImage->setObjectName("imSelectedComponentImage");
    lbSelectedComponentDescription = new TLabel("No component selected", plSelectedComponent);
    lbSelectedComponentDescription->setObjectName("lbSelectedComponentDescription");
    lbSelectedComponentPrice = new TLabel(plSelectedComponent);
    lbSelectedComponentPrice->setObjectName("lbSelectedComponentPrice");
    selectedLayout->addWidget(imSelectedComponentImage);
    selectedLayout->addWidget(lbSelectedComponentDescription);
    selectedLayout->addWidget(lbSelectedComponentPrice);
    // Until a type is chosen the header only says so.
    imSelectedComponentImage->hide();
    lbSelectedComponentPrice->hide();

    // The palette sits in the left panel plComponents.
    plComponents = new TPanel;
    plComponents->setObjectName("plComponents");
    if (auto* splitter = qobject_cast<QSplitter*>(pcComponents->parentWidget())) {
        const int at = splitter->indexOf(pcComponents);
        splitter->insertWidget(at, plComponents);
    } else {
        plComponents->setParent(this);
    }
    // Docked, the palette is as wide as its widest buttons need; the buttons follow its width
    // whenever it changes (the window is laid out only after the suite has been loaded).
    plComponents->setFixedWidth(DockedPaletteWidth);
    auto* paletteLayout = new QVBoxLayout(plComponents);
    paletteLayout->setContentsMargins(0, 0, 0, 0);
    plPaletteCategories = new PaletteCategoryBar(pcComponents, plComponents);
    buildComponentSearchControls();
    paletteLayout->addWidget(plComponentSearch);
    paletteLayout->addWidget(plPaletteCategories);
    paletteLayout->addWidget(pcComponents, 1);
    // The selection row: help while no type is chosen, un-select while one is.
    auto* selectionRow = new QHBoxLayout;
    selectionRow->addWidget(btSelectHelp);
    selectionRow->addWidget(btUnSelectComponent);
    paletteLayout->addLayout(selectionRow);
    // On a row of its own: beside the other two its caption would not fit the docked palette.
    if (btQuickStartGuide)
        paletteLayout->addWidget(btQuickStartGuide);
    paletteLayout->addWidget(plSelectedComponent);
    connect(pcComponents, &QTabWidget::currentChanged, this, [this] { pcComponentsChange(); });
    pcComponents->installEventFilter(new PaletteResizeWatcher(this));
}

// What the catalogue tables do on their own events: the change tally, new rows' defaults and
// the editor's pages following the rows.
void TfmMainForm::connectCatalogueTables() {
    // ---- component types
    vtComponents->AfterInsert = [this] {
        const int id = nextNewComponentTypeId(lbMaximumComponentTypeID->Tag);
        setNewComponentDefaults(*vtComponents, id);
    };
    vtComponents->AfterPost = [this] {
        RecordChangesToComponents();
        if (plSelectedComponent->Tag != 0 &&
            vtComponents->asInteger("ComponentTypeID") == plSelectedComponent->Tag) {
            showSelectedComponentType(*this);
        }
    };
    vtComponents->AfterDelete = [this] { RecordChangesToComponents(); };
    vtComponents->AfterScroll = [this] {
        if (!editorVisible())
            return;
        TfmEditComponentDetails* e = fmEditComponentDetails;
        const QString glyph = vtComponents->asString("GlyphImageFile");
        if (glyph == DefaultComponentImageFile) {
            e->btOpenIconDesigner->hide();
            e->cbImageFiles->setCurrentIndex(-1);
        } else {
            if (componentImagesUserManaged())
                e->btOpenIconDesigner->show();
            if (!glyph.isEmpty())
                e->cbImageFiles->setCurrentIndex(e->cbImageFiles->findText(
                    glyph.left(std::max<qsizetype>(0, glyph.size() - 4))));
        }
        e->btSaveComponentChanges->setEnabled(false);
        e->RecalculateBOMForComponent();
        if (e->rightPage() == EditorRightPage::IconDesigner)
            e->loadCurrentGlyphIntoDesigner();
        e->btDeleteComponent->setVisible(vtComponents->asInteger("ComponentTypeID") >= 1000);
    };

    // ---- cost items
    vtSubComponents->BeforeInsert = [this] {
        // Moving down past the last grid row asks for a row nobody wants.
        return !(vtSubComponents->Tag == 0 && !vtSubComponents->isEmpty() &&
                 vtSubComponents->eof());
    };
    vtSubComponents->AfterInsert = [this] {
        setNewCostItemDefaults(*vtSubComponents, costItemCodes().next(currentDateTime()));
        vtSubComponents->Tag = 0;
    };
    vtSubComponents->BeforePost = [this] {
        cleanCostItemBeforePost(*vtSubComponents);
        return true;
    };
    vtSubComponents->AfterPost = [this] {
        RecordChangesToComponents();
        const bool marginCopy = fmEditComponentDetails &&
                                fmEditComponentDetails->btCopyMarginToSelectedCategory->Tag == 1;
        if (!marginCopy) {
            UpdateCategoryChoices();
            UpdateProductRangeChoices();
            if (fmEditComponentDetails) {
                fmEditComponentDetails->RedoSubComponentCategoryChoice();
                fmEditComponentDetails->RedoProductRangeChoice();
                fmEditComponentDetails->btLoadSampleCostItems->hide();
            }
        }
        // Not row by row while the suite is read: the reading ends with one refresh.
        if (vtSubComponents->Tag != 1 && supplierDataPageShown())
            fmSubComponentPrices->UpdateForCurrentCostItem();
    };
    vtSubComponents->AfterScroll = [this] {
        if (vtSubComponents->Tag == 0 && supplierDataPageShown())
            fmSubComponentPrices->UpdateForCurrentCostItem();
    };
    vtSubComponents->AfterDelete = [this] {
        RecordChangesToComponents();
        // The lines of the deleted item go at the recalculation.
        if (fmEditComponentDetails)
            fmEditComponentDetails->scheduleBOMRecalculation();
    };

    // ---- bills of materials
    vtSubComponentsBOM->BeforePost = [this] {
        cleanBOMRowBeforePost(*vtSubComponentsBOM);
        return true;
    };
    auto bomChanged = [this] {
        if (vtSubComponentsBOM->Tag == 1)
            return;
        RecordChangesToComponents();
        if (fmEditComponentDetails)
            fmEditComponentDetails->scheduleBOMRecalculation();
    };
    vtSubComponentsBOM->AfterPost = bomChanged;
    vtSubComponentsBOM->AfterDelete = bomChanged;

    // ---- cost item categories
    vtSubComponentCategories->AfterInsert = [this] {
        vtSubComponentCategories->setValue("SubComponentCategory", QString());
    };
    vtSubComponentCategories->AfterPost = [this] { RecordChangesToComponents(); };
    vtSubComponentCategories->AfterDelete = [this] { RecordChangesToComponents(); };
}

int TfmMainForm::paletteButtonWidth() const {
    return paletteButtonWidthFor(pcComponents->width());
}

void TfmMainForm::RecordChangesToComponents() {
    if (plComponentLegend->Tag != 1) {
        vtComponents->Tag += 1;
        if (editorVisible()) {
            for (TLabel* label : {fmEditComponentDetails->lbHintToReloadComponentSuite,
                                  fmEditComponentDetails->lbHintToReloadProject})
                label->setStyleSheet("color: red;");
            fmEditComponentDetails->btSaveComponentDataOnExit->setEnabled(true);
        }
    }
    // A type still in edit keeps its Save Changes: closing the editor asks for it then.
    if (editorVisible() && vtComponents->state() == TableState::Browse)
        fmEditComponentDetails->btSaveComponentChanges->setEnabled(false);
}

void TfmMainForm::UpdateCategoryChoices() {
    const QString category = vtSubComponents->asString("SubComponentCategory");
    if (!addChoice(*vtSubComponentCategories, "SubComponentCategory", category))
        return;
    if (fmEditComponentDetails &&
        fmEditComponentDetails->cbCostItemCategoryFilter->findText(category) < 0)
        fmEditComponentDetails->cbCostItemCategoryFilter->addItem(category);
}

void TfmMainForm::UpdateProductRangeChoices() {
    const QString range = vtSubComponents->asString("SubComponentProductRange");
    if (!addChoice(*vtSubComponentProductRanges, "ProductRange", range))
        return;
    if (fmEditComponentDetails &&
        fmEditComponentDetails->cbDefaultProductRange->findText(range) < 0)
        fmEditComponentDetails->cbDefaultProductRange->addItem(range);
    fillCompareRangeChoices();
    if (vtSubComponentProductRanges->recordCount() == 1 && defaultProductRange().isEmpty())
        setDefaultProductRange(range);
}

void fillCompareRangeChoices() {
    TfmMainForm* m = fmMainForm;
    QComboBox* box = m ? m->cbProjectInfoSelectedProductRange : nullptr;
    if (!box)
        return;
    const VirtualTable& known = *m->vtSubComponentProductRanges;
    QStringList ranges;
    const TableField field(known, "ProductRange");
    for (int row = 0; row < known.recordCount(); ++row)
        ranges.append(field.textAt(known, row));
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed.append(box->itemText(i));
    if (listed == ranges)
        return;
    const QString chosen = box->currentText();
    // A first item added would become the choice by itself: the user has chosen nothing.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(ranges);
    box->setCurrentIndex(box->findText(chosen));
}

void TfmMainForm::CheckGlyphImageReUsed(const QString& ImageFile, int RecNo) {
    const GlyphReuse reuse = findGlyphReuse(*vtComponents, ImageFile, RecNo);
    if (reuse.count > 1)
        Dialogs::message(MsgKind::Warning, reuse.text);
}
