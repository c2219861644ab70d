// The radio group, colour box, colour patch and paint box.
#include "platform/widgets/controls.h"

#include "common/colours.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

// Starts from the families Qt reports and adds either of the two fixed names only if it is
// missing, so the sort has to come last to put an added name in its place.
QStringList installedScreenFontNames() {
    QStringList names = QFontDatabase::families();
    for (const char* name : {"Arial", "Tahoma"})
        if (!names.contains(QString::fromLatin1(name)))
            names << QString::fromLatin1(name);
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

RadioGroup::RadioGroup(QWidget* parent) : TGroupBox(parent), group_(new QButtonGroup(this)) {
    setLayout(new QGridLayout);
    // idClicked comes from a click on a button and not from setChecked, so setItemIndex can change
    // the choice without emitting Click.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit Click(); });
}

void RadioGroup::setItems(const QStringList& items) {
    // buttons() returns a list by value, so removing and deleting buttons inside the loop does not
    // disturb the iteration.
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    items_ = items;
    // Each button's id is its item position. ItemIndex, setItemIndex and placeItems rely on this,
    // and a refilled group starts with no button checked.
    for (int i = 0; i < items.size(); ++i)
        group_->addButton(new QRadioButton(items[i], this), i);
    placeItems();
}

void RadioGroup::setColumns(int columns) {
    columns_ = std::max(1, columns);
    placeItems();
}

void RadioGroup::placeItems() {
    auto* grid = static_cast<QGridLayout*>(layout());
    const QList<QAbstractButton*> buttons = group_->buttons();
    for (QAbstractButton* b : buttons)
        grid->removeWidget(b);
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, so item 4 lands in row 1, column
    // 1. The column count is an upper limit: 5 items in 4 columns give 2 rows and fill only 3
    // columns.
    const int rows = std::max<int>(1, int((buttons.size() + columns_ - 1) / columns_));
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(group_->button(i), i % rows, i / rows);
}

int RadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // As the stored settings expect: a number past the last item chooses the last one.
    if (index >= items_.size())
        index = int(items_.size()) - 1;
    // With no items the clamp above turns any non-negative index into -1, so an empty group goes
    // on to the clearing code and button() is not asked for a missing id.
    if (index >= 0) {
        group_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(true);
}

namespace {
constexpr qint64 customColourMarker = -1;
}

ColourBox::ColourBox(QWidget* parent) : TComboBox(parent) {
    // The standard colours, the extended ones and the system colours of the desktop, then the
    // item that keeps any other value.
    const struct {
        const char* name;
        // Needs 64 bits: 0xFF000000 and above stay positive here, and would not fit a signed
        // 32-bit integer.
        qint64 stored;
    } colours[] = {
        {"Black", 0x000000},
        {"Maroon", 0x000080},
        {"Green", 0x008000},
        {"Olive", 0x008080},
        {"Navy", 0x800000},
        {"Purple", 0x800080},
        {"Teal", 0x808000},
        {"Gray", 0x808080},
        {"Silver", 0xC0C0C0},
        {"Red", 0x0000FF},
        {"Lime", 0x00FF00},
        {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},
        {"Fuchsia", 0xFF00FF},
        {"Aqua", 0xFFFF00},
        {"White", 0xFFFFFF},
        {"Money Green", 0xC0DCC0},
        {"Sky Blue", 0xF0CAA6},
        {"Cream", 0xF0FBFF},
        {"Medium Gray", 0xA4A0A0},
        {"Scroll Bar", 0xFF000000},
        {"Background", 0xFF000001},
        {"Active Caption", 0xFF000002},
        {"Window", 0xFF000005},
        {"Window Text", 0xFF000008},
        {"Button Face", 0xFF00000F},
        {"Button Shadow", 0xFF000010},
        {"Gray Text", 0xFF000011},
        {"Button Text", 0xFF000012},
        {"Button Highlight", 0xFF000014},
        {"3D Dark Shadow", 0xFF000015},
        {"3D Light", 0xFF000016},
        {"Info Text", 0xFF000017},
        {"Info Background", 0xFF000018},
    };
    for (const auto& c : colours)
        addColour(QString::fromLatin1(c.name), c.stored);
    // Must stay the last item: indexOfColour leaves out the item at count() - 1, and setSelected
    // overwrites it.
    addItem("Custom", QVariant::fromValue(customColourMarker));
}

void ColourBox::addColour(const QString& name, qint64 stored) {
    QPixmap swatch(16, 12);
    swatch.fill(colorFromStored(stored));
    addItem(QIcon(swatch), name, QVariant::fromValue(stored));
}

int ColourBox::indexOfColour(qint64 stored) const {
    for (int i = 0; i < count() - 1; ++i)
        if (itemData(i).toLongLong() == stored)
            return i;
    return -1;
}

qint64 ColourBox::Selected() const {
    const int i = currentIndex();
    if (i < 0)
        return 0;
    return itemData(i).toLongLong();
}

// A listed value selects its own item. Any other, such as 0x123456, replaces the data and swatch
// of the last item, which keeps them until the next unlisted value arrives.
void ColourBox::setSelected(qint64 stored) {
    int i = indexOfColour(stored);
    if (i < 0) {
        i = count() - 1;
        QPixmap swatch(16, 12);
        swatch.fill(colorFromStored(stored));
        setItemIcon(i, QIcon(swatch));
        setItemData(i, QVariant::fromValue(stored));
    }
    setCurrentIndex(i);
}

ColourPanel::ColourPanel(QWidget* parent) : TPanel(parent) {
    // Without this a child widget does not paint its palette's Window colour, and setColor would
    // show nothing.
    setAutoFillBackground(true);
    setFrameShape(QFrame::Panel);
    setMinimumSize(20, 20);
    setColor(color_);
}

void ColourPanel::setColor(qint64 stored) {
    // The stored number is kept as given, so Color() returns it unchanged by the conversion for
    // display.
    color_ = stored;
    QPalette p = palette();
    p.setColor(QPalette::Window, colorFromStored(stored));
    setPalette(p);
}

PaintBox::PaintBox(QWidget* parent) : Tagged<QWidget>(parent) {}

void PaintBox::paintEvent(QPaintEvent* e) {
    Q_UNUSED(e);
    QPainter painter(this);
    // The handler is optional. The painter ends with this call, so a handler must not keep a
    // reference to it.
    if (OnPaint)
        OnPaint(painter);
}
