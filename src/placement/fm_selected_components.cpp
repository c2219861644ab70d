/*
 * Gathers plan components into a group and offers buttons that act on the whole group.
 * AddSelectedComponent toggles the current placed component in selection_, which works on the rows
 * of vtSelectedComponents, and marks or unmarks its picture on the plan. It then refreshes the
 * list and the buttons in that order, because the window's height depends on the list height that
 * ShowSelectedComponents leaves in vtSelectedComponents->Tag. Hiding the window ends the
 * selection: runHideHandling gives the pictures their normal look back, empties the group and has
 * the main form renew its totals. Deleting the group empties it before hiding, so nothing is
 * restored then.
 */
#include "placement/fm_selected_components.h"

#include "cabling/cable_path_details.h"

#include "cabling/cable_path_queries.h"
#include "cabling/fm_line_configuration.h"
#include "cabling/fm_line_options_and_hints.h"
#include "catalogue/catalogue_settings.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/fm_edit_component_details.h"
#include "common/colours.h"
#include "common/paths.h"
#include "placement/placement_rules.h"
#include "placement/selection_deletion.h"
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/dialogs/dialogs.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "platform/widgets/shown.h"
#include "services/fm_help.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHash>
#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <optional>

// The constructor does not assign this pointer; it stays null until the code that creates the
// window sets it.
TfmSelectedComponents* fmSelectedComponents = nullptr;

namespace {

// The list takes 176 of these pixels, which leaves 122 for the column of buttons beside it.
constexpr int SelectionClientWidth = 298;
constexpr int ListWidth = 176;
// The constructor copies this into the window's Tag, and fitHeight reads it there as the lower
// limit.
constexpr int SmallestClientHeight = 475;
// Used twice: as the panel's fixed height and as the panel's share of the window height in
// fitHeight. The two must agree.
constexpr int TopPanelHeight = 60;
// The first member of a selection gets this colour, the others the one below. When the first is
// taken out, its successor is repainted with this one.
const QColor FirstMemberColour(0xFF, 0, 0);
const QColor OtherMemberColour(0xFF, 0, 0xFF);

// True when the component has a label: one of its ends is a label leader line.
bool hasLabel(const VirtualTable& lines, const QString& name) {
    // The kind first and the link without a copy: a Ctrl + click asks this on plans of
    // thousands of line ends, few of them label leaders.
    const TableField linkField(lines, "ComponentLink"), kindField(lines, "LinePath");
    QString scratch;
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (kindField.intAt(lines, r) == LabelLineKind &&
            linkField.textRefAt(lines, r, scratch) == name)
            return true;
    return false;
}

// The position of the placed component (plan, name) in the table's present order, or -1.
int placedPosition(const VirtualTable& placed, const SelectionKey& key) {
    // Plan and name must both match. The result counts from 0, while recNo and setRecNo count from
    // 1, so add one before moving to the row. The scan reads by position and leaves the table's
    // current row alone.
    const TableField planField(placed, "TabLocationTag"), nameField(placed, "Name");
    QString scratch;
    for (int r = 0, n = placed.recordCount(); r < n; ++r)
        if (planField.intAt(placed, r) == key.plan &&
            nameField.textRefAt(placed, r, scratch) == key.name)
            return r;
    return -1;
}

// A scroll bar that draws itself again only when what it shows changes. A member added to or
// taken out of a long list changes the range by one row, which seldom moves the handle by a pixel.
class ListScrollBar : public QScrollBar {
public:
    explicit ListScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

protected:
    // Qt has already stored the new range or value when it calls this, so look() describes the bar
    // as it would be drawn now. Until the first paint there is nothing to compare with and the
    // change goes through to the base class, which asks for the repaint.
    void sliderChange(SliderChange change) override {
        if (painted_ && look() == paintedLook_)
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        // Recorded at painting rather than in sliderChange, so the comparison is with what is
        // really on the screen, even when several changes fell between two paints.
        paintedLook_ = look();
        painted_ = true;
    }

private:
    // What the bar draws besides the mouse's hover and press: its handle and whether either
    // end is reached.
    struct Look {
        QRect handle;
        // Kept apart from the handle because in a long range the last step to an end may not move
        // the handle by a whole pixel, yet a style may draw the arrow at that end differently.
        bool atStart = false;
        bool atEnd = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        // When the whole list fits, minimum and maximum are equal and both ends count as reached.
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        this),
                option.sliderPosition <= option.minimum, option.sliderPosition >= option.maximum};
    }

    Look paintedLook_;
    bool painted_ = false;
};

} // namespace

// ------------------------------------------------------------------------------ the list

SelectedComponentsList::SelectedComponentsList(QWidget* parent) : QWidget(parent) {
    setObjectName("lbComponentList");
    // A resize draws only what it uncovers; see resizeEvent for a change of width.
    setAttribute(Qt::WA_StaticContents);
    // setEntries and paintEvent both take their measurements from this font, so the redrawn band
    // and the drawn captions stay in step.
    QFont f("Arial");
    f.setPointSize(9);
    setFont(f);
}

