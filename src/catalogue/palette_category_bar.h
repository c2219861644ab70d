// A page control's chooser: one button per page, wrapped into as many rows as its width needs,
// so every page is in view at once (a tab bar of one row would hide most of them behind scroll
// arrows). It chooses the palette's categories and the main window's price pages.
#pragma once

#include "platform/widgets/flow_layout.h"

#include <QRect>
#include <QSize>
#include <QVector>
#include <QWidget>

class QTabWidget;
class QAbstractButton;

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
