/*
 * Lists the rows of the main window's vtComponentSearch in a read-only grid and turns a choice
 * into a press of the matching palette button. The grid is tied to that table once, in the
 * constructor, so the main form has to exist before this window for the list to have rows. The
 * select button and a double click both end in btSelectComponentClick, which takes the type from
 * the table's current row and passes it on through fmMainForm. Choosing or closing only hides the
 * window, so its grid set-up serves every later showing.
 */
#include "catalogue/fm_component_search.h"

#include "catalogue/component_grid_cells.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/make_control.h"
#include "services/fm_help.h"
#include "shell/main_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

TfmComponentSearch* fmComponentSearch = nullptr;

TfmComponentSearch::TfmComponentSearch(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmComponentSearch");
    setCaption("Component Search");
    // Typing goes on in the search box while the list follows it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* buttons = new QHBoxLayout;
    makeControl(NAMED(btSelectComponent), this, "Select Highlighted Component");
    makeControl(NAMED(btHelp), this, "Help");
    makeControl(NAMED(btClose), this, "Close");
    for (TButton* b : {btSelectComponent, btHelp, btClose})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    makeControl(NAMED(dgComponentsLeft), this);
    layout->addWidget(dgComponentsLeft, 1);
    dgComponentsLeft->setAccessibleName("Components");
    dgComponentsLeft->setToolTip("Double Click to select highlighted Component");
    dgComponentsLeft->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgComponentsLeft->setSelectionMode(QAbstractItemView::SingleSelection);
    dgComponentsLeft->setTable(fmMainForm ? fmMainForm->vtComponentSearch : nullptr);
    // 42 rather than 41: the title with the header's margins needs 42 pixels in this font.
    dgComponentsLeft->addColumn("GlyphImageFile", "Image", 42);
    dgComponentsLeft->addColumn("ComponentDescription", "Description", 158);
    dgComponentsLeft->addColumn("TabName", "Category", 116);
    // The type id has to be known to the grid but is of no use to the reader, so the column is
    // added and then hidden. The selection reads the id from the table, not from this column.
    dgComponentsLeft->addColumn("ComponentTypeID");
    dgComponentsLeft->setColumnVisible("ComponentTypeID", false);
    dgComponentsLeft->setPictureColumn("GlyphImageFile", "ComponentDescription");
    dgComponentsLeft->setReadOnly(true);
    dgComponentsLeft->setTitleClickSorting(true);
    // The titles keep the window's font; the cells are Tahoma, 19 pixels high.
    QFont titles = font();
    titles.setPointSizeF(titles.pointSizeF()); // set, so the cells' font does not reach them
    dgComponentsLeft->horizontalHeader()->setFont(titles);
    QFont cells(QStringLiteral("Tahoma"));
    cells.setPixelSize(19);
    dgComponentsLeft->setFont(cells);
    dgComponentsLeft->verticalHeader()->setDefaultSectionSize(28);
    dgComponentsLeft->verticalHeader()->hide();
    dgComponentsLeft->OnDrawColumnCell = componentGridCellPainter(dgComponentsLeft);
    makeControl(NAMED(puGridMenuNull), this);
    // With this policy Qt passes a right click on to the parent widget instead of opening a menu
    // here; the header is a widget of its own and needs the same setting.
    dgComponentsLeft->setContextMenuPolicy(Qt::NoContextMenu);
    dgComponentsLeft->horizontalHeader()->setContextMenuPolicy(Qt::NoContextMenu);

    // The three columns and the scroll bar, whole.
    resize(41 + 158 + 116 + 30 + layout->contentsMargins().left() * 2, 500);

    // Neither route passes a row along: the handler looks at the table's current row, so the
    // button and the double click act alike.
    connect(btSelectComponent, &QPushButton::clicked, this, [this] { btSelectComponentClick(); });
    connect(dgComponentsLeft, &QAbstractItemView::doubleClicked, this,
            [this] { btSelectComponentClick(); });
    connect(btHelp, &QPushButton::clicked, this, [this] { btHelpClick(); });
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
}

// An empty list or a type id of 0 leaves the window open with nothing pressed. Once there is a
// type the window hides, whether or not a button was found for it.
void TfmComponentSearch::btSelectComponentClick() {
    VirtualTable* search = fmMainForm->vtComponentSearch;
    if (search->isEmpty())
        return;
    const int type = search->asInteger("ComponentTypeID");
    if (type == 0)
        return;
    // A type may have no palette button, in which case PaletteButton gives null and the press is
    // skipped.
    if (TSpeedButton* button = fmMainForm->PaletteButton(type))
        fmMainForm->sbSelectActiveComponentClick(button);
    hide();
}

void TfmComponentSearch::btHelpClick() {
    fmHelp->OpenWebsiteWindow("insights/#component-search");
}

void TfmComponentSearch::btCloseClick() {
    hide();
}