// Replaces all rows, works out the new height and asks for a repaint of the part that differs. The
// old rows are gone after the move below, so the comparison with them has to come first.
void SelectedComponentsList::setEntries(QVector<Entry> entries) {
    // Only the rows from the first one that changed on are drawn again: a member toggled in or
    // out of a long selection leaves the rows above it, often all the rows in view, as they are.
    const int common = int(std::min(entries_.size(), entries.size()));
    int firstChanged = 0;
    while (firstChanged < common && sameLook(entries_[firstChanged], entries[firstChanged]))
        ++firstChanged;
    const int oldHeight = listHeight_;
    entries_ = std::move(entries);
    // Each row takes its glyph size plus a gap of 5. Glyphs of 20 and 30 start at 5 and 30, and
    // the list ends at 65. paintEvent walks the rows with the same start and step; change both
    // together.
    int y = 5;
    int changedTop = 0;
    for (int i = 0; i < entries_.size(); ++i) {
        if (i == firstChanged)
            changedTop = y;
        y += entries_[i].glyphSize + 5;
    }
    // Reached when no remaining row changed, for instance when rows were just cut off the end: the
    // band to clear then starts where the list now ends.
    if (firstChanged >= entries_.size())
        changedTop = y;
    // An empty list reports 0 rather than the leading gap of 5.
    listHeight_ = entries_.isEmpty() ? 0 : y;
    // The scroll area resizes this widget to its viewport but not below this minimum, which is
    // what makes a long list scroll.
    setMinimumHeight(listHeight_);
    // The old number of rows is no longer known here; the unchanged height stands in for it. Rows
    // removed from the end make the height smaller, so they do not slip through this test.
    if (firstChanged == common && entries_.size() == common && oldHeight == listHeight_)
        return;
    // A caption may reach a font height beyond its glyph, above and below.
    const int reach = QFontMetrics(font()).height();
    // The old height is included so that rows which no longer exist are painted over.
    const int bottom = std::max({oldHeight, listHeight_, height()});
    // The band begins one reach above the first changed row, so twice the reach is needed to end
    // one reach below the bottom.
    update(QRect(0, changedTop - reach, width(), bottom - changedTop + 2 * reach));
}

// The cheap tests come first. Pixels are compared only when size and caption agree and the two
// images do not already share their data, which the cache key tells.
bool SelectedComponentsList::sameLook(const Entry& a, const Entry& b) {
    // The pictures are made again for every showing: the same look is the same pixels.
    return a.glyphSize == b.glyphSize && a.caption == b.caption &&
           (a.glyph.cacheKey() == b.glyph.cacheKey() || a.glyph == b.glyph);
}

void SelectedComponentsList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The captions are cut to the width: another width draws every row again. A change of
    // height alone only shows or hides rows at the bottom, which the list paints as they come.
    if (event->size().width() != event->oldSize().width())
        update();
}

void SelectedComponentsList::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QFontMetrics fm(font());
    // Only the rows in the exposed band are drawn: the list scrolls, and a long selection shows
    // few of its rows at a time. A row's caption may reach a font height beyond its glyph.
    const QRect exposed = event->rect().adjusted(0, -fm.height(), 0, fm.height());
    // Must follow the same positions as setEntries, or the band it marks for redrawing would not
    // cover the rows that changed.
    int y = 5;
    for (const Entry& e : entries_) {
        // Rows run downwards, so nothing after this one can lie in the exposed band.
        if (y > exposed.bottom())
            break;
        // Centres the caption on the glyph. With a font height of 14, a glyph of 20 puts the
        // caption 3 below the row's top, and a glyph of 8 puts it 3 above, which is why the
        // exposed band was widened.
        const int labelTop = y + (e.glyphSize - fm.height()) / 2;
        // A row above the band is not drawn, but its height still has to be counted to place the
        // rows after it.
        if (y + e.glyphSize < exposed.top()) {
            y += e.glyphSize + 5;
            continue;
        }
        // A row without a picture keeps its space and still shows its caption.
        if (!e.glyph.isNull())
            p.drawImage(QRect(10, y, e.glyphSize, e.glyphSize), e.glyph);
        // Captions start at 40 whatever the glyph size, so they line up, and 2 pixels stay free on
        // the right: hence 42.
        p.drawText(QRect(40, labelTop, width() - 42, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(e.caption, Qt::ElideRight, width() - 42));
        y += e.glyphSize + 5;
    }
}

// ------------------------------------------------------------------------------ the window

TfmSelectedComponents::TfmSelectedComponents(QWidget* parent) : TForm(parent) {
    setObjectName("fmSelectedComponents");
    setCaption("Selected Components");
    QFont font("Tahoma");
    font.setPointSize(8);
    setFont(font);
    vtSelectedComponents = new VirtualTable("vtSelectedComponents", this);
    defineSelectedComponentsFields(*vtSelectedComponents);
    vtSelectedComponents->open();
    // Holds the names of the labels that go with the members; DeleteSelectedComponents refills it
    // for each deletion.
    vtComponentLabelstoMove = new VirtualTable("vtComponentLabelstoMove", this);
    vtComponentLabelstoMove->addField("Name", FieldType::String, 20);
    vtComponentLabelstoMove->open();
    selection_ = new ComponentSelection(*vtSelectedComponents);
    buildSettingsControls();
    buildButtons();
    // From here on the lowest height fitHeight may choose. The call made while the buttons were
    // built came before this value was set, so the window is sized explicitly on the next line.
    Tag = SmallestClientHeight;
    resize(SelectionClientWidth, SmallestClientHeight);
}

