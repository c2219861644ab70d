// The palette's wrapped category buttons, kept in step with the palette's current page.
#include "catalogue/palette_category_bar.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {
constexpr int Spacing = 2;
} // namespace

PaletteCategoryBar::PaletteCategoryBar(QTabWidget* pages, QWidget* parent)
    : QWidget(parent), pages_(pages) {
    setObjectName("plPaletteCategories");
    pages_->tabBar()->hide();
    // The buttons stand in for the hidden tabs in the Tab order too: Tab would otherwise give
    // the focus to the hidden tabs, which cannot take it, and go no further.
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    pages_->setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(pages_, &QTabWidget::currentChanged, this, &PaletteCategoryBar::showCurrent);
}

void PaletteCategoryBar::rebuild() {
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < pages_->count(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(pages_->tabText(i));
        button->setCheckable(true);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, i] {
            pages_->setCurrentIndex(i);
            showCurrent(i);
        });
        button->show();
        buttons_.append(button);
    }
    showCurrent(pages_->currentIndex());
    updateGeometry();
    place();
}

QVector<QSize> PaletteCategoryBar::buttonSizes() const {
    QVector<QSize> sizes;
    sizes.reserve(buttons_.size());
    for (const QAbstractButton* button : buttons_)
        sizes.append(button->sizeHint());
    return sizes;
}

int PaletteCategoryBar::heightForWidth(int width) const {
    const QVector<QRect> rects = flowRows(buttonSizes(), width, Spacing);
    int bottom = 0;
    for (const QRect& r : rects)
        bottom = std::max(bottom, r.bottom() + 1);
    return bottom;
}

bool PaletteCategoryBar::hasHeightForWidth() const {
    return true;
}

QSize PaletteCategoryBar::sizeHint() const {
    const int w = width() > 0 ? width() : 200;
    return QSize(w, heightForWidth(w));
}

QSize PaletteCategoryBar::minimumSizeHint() const {
    // One row: the rows its width needs come from heightForWidth, which the box it stands in
    // asks with the width it gives. A bar on a page not shown yet still has a width of no
    // layout's; the rows of that width would count in the window's smallest height and could
    // keep it from fitting the screen under a title bar.
    return QSize(0, heightForWidth(QWIDGETSIZE_MAX));
}

void PaletteCategoryBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void PaletteCategoryBar::place() {
    const QVector<QRect> rects = flowRows(buttonSizes(), width(), Spacing);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setGeometry(rects[i]);
    const int needed = heightForWidth(width());
    if (needed != height())
        updateGeometry();
}

void PaletteCategoryBar::showCurrent(int index) {
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(i == index);
}
