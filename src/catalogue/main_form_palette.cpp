// Loading the component suite into the palette: one page per category with a button per
// component type, the reserved types with their pages, the selection of a type on the palette,
// and the reload offer when another user saved a newer suite.
#include "shell/main_form.h"

#include "cabling/circuit_counters.h"
#include "cabling/counter_buttons.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/component_grid_cells.h"
#include "catalogue/component_suite_file.h"
#include "catalogue/floating_palette.h"
#include "catalogue/fm_component_selector.h"
#include "catalogue/fm_component_suite_float_options.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/fm_reload_componet_suite.h"
#include "catalogue/main_catalogue.h"
#include "catalogue/palette_category_bar.h"
#include "catalogue/palette_layout.h"
#include "common/number_text.h"
#include "common/paths.h"
#include "common/text_fields.h"
#include "costing/costing_views.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/db_grid.h"
#include "services/fm_help.h"
#include "services/help_links.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// The chosen type's description is bold; "No component selected" is regular.
void setDescriptionBold(QWidget* label, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

struct PalettePage {
    TTabSheet* page = nullptr;
    TPanel* flow = nullptr;
};

// A palette page for a category: "ts" + the category reduced to a control name, holding the flow
// panel "fp" + the same. An existing page of that name is returned as it is (clash = true).
PalettePage palettePage(TfmMainForm* form, const QString& category, bool& clash) {
    const QString name = ValidComponentName(category);
    PalettePage p;
    p.page = form->pcComponents->findChild<TTabSheet*>("ts" + name);
    clash = p.page != nullptr;
    if (clash) {
        p.flow = p.page->findChild<TPanel*>("fp" + name);
        return p;
    }
    p.page = new TTabSheet;
    p.page->setObjectName("ts" + name);
    auto* pageLayout = new QVBoxLayout(p.page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    p.flow = new TPanel(p.page);
    p.flow->setObjectName("fp" + name);
    auto* flowLayout = new PaletteFlowLayout(p.flow);
    flowLayout->setContentsMargins(2, 2, 2, 2);
    flowLayout->setSpacing(3);
    pageLayout->addWidget(p.flow);
    form->pcComponents->addTab(p.page, category);
    return p;
}

void addToFlow(QWidget* flow, QWidget* widget) {
    widget->setParent(flow);
    if (flow->layout())
        flow->layout()->addWidget(widget);
}

} // namespace

QString TfmMainForm::GetComponentFileDateTime() {
    const QFileInfo info(nativePath(componentSuiteFileName()));
    // A missing suite gives no time; a suite that appears later then counts as changed.
    if (componentSuiteFileName().isEmpty() || !info.exists())
        return QString();
    return FormatDateTime("yyyy-mm-dd hh-mm-ss", info.lastModified());
}

namespace {

// Raised while the program itself takes the palette's pages off or builds them: the page changes
// that makes are no user's, and compare no file times (a user's own save reloads the suite).
int paletteRebuilds = 0;

struct PaletteRebuild {
    PaletteRebuild() { ++paletteRebuilds; }
    ~PaletteRebuild() { --paletteRebuilds; }
    PaletteRebuild(const PaletteRebuild&) = delete;
    PaletteRebuild& operator=(const PaletteRebuild&) = delete;
};

} // namespace

void TfmMainForm::ClearComponentSuite() {
    const PaletteRebuild rebuild;
    if (pcComponents->count() > 0)
        pcComponents->setCurrentIndex(0);
    while (pcComponents->count() > 0) {
        QWidget* page = pcComponents->widget(0);
        pcComponents->removeTab(0);
        // Taken out of the window at once, so that a reload can reuse the names; deleted later,
        // as this may run from a click on one of its own buttons.
        page->setParent(nullptr);
        page->setObjectName(QString());
        for (QObject* child : page->findChildren<QObject*>())
            child->setObjectName(QString());
        page->deleteLater();
    }
    plPaletteCategories->rebuild();
}

namespace {

// The full caption is kept with the button, so the caption can be fitted again to a new width.
const char* const FullCaption = "paletteFullCaption";
// Buttons of the reserved pages that only take the palette's width.
const char* const PaletteWide = "paletteWide";

void setFittedCaption(TfmMainForm* form, QAbstractButton* button, const QString& caption,
                      int width) {
    button->setProperty(FullCaption, caption);
    // The fitted caption is padded and may be cut short: the name says the whole description.
    button->setAccessibleName(caption.trimmed());
    const QFontMetrics metrics(form->font());
    button->setText(
        fitPaletteCaption(caption, width, button->iconSize().height(),
                          [&](const QString& s) { return metrics.horizontalAdvance(s); }));
}

// A palette button: name "sb" + type, Tag = type, glyph right of the caption.
TSpeedButton* makePaletteButton(TfmMainForm* form, int typeId, const QString& description,
                                const QImage& glyph, bool alwaysHint) {
    auto* button = new TSpeedButton;
    button->setObjectName("sb" + QString::number(typeId));
    button->Tag = typeId;
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    button->setIconSize(glyph.size());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setLayoutDirection(Qt::RightToLeft); // the glyph to the right of the caption
    button->setAutoRaise(true);
    const int width = form->paletteButtonWidth();
    button->setFixedSize(width, glyph.height() + 8);
    form->plComponents->Tag = width;
    if (alwaysHint || componentHintsShown())
        button->setToolTip(description);
    setFittedCaption(form, button, description, width);
    QObject::connect(button, &QToolButton::clicked, form,
                     [form, button] { form->sbSelectActiveComponentClick(button); });
    return button;
}

} // namespace

void TfmMainForm::LoadComponentSuite() {
    const PaletteRebuild rebuild;
    refreshComponentSymbols();
    lbComponentFileDateStamp->setText(GetComponentFileDateTime());
    acComponentCounter = CircuitCounterTypeId;
    acMeasurementMarker = MeasurementMarkerTypeId;
    acCablePathJunction = CablePathJunctionTypeId;
    acComponentLabel = ComponentLabelTypeId;
    lbCircuitCounterSubs->setText("0");

    // The reserved symbols must exist in the image folder for the plans and the legend.
    const QString folder = componentImageFolder();
    const struct {
        const QString& file;
        TLabel* picture;
    } reservedSymbols[] = {{CircuitCounterSymbolFile, imCircuitCounter},
                           {MeasurementMarkerSymbolFile, imMeasurementMarker},
                           {CablePathJunctionSymbolFile, imCablePathJunction}};
    for (const auto& symbol : reservedSymbols) {
        const QString path = folder + symbol.file;
        QString reason;
        if (!ensureSymbolFile(path, symbol.picture->pixmap().toImage(), &reason))
            Dialogs::message(MsgKind::Information, "Cannot write the symbol file : " +
                                                       nativePath(path) + "\n\n" + reason);
    }

    const QString fileName = componentSuiteFileName();
    const int selectedType = plSelectedComponent->Tag;
    const QString compareRange = cbProjectInfoSelectedProductRange
                                     ? cbProjectInfoSelectedProductRange->currentText()
                                     : QString();
    bool selectedMet = false;
    QString previousCategory;
    PalettePage current;

    ComponentSuiteReader reader(*this, supplierPriceMatches(), fileName, folder,
                                defaultComponentSymbol());
    reader.opened = [] {
        if (fmEditComponentDetails)
            fmEditComponentDetails->cbComponentCategory->clear();
    };
    reader.beforeComponent = [&](const SuiteComponentLine& line) {
        if (line.category != previousCategory || !current.page) {
            bool clash = false;
            current = palettePage(this, line.category, clash);
            if (clash) {
                // The type is kept, on the page that already has the name.
                Dialogs::message(MsgKind::Error,
                                 "The palette page for the category " + line.category +
                                     " already exists; the component has been added to it.\n\n" +
                                     line.paddedLine +
                                     "\n\nPlease check and correct this line.\n\n"
                                     "Component file name : " +
                                     nativePath(fileName));
            } else {
                current.page->Tag = 3;
                if (fmEditComponentDetails)
                    fmEditComponentDetails->cbComponentCategory->addItem(line.category);
            }
            previousCategory = line.category;
        }
        return true;
    };
    reader.afterComponent = [&](const SuiteComponentLine& line) {
        if (line.typeId == selectedType)
            selectedMet = true;
        TSpeedButton* button =
            makePaletteButton(this, line.typeId, line.description, line.glyph, false);
        addToFlow(current.flow, button);
        current.page->Tag += button->height() + 3;
        if (line.typeId > lbMaximumComponentTypeID->Tag) {
            lbMaximumComponentTypeID->Tag = line.typeId;
            lbMaximumComponentTypeID->setText(QString::number(line.typeId));
        }
        if (line.typeId == CircuitCounterTypeId) {
            lbCircuitCounterSubs->setText(reader.counterSubs());
            CreateCircuitCounterControlButtons(current.flow);
        } else if (line.typeId == MeasurementMarkerTypeId) {
            CreateCableCalculationsControlButtons(current.flow);
            imMeasurementMarker->Tag = pcComponents->indexOf(current.page);
        }
    };
    reader.afterCostItem = [this] {
        UpdateCategoryChoices();
        UpdateProductRangeChoices();
    };
    reader.lineFailed = [&](const QString& padded) {
        Dialogs::message(MsgKind::Error, suiteLineFailureMessage(padded, fileName));
    };
    if (!reader.read())
        Dialogs::message(MsgKind::Information,
                         reader.tooLarge().isEmpty()
                             ? "Cannot obtain Components from the file : " + nativePath(fileName)
                             : reader.tooLarge());

    // The reserved types the suite lacks get their own pages.
    auto addReserved = [&](const PalettePage& page, int typeId, const QString& description,
                           const QString& file) {
        const QImage glyph = componentSymbol(file);
        vtComponents->append();
        vtComponents->setValue("TabName", pcComponents->tabText(pcComponents->indexOf(page.page)));
        vtComponents->setValue("ComponentTypeID", typeId);
        vtComponents->setValue("ComponentDescription", description);
        vtComponents->setValue("GlyphImageFile", file);
        vtComponents->setValue("GlyphSize", glyph.height());
        vtComponents->fieldByName("StandardRate").setAsCurrency(Currency());
        vtComponents->setValue("ShowOnList", "0");
        vtComponents->setValue("ShowOnLegend", "1");
        vtComponents->setValue("InSelector", true);
        vtComponents->setValue("URL", QString());
        vtComponents->post();
        TSpeedButton* button = makePaletteButton(this, typeId, description, glyph, true);
        if (typeId == CircuitCounterTypeId || typeId == MeasurementMarkerTypeId)
            button->setContentsMargins(0, 5, 0, 0);
        addToFlow(page.flow, button);
        if (typeId == selectedType)
            selectedMet = true;
    };
    if (!vtComponents->locate("ComponentTypeID", CircuitCounterTypeId)) {
        bool clash = false;
        const PalettePage page = palettePage(this, "CIRCUIT COUNTER", clash);
        addReserved(page, CircuitCounterTypeId, "Circuit Counter", CircuitCounterSymbolFile);
        CreateCircuitCounterControlButtons(page.flow);
    }
    if (!vtComponents->locate("ComponentTypeID", MeasurementMarkerTypeId)) {
        bool clash = false;
        const PalettePage page = palettePage(this, "CABLE CALCULATIONS", clash);
        imMeasurementMarker->Tag = pcComponents->indexOf(page.page);
        addReserved(page, MeasurementMarkerTypeId, "Measurement Marker",
                    MeasurementMarkerSymbolFile);
        addReserved(page, CablePathJunctionTypeId, "Cable Path Junction",
                    CablePathJunctionSymbolFile);
        CreateCableCalculationsControlButtons(page.flow);
    }

    CheckDefaultProductRangeSelection();
    // Reading refills the ranges one by one, so a compare range is chosen again only now; one
    // the new suite lacks is blanked with its extra totals and columns.
    if (!compareRange.isEmpty() && cbProjectInfoSelectedProductRange) {
        const int at = cbProjectInfoSelectedProductRange->findText(compareRange);
        if (at >= 0) {
            const QSignalBlocker quiet(cbProjectInfoSelectedProductRange);
            cbProjectInfoSelectedProductRange->setCurrentIndex(at);
        } else {
            btProductSelectionBlankClick();
        }
    }
    if (selectedType != 0 && selectedMet)
        ToggleComponentSelection("ON");

    // Categories whose buttons need more height than their page has. The pages just made are
    // given their size first (their layout would only run after this).
    if (auto* stack = pcComponents->findChild<QStackedWidget*>(); stack && stack->layout())
        stack->layout()->activate();
    QString tall = "Check these Categories ... \n\n";
    for (int i = 0; i < pcComponents->count(); ++i) {
        pcComponents->setCurrentIndex(i);
        auto* page = static_cast<TTabSheet*>(pcComponents->widget(i));
        if (page->Tag > page->height())
            tall += pcComponents->tabText(i) + "\n";
    }
    if (pcComponents->count() > 0)
        pcComponents->setCurrentIndex(0);
    plPaletteCategories->rebuild();
    // Only a palette on the screen has page heights to compare with; a docked one points the
    // user to the floating palette.
    if (tall.size() > 30 && plComponents->isVisible() && fmComponentSuiteFloatOptions &&
        !(fmComponentSelector && fmComponentSelector->isVisible()) &&
        !parseFloatingPaletteSpecs(lbFloatingComponentSuiteSpecs->text()).floating) {
        fmComponentSuiteFloatOptions->lbCategoryList->setText(tall);
        fmComponentSuiteFloatOptions->show();
    }

    vtComponentSearch->first();
}

void TfmMainForm::CheckDefaultProductRangeSelection() {
    fillCompareRangeChoices();
    const bool ranges = !vtSubComponentProductRanges->isEmpty();
    ProductRangeControlsToggle(ranges ? "ON" : "OFF");
    for (TCRDBGrid* grid : {dgSumByType, dgCommentsByTypeAndComment})
        if (grid)
            grid->setColumnVisible("ProductRanges", ranges);
    if (!ranges)
        return;
    const QString range = defaultProductRange();
    if (!fmEditComponentDetails)
        return;
    const int at = fmEditComponentDetails->cbDefaultProductRange->findText(range);
    fmEditComponentDetails->cbDefaultProductRange->setCurrentIndex(at);
    if (at < 0)
        Dialogs::message(MsgKind::Warning, "Please check ... \nDefault Cost Item Product Range\n"
                                           "Setting ...   " +
                                               range + "   is invalid");
}

void TfmMainForm::ProductRangeControlsToggle(const QString& Mode) {
    const bool on = Mode == "ON";
    if (fmEditComponentDetails) {
        // lbDefaultProductRange only holds the setting; the combo shows the range.
        fmEditComponentDetails->cbDefaultProductRange->setVisible(on);
        fmEditComponentDetails->lbDefaultProductRangeSelect->setVisible(on);
    }
    // The compare range of the project page comes with the ranges.
    if (plProductRangeControls)
        plProductRangeControls->setVisible(on);
    if (dtProductRangeExtra)
        dtProductRangeExtra->setVisible(on);
    if (dtTotalIncludingPremium)
        dtTotalIncludingPremium->setVisible(on);
}

void TfmMainForm::CheckForComponentUpdates() {
    if (!RunWithParameter || !fmReloadComponetSuite)
        return;
    if (lbComponentFileDateStamp->text() != GetComponentFileDateTime() &&
        fmReloadComponetSuite->Tag == 0) {
        fmReloadComponetSuite->show();
        fmReloadComponetSuite->Tag = 1;
    }
}

void TfmMainForm::pcComponentsEnter() {}

void TfmMainForm::pcComponentsChange() {
    if (paletteRebuilds == 0)
        CheckForComponentUpdates();
}

void TfmMainForm::sbSelectActiveComponentClick(QObject* Sender) {
    auto* button = dynamic_cast<TSpeedButton*>(Sender);
    if (!button)
        return;
    if (!vtComponents->locate("ComponentTypeID", button->Tag)) {
        Dialogs::message(MsgKind::Information,
                         "The component: " + button->text() + " has been deleted");
        button->setEnabled(false);
        return;
    }
    lbSelectedComponentDescription->setText(vtComponents->asString("ComponentDescription"));
    setDescriptionBold(lbSelectedComponentDescription, true);
    imSelectedComponentImage->setPixmap(
        QPixmap::fromImage(componentSymbol(vtComponents->asString("GlyphImageFile"))));
    imSelectedComponentImage->show();
    plSelectedComponent->Tag = button->Tag;
    ToggleComponentSelection("ON");
    if (fmEditComponentDetails && fmEditComponentDetails->isVisible())
        fmEditComponentDetails->SetWindowConfiguration(
            codeAfterPaletteClick(fmEditComponentDetails->lbWindowConfiguration->text()));
    // A chosen type is placed, not drawn: line drawing ends on the plans.
    if (pcPlans->currentWidget() != tsProjectDetails)
        SetLineDrawMode("OFF");
    HideSelectorAfterSelection();
}

void showSelectedComponentType(TfmMainForm& f) {
    const VirtualTable& types = *f.vtComponents;
    f.lbSelectedComponentPrice->setText(
        pricingSuppressed() ? QString()
                            : "Price : $ " + CurrToStr(types.asCurrency("StandardRate")));
    f.lbSelectedComponentDescription->setText(types.asString("ComponentDescription"));
    f.imSelectedComponentImage->setPixmap(
        QPixmap::fromImage(componentSymbol(types.asString("GlyphImageFile"))));
}

void TfmMainForm::ToggleComponentSelection(const QString& Mode) {
    if (Mode == "ON") {
        if (vtComponents->locate("ComponentTypeID", plSelectedComponent->Tag)) {
            showSelectedComponentType(*this);
        }
        plSelectedComponent->show();
        lbSelectedComponentPrice->show();
        btUnSelectComponent->show();
        btSelectHelp->hide();
        btEditComponent->setEnabled(true);
        btComponentCalculator->setEnabled(true);
    } else {
        lbSelectedComponentDescription->setText("No component selected");
        setDescriptionBold(lbSelectedComponentDescription, false);
        lbSelectedComponentPrice->hide();
        imSelectedComponentImage->clear();
        imSelectedComponentImage->hide();
        btUnSelectComponent->hide();
        btSelectHelp->show();
        btEditComponent->setEnabled(false);
        btComponentCalculator->setEnabled(false);
        plSelectedComponent->Tag = 0;
    }
}

void TfmMainForm::LayoutPaletteButtons() {
    const int width = paletteButtonWidth();
    if (width <= 0)
        return;
    bool any = false;
    for (QAbstractButton* button : pcComponents->findChildren<QAbstractButton*>()) {
        const QVariant caption = button->property(FullCaption);
        if (caption.isValid()) {
            button->setFixedWidth(width);
            setFittedCaption(this, button, caption.toString(), width);
            any = true;
        } else if (button->property(PaletteWide).toBool()) {
            button->setFixedWidth(width);
        }
    }
    if (any)
        plComponents->Tag = width;
}

namespace {

// A button of a reserved page: the palette's width, 25 high.
TButton* paletteControlButton(const QString& caption, const QString& name, int width) {
    auto* button = new TButton(caption);
    button->setObjectName(name);
    button->Tag = -1;
    button->setProperty(PaletteWide, true);
    button->setFixedSize(std::max(width, 0), 25);
    return button;
}

// "Help" of a reserved page, with the help icon, opening its topic.
TButton* paletteHelpButton(const QString& name, const std::function<void()>& open, int width) {
    TButton* help = paletteControlButton("Help", name, width);
    help->setToolTip("Help");
    giveHelpIcon(help);
    QObject::connect(help, &QPushButton::clicked, help, open);
    return help;
}

} // namespace

void TfmMainForm::CreateCircuitCounterControlButtons(QWidget* Parent) {
    const int width = paletteButtonWidth();
    TButton* header =
        paletteControlButton("Counter Substitutions ...", "btCounterSubstitutions", width);
    connect(header, &QPushButton::clicked, this, [this] { SelectSubstituteComponents(this); });
    addToFlow(Parent, header);
    const QStringList entries = counterSubstitutionEntries(lbCircuitCounterSubs->text());
    const QFontMetrics metrics(font());
    for (int j = 0; j < entries.size(); ++j) {
        QString caption;
        TSpeedButton* button =
            counterEntryButton(*vtComponents, j + 1, entries.at(j), width, metrics, &caption);
        if (!caption.isEmpty())
            setFittedCaption(this, button, caption, width);
        addToFlow(Parent, button);
    }
    TButton* configure =
        paletteControlButton("Configure Substitutions", "btConfigureCounterSubstitutions", width);
    configure->Tag = 0;
    connect(configure, &QPushButton::clicked, this, [this] { SelectSubstituteComponents(this); });
    addToFlow(Parent, configure);
    addToFlow(Parent, paletteHelpButton(
                          "btCircuitCounterHelp", [this] { CircuitCounterHelp(this); }, width));
}

void TfmMainForm::CreateCableCalculationsControlButtons(QWidget* Parent) {
    const int width = paletteButtonWidth();
    TButton* specifications =
        paletteControlButton("Cable Specifications", "btCableSpecifications", width);
    connect(specifications, &QPushButton::clicked, this, [this] { CableCalculations(); });
    addToFlow(Parent, specifications);
    addToFlow(Parent,
              paletteHelpButton(
                  "btCableCalculationsHelp",
                  [] { fmHelp->OpenWebsiteWindow("insights/#cable-calculations"); }, width));
}