TfmSelectedComponents::~TfmSelectedComponents() {
    // Set before selection_ goes, so that a hide event arriving during destruction does not make
    // runHideHandling use the deleted object.
    dying_ = true;
    delete selection_;
}

// Builds the top panel and its contents without placing it in the window; buildButtons does that.
void TfmSelectedComponents::buildSettingsControls() {
    plCloseAndConfig = makeControl<TPanel>("plCloseAndConfig", this);
    plCloseAndConfig->setFixedHeight(TopPanelHeight);
    auto* top = new QVBoxLayout(plCloseAndConfig);
    top->setContentsMargins(4, 4, 4, 2);
    top->setSpacing(4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    makeControl(NAMED(btLineConfiguration), plCloseAndConfig, "Configuration ...");
    btLineConfiguration->setToolTip("Open the Line Configuration window");
    makeControl(NAMED(btImportHelp), plCloseAndConfig, "Help");
    btImportHelp->setToolTip("Help with Image Import");
    makeControl(NAMED(btClose), plCloseAndConfig, "Close");
    btClose->setToolTip("Close this window and de-select the Selected Components");
    buttons->addWidget(btLineConfiguration);
    buttons->addWidget(btImportHelp);
    buttons->addWidget(btClose);
    top->addLayout(buttons);
    auto* mode = new QHBoxLayout;
    mode->addWidget(
        makeControl<TLabel>("lbClosureMode", plCloseAndConfig, "Close after Line Draw :"));
    cbClosureMode = new TComboBox(plCloseAndConfig);
    cbClosureMode->setObjectName("cbClosureMode");
    cbClosureMode->addItems({"Manual Close", "Close after Draw", "After Draw on Ctrl key up"});
    cbClosureMode->setCurrentIndex(0);
    mode->addWidget(cbClosureMode, 1);
    top->addLayout(mode);

    connect(btClose, &QPushButton::clicked, this, &TfmSelectedComponents::btCloseClick);
    connect(btImportHelp, &QPushButton::clicked, this, &TfmSelectedComponents::btImportHelpClick);
    connect(btLineConfiguration, &QPushButton::clicked, this,
            &TfmSelectedComponents::OpenLineConfiguration);
}

// Lays out the whole window: the top panel, the list below it on the left, and the buttons on the
// right in one column, whose order here is their order on the screen.
void TfmSelectedComponents::buildButtons() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(plCloseAndConfig);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);

    plSelectedComponents = makeControl<TPanel>("plSelectedComponents", this);
    plSelectedComponents->setFixedWidth(ListWidth);
    auto* listLayout = new QVBoxLayout(plSelectedComponents);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(plSelectedComponents);
    scroll->setObjectName("sbSelectedComponents");
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the list follow the viewport's width, to which it cuts its captions; its minimum height
    // still applies.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the new bar and deletes the one it had.
    scroll->setVerticalScrollBar(new ListScrollBar(scroll));
    lbComponentList = new SelectedComponentsList(scroll);
    scroll->setWidget(lbComponentList);
    listLayout->addWidget(scroll);
    body->addWidget(plSelectedComponents);

    fpContols = makeControl<TPanel>("fpContols", this);
    auto* flow = new QVBoxLayout(fpContols);
    flow->setContentsMargins(2, 4, 4, 4);
    flow->setSpacing(3);
    body->addWidget(fpContols, 1);

    // Builds a panel with two check boxes and a Go button. The controls come in as references to
    // pointers, so the class members themselves are filled. The Go button gets no handler here.
    auto boxes = [&](TPanel*& panel, const char* name, TCheckBox*& first, const char* firstName,
                     const QString& firstCaption, TCheckBox*& second, const char* secondName,
                     const QString& secondCaption, TButton*& go, const char* goName,
                     const QString& hint) {
        panel = makeControl<TPanel>(name, fpContols);
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(1);
        first = makeControl<TCheckBox>(firstName, panel, firstCaption);
        second = makeControl<TCheckBox>(secondName, panel, secondCaption);
        go = makeControl<TButton>(goName, panel, "Go");
        go->setToolTip(hint);
        l->addWidget(first);
        l->addWidget(second);
        l->addWidget(go);
        flow->addWidget(panel);
    };
    flow->addWidget(makeControl(NAMED(btLineJoinAll), fpContols, "Connect with Lines"));
    btLineJoinAll->setToolTip(
        "Connect all the selected components with a line of the configured type");
    flow->addWidget(makeControl(NAMED(btUndoLineConnect), fpContols, "Undo Line Connect"));
    btUndoLineConnect->setToolTip("Remove the lines just drawn");
    boxes(plAlignControls, "plAlignControls", cbAlignVert, "cbAlignVert", "Align Vertically",
          cbAlignHoriz, "cbAlignHoriz", "Align Horizontally", btAlignDo, "btAlignDo",
          "Realign the Selected Components as indicated");
    // The starting state of the boxes; CloseThisWindow returns to it.
    cbAlignVert->setChecked(true);
    boxes(plSpaceControls, "plSpaceControls", cbSpaceVert, "cbSpaceVert", "Space Vertcally",
          cbSpaceHoriz, "cbSpaceHoriz", "Space Horizontally", btSpaceDo, "btSpaceDo",
          "Space the Selected Components as indicated");
    flow->addWidget(makeControl(NAMED(btRelocateComponents), fpContols, "Adjust Position"));
    btRelocateComponents->setToolTip(
        "Use the arrow keys to move the Selected Components, until some other key is pressed.");
    flow->addWidget(makeControl(NAMED(btSpaceAlighUnDo), fpContols, "Undo Align / Space"));
    flow->addWidget(makeControl(NAMED(btDeleteLinesToSelectedComponents), fpContols,
                                "Delete Connecting Lines"));
    btDeleteLinesToSelectedComponents->setToolTip(
        "Delete any line terminating at a Selected Component");
    flow->addWidget(makeControl(NAMED(btMoveComponents), fpContols, "Move Components"));
    btMoveComponents->setToolTip("Move the Selected Components to another plan");
    flow->addWidget(makeControl(NAMED(btSelectAllOfSameType), fpContols, "Select All Same Comp."));
    btSelectAllOfSameType->setToolTip("Select All the Components of the same Type on the plan");
    flow->addWidget(
        makeControl(NAMED(btSelectAllOfSameCategory), fpContols, "Select All Same Cat."));
    btSelectAllOfSameCategory->setToolTip(
        "Select All the Components of the same Category on the plan");
    flow->addWidget(makeControl(NAMED(btSwapComponent), fpContols, "Swap Component"));
    btSwapComponent->setToolTip(
        "Replace the Selected Components with the Component Selected in the Component "
        "Selector");
    flow->addWidget(makeControl(NAMED(btConnectWithCablePath), fpContols, "Create Cable Path"));
    flow->addWidget(makeControl(NAMED(btSelectAllOnCablePath), fpContols, "Select All Cable Path"));
    btSelectAllOnCablePath->setToolTip("Select All the Components on the Cable Path");
    flow->addWidget(makeControl(NAMED(btExtendCablePath), fpContols, "Extend Cable Path"));
    btExtendCablePath->setToolTip("Extend the Cable Path to additional Selected Components");
    flow->addWidget(makeControl(NAMED(btReduceCablePath), fpContols, "Reduce Cable Path"));
    btReduceCablePath->setToolTip("Remove Last Component from the Cable Path");
    flow->addWidget(
        makeControl(NAMED(btOpenCablePathCalculations), fpContols, "Cable Path Details"));
    btOpenCablePathCalculations->setToolTip("Open Cable Path Specifications Window");
    flow->addWidget(makeControl(NAMED(btComponentLabel), fpContols, "Add Comp. Label"));
    flow->addWidget(makeControl(NAMED(btEditComponentLabel), fpContols, "Edit Comp. Label"));
    flow->addWidget(makeControl(NAMED(btDeleteSelectedComponents), fpContols, "Delete Components"));
    btDeleteSelectedComponents->setToolTip(
        "Delete Selected Components - including those on Cable Paths");
    // Takes up the spare height, so that when buttons are hidden the visible ones stay together at
    // the top.
    flow->addStretch(1);

    // These three labels are never meant to be seen. They hold values in their text and Tag: the
    // parameters of a select-all command and the state of the chosen cable path.
    lbSelectAllParameters = makeControl<TLabel>("lbSelectAllParameters", this);
    lbSelectAllParameters->hide();
    lbSelectedCablePath = makeControl<TLabel>("lbSelectedCablePath", this);
    lbSelectedCablePath->hide();
    lbEndOfCablePath = makeControl<TLabel>("lbEndOfCablePath", this);
    lbEndOfCablePath->hide();

    connect(btSelectAllOfSameType, &QPushButton::clicked, this,
            &TfmSelectedComponents::btSelectAllOfSameTypeClick);
    connect(btSelectAllOfSameCategory, &QPushButton::clicked, this,
            &TfmSelectedComponents::btSelectAllOfSameCategoryClick);
    connect(btSelectAllOnCablePath, &QPushButton::clicked, this,
            &TfmSelectedComponents::btSelectAllOnCablePathClick);
    connect(btDeleteLinesToSelectedComponents, &QPushButton::clicked, this,
            &TfmSelectedComponents::btDeleteLinesToSelectedComponentsClick);
    connect(btDeleteSelectedComponents, &QPushButton::clicked, this,
            &TfmSelectedComponents::btDeleteSelectedComponentsClick);
    connectLineButtons();
    buildGroupCommands();
    connect(btComponentLabel, &QPushButton::clicked, this,
            &TfmSelectedComponents::btComponentLabelClick);
    connect(btEditComponentLabel, &QPushButton::clicked, this,
            &TfmSelectedComponents::btEditComponentLabelClick);
    // Must stay last: it shows, hides or disables the buttons made above, which would still be
    // unset pointers any earlier.
    SetSelectFunctionControls();
}

