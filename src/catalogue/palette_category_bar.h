// The palette's category chooser: one button per page of the palette, wrapped into as many rows
// as the palette's width needs, so every category is in view at once (a tab bar of one row
// would hide most of them behind scroll arrows).
#pragma once

#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

class QTabWidget;
class QAbstractButton;

// Places items of the given sizes left to right, starting a new row when the next one would pass
// width; an item wider than width gets a row of its own. Returns each item's rectangle.
QVector<QRect> flowRows(const QVector<QSize>& sizes, int width, int spacing);

class PaletteCategoryBar : public QWidget {
    Q_OBJECT
public:
    // Takes over choosing the pages of pages, whose own tab bar it hides.
    explicit PaletteCategoryBar(QTabWidget* pages, QWidget* parent = nullptr);

    // Makes one button per page, captioned as its tab; call after pages were added or removed.
    void rebuild();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVector<QSize> buttonSizes() const;
    void place();
    void showCurrent(int index);

    QTabWidget* pages_;
    QVector<QAbstractButton*> buttons_;
};
