// Palette button sizes and captions.
#include "catalogue/palette_layout.h"

#include "catalogue/palette_category_bar.h"

#include <algorithm>

int paletteButtonWidthFor(int paletteWidth) {
    return std::min(paletteWidth - 20, 200);
}

QString fitPaletteCaption(const QString& text, int buttonWidth, int glyphHeight,
                          const std::function<int(const QString&)>& textWidth) {
    const int room = buttonWidth - glyphHeight - 24;
    QString caption = text;
    while (!caption.isEmpty() && textWidth(caption) >= room)
        caption.chop(1);
    // A blank has a width, so padding always ends; the guard keeps a zero-width font from looping.
    while (textWidth(caption) < room && caption.size() < 1000)
        caption += QLatin1Char(' ');
    return caption;
}

PaletteFlowLayout::PaletteFlowLayout(QWidget* parent) : QLayout(parent) {}

PaletteFlowLayout::~PaletteFlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void PaletteFlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int PaletteFlowLayout::count() const {
    return int(items_.size());
}

QLayoutItem* PaletteFlowLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* PaletteFlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QVector<QRect> PaletteFlowLayout::places(int width, QList<QLayoutItem*>* shown) const {
    QVector<QSize> sizes;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        sizes.append(item->sizeHint());
        if (shown)
            shown->append(item);
    }
    const QMargins m = contentsMargins();
    return flowRows(sizes, width - m.left() - m.right(), spacing());
}

QSize PaletteFlowLayout::sizeHint() const {
    // One column, as the docked palette shows it.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        width = std::max(width, item->sizeHint().width());
        height += item->sizeHint().height();
        ++shown;
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(),
                 height + std::max(0, shown - 1) * spacing() + m.top() + m.bottom());
}

QSize PaletteFlowLayout::minimumSize() const {
    const QMargins m = contentsMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

Qt::Orientations PaletteFlowLayout::expandingDirections() const {
    return {};
}

void PaletteFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QList<QLayoutItem*> shown;
    const QVector<QRect> rects = places(rect.width(), &shown);
    const QPoint corner =
        rect.topLeft() + QPoint(contentsMargins().left(), contentsMargins().top());
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(rects[i].translated(corner));
}