// A type missing from the catalogue gets the default symbol. Looking the type up moves the current
// row of vtComponents, so a caller that relies on that row has to put it back.
QImage TfmSelectedComponents::normalPicture(int typeId, int rotation) {
    VirtualTable& types = *fmMainForm->vtComponents;
    const QImage picture =
        types.locate("ComponentTypeID", typeId)
            ? placedComponentSymbol(types.asString("GlyphImageFile"), types.asInteger("GlyphSize"))
            : defaultComponentSymbol();
    return turnedForRotation(picture, rotation);
}

// ------------------------------------------------------------------------------ members

void TfmSelectedComponents::AddSelectedComponent() {
    // Works on the current row of vtPlacedComponents, which the caller must have set to the
    // component meant. A component that is already a member is taken out, any other is added.
    TfmMainForm& f = *fmMainForm;
    VirtualTable& placed = *f.vtPlacedComponents;
    // A component whose type is not in the catalogue can be neither added nor taken out.
    if (placed.isEmpty() ||
        !f.vtComponents->locate("ComponentTypeID", placed.asInteger("ComponentTypeID")))
        return;
    const SelectionKey key{placed.asInteger("TabLocationTag"), placed.asString("Name")};
    PlanPage* page = f.ActivePlanPage();
    if (selection_->contains(key)) {
        // The picture is made afresh from type and rotation, which is how the triangle disappears.
        if (page && page->hasItem(key.name))
            page->setItemPicture(key.name, normalPicture(placed.asInteger("ComponentTypeID"),
                                                         placed.asInteger("IconRotation")));
        const ComponentSelection::Removal removed = selection_->remove(key);
        // Taking a member out also drops the chosen cable path; adding one leaves it as it is.
        clearSelectedCablePath();
        // The first member is recognised by its colour, so a new first one must be recoloured.
        // With A, B and C selected, taking out A turns B's triangle to the first colour and leaves
        // C alone.
        if (removed.wasFirst && !selection_->isEmpty() && page) {
            const SelectionKey next = *selection_->first();
            const int at = placedPosition(placed, next);
            if (at >= 0 && page->hasItem(next.name)) {
                // The new triangle is drawn over the picture as it stands, at the same glyph size
                // as before, so it covers the old one.
                QImage picture = page->itemPicture(next.name);
                drawSelectionTriangle(picture, TableField(placed, "GlyphSize").intAt(placed, at),
                                      FirstMemberColour);
                page->setItemPicture(next.name, picture);
            }
        }
    } else {
        AddSelectedComponentToTable();
    }
    // The list comes first, because the height it stores is read by fitHeight at the end of the
    // next call. If the last member has just gone, this hides the window and so runs the whole
    // hide handling.
    ShowSelectedComponents();
    SetSelectFunctionControls();
    if (isVisible())
        btClose->setFocus();
}

void TfmSelectedComponents::AddSelectedComponentToTable() {
    VirtualTable& placed = *fmMainForm->vtPlacedComponents;
    if (!placed.isEmpty())
        addPlacedRow(placed.recNo() - 1);
}

// Takes a position counted from 0 and reads by position, so members can be added in a loop without
// moving the table's current row.
void TfmSelectedComponents::addPlacedRow(int position) {
    TfmMainForm& f = *fmMainForm;
    const VirtualTable& placed = *f.vtPlacedComponents;
    const QString name = TableField(placed, "Name").textAt(placed, position);
    const QPoint location(TableField(placed, "LocationX").intAt(placed, position),
                          TableField(placed, "LocationY").intAt(placed, position));
    // Worked out before the member is added, while the selection can still be empty. The first
    // colour also needs a start X of "0" on the main form; with any other text there, even the
    // first member gets the other colour.
    const bool firstClick = selection_->isEmpty() && f.lbStartX->text() == QLatin1String("0");
    // A component without an item on the active page is still added to the selection; just its
    // picture is left out.
    if (PlanPage* page = f.ActivePlanPage(); page && page->hasItem(name)) {
        QImage picture = page->itemPicture(name);
        drawSelectionTriangle(picture, TableField(placed, "GlyphSize").intAt(placed, position),
                              firstClick ? FirstMemberColour : OtherMemberColour);
        page->setItemPicture(name, picture);
    }
    // Measured from the start point whose coordinates the main form keeps as label text, and
    // stored with the member.
    const int distance =
        memberDistance(f.lbStartX->text(), f.lbStartY->text(), location, f.lbStartX->Tag);
    selection_->add(placed, position, distance);
}

// Refreshes the list from the table but never shows the window; an empty selection hides it
// instead.
void TfmSelectedComponents::ShowSelectedComponents() {
    if (selection_->isEmpty()) {
        hide();
        return;
    }
    // The list is given its new rows at once, so that it draws again only those that changed.
    const VirtualTable& rows = *vtSelectedComponents;
    const TableField typeField(rows, "ComponentTypeID"), rotationField(rows, "IconRotation"),
        glyphField(rows, "GlyphSize"), captionField(rows, "ComponentDescription");
    QHash<qint64, QImage> pictures;
    QVector<SelectedComponentsList::Entry> entries;
    const int n = rows.recordCount();
    entries.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int type = typeField.intAt(rows, i);
        const int rotation = rotationField.intAt(rows, i);
        // Packs both numbers into one key, the type in the upper 32 bits: type 7 with rotation 2
        // gives 30064771074. The cast to unsigned keeps a negative rotation from overwriting the
        // type's half.
        const qint64 look = (qint64(type) << 32) | quint32(rotation);
        auto found = pictures.constFind(look);
        if (found == pictures.constEnd())
            found = pictures.insert(look, normalPicture(type, rotation));
        // The size comes from the member's own row, not from the picture, which the list scales
        // into a square of that size.
        entries.append({*found, glyphField.intAt(rows, i), captionField.textAt(rows, i)});
    }
    lbComponentList->setEntries(std::move(entries));
    // Passes the list's height on to fitHeight.
    vtSelectedComponents->Tag = lbComponentList->listHeight();
}

void TfmSelectedComponents::ClearSelectedComponentsPanel() {
    // Empties what is shown and the stored height but not selection_, which the caller must clear
    // itself.
    lbComponentList->setEntries({});
    vtSelectedComponents->Tag = 0;
}

void TfmSelectedComponents::SetSelectFunctionControls() {
    // Collects the facts first, lets selectionButtonsOf decide from them, and then applies the
    // answer, so the rules for which button appears are not spread over this code.
    SelectionFacts facts;
    facts.count = selection_->count();
    // The constructor gets here through buildButtons, possibly before the main form's pointer is
    // set; the facts about plan and component then keep their defaults.
    if (fmMainForm) {
        TfmMainForm& f = *fmMainForm;
        if (PlanPage* page = f.ActivePlanPage();
            page && f.vtPlanDetails->locate("TabSheetNumber", page->Tag))
            facts.planMetres = f.vtPlanDetails->asFloat("MeasurementMtrs");
        facts.dimensionMode =
            f.puShowMeasurementDimensiononPlan && f.puShowMeasurementDimensiononPlan->Tag == 1;
        // The cable path and label facts concern the table's current row alone, not all members.
        const QString name =
            vtSelectedComponents->isEmpty() ? QString() : vtSelectedComponents->asString("Name");
        facts.currentHasName = !name.isEmpty();
        if (facts.currentHasName) {
            facts.currentOnCablePath = !GetCablePathIDofComponent(*fmMainForm, name).isEmpty();
            facts.currentHasLabel = hasLabel(*f.vtPlacedLines, name);
        }
    }
    facts.cablePathSelected = !lbSelectedCablePath->text().isEmpty();
    facts.spacingBoxChecked = cbSpaceVert->isChecked() || cbSpaceHoriz->isChecked();
    const SelectionButtons b = selectionButtonsOf(facts);

    btLineJoinAll->setVisible(b.lineJoinAll);
    btUndoLineConnect->show();
    btConnectWithCablePath->setVisible(b.connectWithCablePath);
    btExtendCablePath->setVisible(b.extendCablePath);
    btReduceCablePath->setVisible(b.reduceCablePath);
    // Shown only by choosing a cable path.
    btOpenCablePathCalculations->hide();
    plAlignControls->setVisible(b.alignControls);
    plSpaceControls->setVisible(b.spaceControls);
    btRelocateComponents->show();
    btSpaceAlighUnDo->show();
    btMoveComponents->setVisible(b.moveComponents);
    btSwapComponent->setVisible(b.swapComponent);
    btComponentLabel->setVisible(b.componentLabel);
    btEditComponentLabel->setVisible(b.editComponentLabel);
    btDeleteLinesToSelectedComponents->setVisible(b.deleteLines);
    btSelectAllOfSameType->setVisible(b.selectAllOfSameType);
    btSelectAllOfSameCategory->setVisible(b.selectAllOfSameCategory);
    btSelectAllOnCablePath->setVisible(b.selectAllOnCablePath);
    btDeleteSelectedComponents->show();
    // Both undo commands stay visible but are switched off at each refresh, so a change of the
    // selection ends the chance to undo.
    btUndoLineConnect->setEnabled(false);
    btSpaceAlighUnDo->setEnabled(false);
    btAlignDo->setEnabled(b.alignGoEnabled);
    btSpaceDo->setEnabled(b.spaceGoEnabled);
    fitHeight();
}

void TfmSelectedComponents::fitHeight() {
    // A list of 300 needs 300 + 30 + 60 = 390 and gets the minimum of 475; one of 600 gets 690. On
    // a screen with 768 available, the limit below cuts that to 688. The minimum wins on a very
    // low screen: with 500 available the limit is 475, not 420.
    int height = std::max(vtSelectedComponents->Tag + 30 + TopPanelHeight, Tag);
    // A long list scrolls inside the window rather than growing it past the screen.
    if (const QScreen* s = screen())
        height = std::min(height, std::max(Tag, s->availableGeometry().height() - 80));
    resize(SelectionClientWidth, height);
}

void TfmSelectedComponents::ReSelectSelectedComponents() {
    // Copies the present plan positions of all members into their selection rows after a move. The
    // current row of vtPlacedComponents must be the component that was moved; if it is not a
    // member, nothing changes.
    TfmMainForm& f = *fmMainForm;
    VirtualTable& placed = *f.vtPlacedComponents;
    if (placed.isEmpty() || selection_->isEmpty())
        return;
    const int r = placed.recNo();
    const SelectionKey dragged{placed.asInteger("TabLocationTag"), placed.asString("Name")};
    if (!selection_->contains(dragged))
        return;
    VirtualTable& rows = *vtSelectedComponents;
    const TableField placedX(placed, "LocationX"), placedY(placed, "LocationY");
    for (int i = 0, n = selection_->count(); i < n; ++i) {
        const int at = placedPosition(placed, selection_->keyAt(i));
        // A member that is no longer among the placed components keeps its last known position.
        if (at < 0)
            continue;
        // Relies on member i of selection_ being row i + 1 of the table.
        rows.setRecNo(i + 1);
        rows.edit();
        rows.setValue("LocationY", placedY.valueAt(placed, at));
        rows.setValue("LocationX", placedX.valueAt(placed, at));
        rows.post();
    }
    btSpaceAlighUnDo->setEnabled(false);
    btAlignDo->setEnabled(true);
    btSpaceDo->setEnabled(true);
    placed.setRecNo(r);
}

void TfmSelectedComponents::RestoreAllPlanImages() {
    // The flag makes a second call before the next reset do nothing; runHideHandling sets it back
    // to 0 once the pictures are done.
    if (ImagesRestored == 1 || selection_->isEmpty() || !fmMainForm)
        return;
    PlanPage* page = fmMainForm->ActivePlanPage();
    const VirtualTable& rows = *vtSelectedComponents;
    const TableField nameField(rows, "Name"), typeField(rows, "ComponentTypeID"),
        rotationField(rows, "IconRotation");
    VirtualTable& types = *fmMainForm->vtComponents;
    // Members mostly share a few looks: each type is looked up, and each look made, once.
    QHash<int, bool> known;
    QHash<qint64, QImage> pictures;
    std::optional<int> lastType;
    for (int i = 0, n = rows.recordCount(); i < n; ++i) {
        const QString name = nameField.textAt(rows, i);
        const int type = typeField.intAt(rows, i);
        // Members without an item on the active page, such as those of another plan, have no
        // picture to restore here.
        if (!page || !page->hasItem(name))
            continue;
        auto found = known.constFind(type);
        if (found == known.constEnd())
            found = known.insert(type, types.locate("ComponentTypeID", type));
        // With the type gone from the catalogue the picture stays as it is, rather than being
        // replaced by the default symbol normalPicture would return.
        if (!*found)
            continue;
        lastType = type;
        const int rotation = rotationField.intAt(rows, i);
        const qint64 look = (qint64(type) << 32) | quint32(rotation);
        auto picture = pictures.constFind(look);
        if (picture == pictures.constEnd())
            picture = pictures.insert(look, normalPicture(type, rotation));
        page->setItemPicture(name, *picture);
    }
    // The catalogue's row is the last restored member's type, as when each was looked up.
    if (lastType)
        types.locate("ComponentTypeID", *lastType);
    // Set even when there was no page or nothing was restored: it means the attempt was made.
    ImagesRestored = 1;
}

// ------------------------------------------------------------------------------ showing, hiding

void TfmSelectedComponents::FormShow() {
    btConnectWithCablePath->setEnabled(true);
    btRelocateComponents->setEnabled(true);
    // Read once per showing, so a line type chosen while the window is open does not appear in
    // this hint until the next time.
    if (fmLineConfiguration)
        btLineConfiguration->setToolTip("Set to : " +
                                        fmLineConfiguration->cbLinePath->currentText());
}

void TfmSelectedComponents::hideEvent(QHideEvent* event) {
    TForm::hideEvent(event);
    // Minimising is not closing: the selection stays.
    if (!event->spontaneous())
        runHideHandling();
}

void TfmSelectedComponents::runHideHandling() {
    // A command of the chain that hides the window again must not start it a second time.
    if (hiding_ || dying_ || !fmMainForm)
        return;
    hiding_ = true;
    TfmMainForm& f = *fmMainForm;
    // Must precede the clearing below, because the members' names, types and rotations are read
    // from the rows that clear() removes. Resetting the flag makes the next selection restorable.
    RestoreAllPlanImages();
    ImagesRestored = 0;
    selection_->clear();
    ClearSelectedComponentsPanel();
    btSwapComponent->Tag = 0;
    RefaceSwapButton();
    lbSelectedCablePath->clear();
    lbEndOfCablePath->clear();
    lbEndOfCablePath->Tag = 0;
    setCaption("Selected Components");
    // From here on the main form catches up with the changes made while the group was selected;
    // the selection is already empty at this point.
    f.RunPlanFrameAction(FrameCheck);
    f.vtLinesToDelete->emptyTable();
    f.UpdateCircuitCounters();
    f.RecalculateProjectTotals();
    if (f.btViewLegend->Tag == 1)
        f.CompileTabLegend();
    f.CheckAutoSaveTally();
    hiding_ = false;
}

void TfmSelectedComponents::CloseThisWindow() {
    if (fmLineConfiguration)
        fmLineConfiguration->hide();
    // Puts the four boxes back to the state they had when the window was built.
    cbAlignVert->setChecked(true);
    cbAlignHoriz->setChecked(false);
    cbSpaceVert->setChecked(false);
    cbSpaceHoriz->setChecked(false);
    // If the window was visible, the hide event is handled inside this call, so the selection is
    // already empty when the next line runs.
    hide();
    // Counts closings made through this method. A hide caused by an emptied selection or by a
    // deletion is not counted.
    ++btClose->Tag;
}

void TfmSelectedComponents::btCloseClick() {
    CloseThisWindow();
}

void TfmSelectedComponents::btImportHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#selecting-components");
}

void TfmSelectedComponents::OpenLineConfiguration() {
    TfmLineConfiguration* config = fmLineConfiguration;
    if (!config || !fmMainForm)
        return;
    // Positioned before it is shown, so the window does not appear in one place and then jump to
    // another.
    placeLineConfiguration();
    config->btGetLineDetails->hide();
    config->show();
    config->DrawLineSample();
}

// ------------------------------------------------------------------------------ group selections

void TfmSelectedComponents::selectAllOfSame(TButton* clicked, TButton* other) {
    if (vtSelectedComponents->isEmpty())
        return;
    // SelectAllComponentsOfSelectedType takes no arguments: it gets the name and type from this
    // label, and the button whose Tag is 1 tells whether type or category is wanted. The values
    // come from the table's current row.
    lbSelectAllParameters->setText(vtSelectedComponents->asString("Name"));
    lbSelectAllParameters->Tag = vtSelectedComponents->asInteger("ComponentTypeID");
    clicked->Tag = 1;
    other->Tag = 0;
    fmMainForm->SelectAllComponentsOfSelectedType();
    // Everything handed over is cleared again, so that no later call finds an old request.
    lbSelectAllParameters->clear();
    lbSelectAllParameters->Tag = 0;
    btSelectAllOfSameType->Tag = 0;
    btSelectAllOfSameCategory->Tag = 0;
}

void TfmSelectedComponents::btSelectAllOfSameTypeClick() {
    selectAllOfSame(btSelectAllOfSameType, btSelectAllOfSameCategory);
}

void TfmSelectedComponents::btSelectAllOfSameCategoryClick() {
    selectAllOfSame(btSelectAllOfSameCategory, btSelectAllOfSameType);
}

// ------------------------------------------------------------------------------ deleting

void TfmSelectedComponents::btDeleteLinesToSelectedComponentsClick() {
    DeleteLinesBetweenSelectedComponents();
}

void TfmSelectedComponents::btDeleteSelectedComponentsClick() {
    DeleteSelectedComponents();
}

void TfmSelectedComponents::DeleteLinesBetweenSelectedComponents() {
    // Deletes the ends that endsBetweenMembers picks from the members. vtLinesToDelete is shared
    // with the main form, so it is emptied on both sides of the work: no earlier rows get in and
    // none stay behind.
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    f.vtLinesToDelete->emptyTable();
    if (page)
        deleteLineEnds(*f.vtPlacedLines, *page,
                       endsBetweenMembers(*f.vtPlacedLines, selection_->members()));
    if (page)
        page->repaint();
    f.vtLinesToDelete->emptyTable();
    f.RegisterProjectDataChange(10);
}

void TfmSelectedComponents::DeleteLinesWithOneEndOnSelectedComponent() {
    // Same course as DeleteLinesBetweenSelectedComponents, but the ends are chosen by
    // endsWithOneEndOnMembers.
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    f.vtLinesToDelete->emptyTable();
    if (page) {
        deleteLineEnds(*f.vtPlacedLines, *page,
                       endsWithOneEndOnMembers(*f.vtPlacedLines, selection_->members()));
        page->repaint();
    }
    f.vtLinesToDelete->emptyTable();
    f.RegisterProjectDataChange(10);
}

void TfmSelectedComponents::DeleteSelectedComponents() {
    if (Dialogs::message(MsgKind::Confirmation,
                         "Ok to Delete Selected Components ?\n\n* Including any on Cable Paths",
                         mbYes | mbNo) != mbYes)
        return;
    TfmMainForm& f = *fmMainForm;
    PlanPage* page = f.ActivePlanPage();
    // Tested before the wait cursor is set, so that this early return cannot leave the cursor
    // behind.
    if (!page)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    f.SetLineDrawMode("OFF");
    // Keeps the members in a list of their own for all the steps below.
    const QVector<SelectionKey> members = selection_->members();
    VirtualTable& lines = *f.vtPlacedLines;
    vtComponentLabelstoMove->emptyTable();
    // Labels are found through the line ends that tie them to members, so they must be collected
    // before those ends are deleted.
    const QStringList labels = labelsOfMembers(lines, members);
    for (const QString& label : labels) {
        vtComponentLabelstoMove->append();
        vtComponentLabelstoMove->setValue("Name", label);
        vtComponentLabelstoMove->post();
    }
    const int plan = page->Tag;
    deletePlacedComponents(*f.vtPlacedComponents, *page, plan, labels);
    QStringList names;
    // Just the members on the active plan are removed as components. With plan 3 shown, a member
    // on plan 3 goes and one on plan 4 stays.
    for (const SelectionKey& k : members)
        if (k.plan == plan)
            names.append(k.name);
    deletePlacedComponents(*f.vtPlacedComponents, *page, plan, names);
    f.vtLinesToDelete->emptyTable();
    // The ends are held as row numbers, so they are valid only until rows are deleted. The
    // components they reach must therefore be read before deleteLineEnds runs, and settled after
    // it.
    const QVector<int> ends = endsOfMembers(lines, members);
    const QStringList reached = componentsOfEnds(lines, ends);
    deleteLineEnds(lines, *page, ends);
    // A component that keeps its place while a cable path through a deleted one is cut off
    // gives up that path's cost item.
    settleCostItemsOf(lines, *f.vtPlacedComponents, reached);
    page->repaint();
    f.vtLinesToDelete->emptyTable();
    f.RegisterProjectDataChange(10);
    // The pictures are gone: there is nothing to give its normal look back.
    selection_->clear();
    if (f.btViewLegend->Tag == 1)
        f.CompileTabLegend();
    page->repaint();
    // Pairs with setOverrideCursor above; cursors are stacked, so a return added between the two
    // would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    // The hide handling still runs, but with the selection already cleared RestoreAllPlanImages
    // returns at once and does not look for the deleted items.
    hide();
}
