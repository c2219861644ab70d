// The editor's layout: the configuration codes applied to the two page controls, the page
// changes, the show / hide, supplier width and max / min buttons, and the help menu.
#include "catalogue/fm_edit_component_details.h"

#include "catalogue/fm_sub_component_prices.h"
#include "platform/table/db_grid.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/scroll_fit.h"
#include "services/fm_help.h"
#include "shell/main_form.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

EditorLeftPage TfmEditComponentDetails::leftPage() const {
    QWidget* page = pcComponentData->currentWidget();
    if (page == tsComponentListLeft)
        return EditorLeftPage::ComponentList;
    if (page == tsSupplierData)
        return EditorLeftPage::SupplierData;
    return EditorLeftPage::ComponentDetails;
}

EditorRightPage TfmEditComponentDetails::rightPage() const {
    QWidget* page = pcComponentTools->currentWidget();
    if (page == tsIconDesigner)
        return EditorRightPage::IconDesigner;
    if (page == tsComponentCalculator)
        return EditorRightPage::ComponentCalculator;
    if (page == tsSupplierPrices)
        return EditorRightPage::SupplierPrices;
    return EditorRightPage::ComponentList;
}

// Choosing a page by code does not run the user's page-change handlers.
void TfmEditComponentDetails::setLeftPage(EditorLeftPage page) {
    QWidget* const pages[] = {tsComponentDetails, tsComponentListLeft, tsSupplierData};
    const bool was = showingFields_;
    showingFields_ = true;
    pcComponentData->setCurrentWidget(pages[int(page)]);
    showingFields_ = was;
}

void TfmEditComponentDetails::setRightPage(EditorRightPage page) {
    QWidget* const pages[] = {tsComponentListRight, tsIconDesigner, tsComponentCalculator,
                              tsSupplierPrices};
    const bool was = showingFields_;
    showingFields_ = true;
    pcComponentTools->setCurrentWidget(pages[int(page)]);
    showingFields_ = was;
}

void TfmEditComponentDetails::setClientWidth(int width) {
    resizeFrame(width, frameLeast_.height() > 0 ? frameLeast_.height() : height());
}

namespace {

// The least width of a page control: its pages, and its tabs side by side without scroll arrows.
int pagesNeed(const QTabWidget* pages) {
    return std::max(pages->minimumSizeHint().width(), pages->tabBar()->sizeHint().width() + 4);
}

// The height a page control's pages take at a width, wrapped captions included.
int pagesHeightAt(const QTabWidget* pages, int width) {
    int height = 0;
    for (int i = 0; i < pages->count(); ++i) {
        const QWidget* page = pages->widget(i);
        const int least = page->minimumSizeHint().height();
        height = std::max(height, page->hasHeightForWidth()
                                      ? std::max(least, page->heightForWidth(width - 4))
                                      : least);
    }
    return height + pages->tabBar()->sizeHint().height() + 4;
}

} // namespace

int TfmEditComponentDetails::leftPagesNeed() const {
    return pagesNeed(pcComponentData);
}

int TfmEditComponentDetails::rightPagesNeed() const {
    int need = pagesNeed(pcComponentTools);
    // The cost item grid shows all its columns at once, with the room its page keeps beside it.
    const QTableView* grid = dgSubComponentsDefinition;
    if (grid && plSubComponentsDefinition->parentWidget()) {
        const int columns =
            grid->horizontalHeader()->length() +
            (grid->verticalHeader()->isVisible() ? grid->verticalHeader()->width() : 0) +
            2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
        const int beside = 2 * std::max(0, grid->mapTo(pcComponentTools, QPoint()).x());
        need = std::max(need, columns + beside);
    }
    return need;
}

int TfmEditComponentDetails::pagesHeightNeed() const {
    constexpr int Margin = 10;
    constexpr int ButtonRow = 40;
    int height = pagesHeightAt(pcComponentData, leftWidth_);
    if (!pcComponentTools->isHidden())
        height = std::max(height, pagesHeightAt(pcComponentTools, rightWidth_));
    return height + Margin + ButtonRow;
}

namespace {
constexpr int UnframedBorders = 16;
} // namespace

QSize TfmEditComponentDetails::screenRoom() const {
    QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize frame = frameGeometry().size() - size();
    const QSize area = shown->availableGeometry().size();
    // Before the window manager has framed the window its borders are not known yet: room is kept
    // for a usual pair of them, so the frame still fits once it comes.
    const int sides = frame.width() > 0 ? frame.width() : UnframedBorders;
    return QSize(area.width() - sides,
                 area.height() - std::max(titleBarHeight(this), frame.height()));
}

void TfmEditComponentDetails::resizeFrame(int width, int height) {
    // At the font the sizes were made for the window takes them as they are; grown with a
    // larger font it stays within the screen and its content scrolls.
    const QSize room = fontGrown_ ? screenRoom() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Scrolled sideways, the pages keep their height above the scroll bar.
    if (width > room.width())
        height += frameScroll_->horizontalScrollBar()->sizeHint().height();
    frameLeast_ = QSize(width > room.width() ? width : 0, height > room.height() ? height : 0);
    resize(std::min(width, room.width()), std::min(height, room.height()));
    layoutFrame();
}

void TfmEditComponentDetails::SetWindowConfiguration(const QString& Code) {
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    lbWindowConfiguration->setText(Code);
    btMaxMinForm->hide();
    btHelp->Tag = 0;

    // The pages' widths follow the desktop's font where their controls need more than the
    // widths the window was made with.
    const int leftNeed = leftPagesNeed();
    const int rightNeed = rightPagesNeed();
    fontGrown_ = leftNeed > pcComponentData->Tag || rightNeed > pcComponentTools->Tag;
    EditorLayoutInput in;
    in.leftTag = std::max(pcComponentData->Tag, leftNeed);
    in.rightTag = std::max(pcComponentTools->Tag, rightNeed);
    in.leftLeast = fontGrown_ ? leftNeed : 0;
    in.enlarged = btMaxMinForm->Tag != 0;
    in.clientWidth = frameContent_->width();
    in.rightWidth = rightWidth_;
    in.iconDesignerBuilt = true;
    if (fmMainForm) {
        in.mainWindowWidth = fmMainForm->width();
        in.paletteWidth = fmMainForm->plComponents ? fmMainForm->plComponents->width() : 0;
    }
    const EditorLayout layout = editorLayoutFor(Code, in);
    if (layout.known)
        applyLayout(layout);
}

void TfmEditComponentDetails::applyLayout(const EditorLayout& l) {
    if (l.leftTagDuring)
        pcComponentData->Tag = *l.leftTagDuring;
    if (l.leftWidth)
        leftWidth_ = *l.leftWidth;
    if (l.rightWidth)
        rightWidth_ = *l.rightWidth;
    if (l.rightLeft)
        rightLeft_ = *l.rightLeft;
    pcComponentTools->setVisible(l.toolsShown);
    if (l.height || l.clientWidth) {
        const int height = l.height ? std::max(*l.height, fontGrown_ ? pagesHeightNeed() : 0)
                                    : frameContent_->height();
        resizeFrame(l.clientWidth ? *l.clientWidth : frameContent_->width(), height);
        PlaceWindow();
    }
    if (l.costItemsOnSupplierPrices) {
        QWidget* page = *l.costItemsOnSupplierPrices ? tsSupplierPrices : tsComponentCalculator;
        if (plSubComponentsDefinition->parentWidget() != page) {
            plSubComponentsDefinition->setParent(page);
            if (auto* box = qobject_cast<QVBoxLayout*>(page->layout()))
                box->addWidget(plSubComponentsDefinition);
            plSubComponentsDefinition->show();
        }
    }
    if (l.leftPage)
        setLeftPage(*l.leftPage);
    if (l.rightPage)
        setRightPage(*l.rightPage);
    if (l.supplierButtons) {
        btAddToBOM->setVisible(!*l.supplierButtons);
        btAddSupplierPriceRecord->setVisible(*l.supplierButtons);
        btCostItemCostUpdate->setVisible(*l.supplierButtons);
    }
    if (l.priceMatchesShown)
        plPriceMatches->show();
    btShowComponentList->setVisible(l.showButtonShown);
    if (l.showButtonCaption)
        btShowComponentList->setText(*l.showButtonCaption);
    btSupplierDataWidth->setVisible(l.supplierWidthCaption.has_value());
    if (l.supplierWidthCaption)
        btSupplierDataWidth->setText(*l.supplierWidthCaption);
    if (l.maxMinReset) {
        btMaxMinForm->Tag = 0;
        btMaxMinForm->setText("Max Window");
    }
    if (l.leftTagAfter)
        pcComponentData->Tag = *l.leftTagAfter;
    btMaxMinForm->setVisible(l.maxMinShown);
    layoutFrame();
    raise();
    if (l.refreshSupplierMatches && fmSubComponentPrices)
        fmSubComponentPrices->UpdateForCurrentCostItem();
}

void TfmEditComponentDetails::PlaceWindow() {
    if (!fmMainForm || !fmMainForm->pcPlans)
        return;
    move(fmMainForm->pcPlans->mapToGlobal(QPoint(0, 0)) + QPoint(0, 50));
    // Its widest configurations are wider than a laptop's screen leaves right of the palette.
    keepWithinScreen(this);
}

void TfmEditComponentDetails::pcComponentDataChange() {
    plComponentFields->show();
    SetWindowConfiguration(
        codeAfterLeftPageChange(leftPage(), lbWindowConfiguration->text(), rightPage()));
}

void TfmEditComponentDetails::pcComponentToolsChange() {
    const EditorRightPage page = rightPage();
    SetWindowConfiguration(codeAfterRightPageChange(page));
    if (page == EditorRightPage::IconDesigner) {
        loadCurrentGlyphIntoDesigner();
        btSaveIconSameName->setEnabled(false);
    } else if (page == EditorRightPage::ComponentCalculator) {
        if (fmMainForm)
            fmMainForm->CheckDefaultProductRangeSelection();
        RecalculateBOMForComponent();
        RedoSubComponentCategoryChoice();
    }
}

void TfmEditComponentDetails::btShowComponentListClick() {
    const QString code = codeAfterShowButton(lbWindowConfiguration->text());
    if (!code.isEmpty())
        SetWindowConfiguration(code);
}

void TfmEditComponentDetails::btSupplierDataWidthClick() {
    SetWindowConfiguration(codeAfterSupplierWidth(lbWindowConfiguration->text()));
}

void TfmEditComponentDetails::btMaxMinFormClick() {
    if (btMaxMinForm->Tag == 0) {
        lbRestoreWindowState->setText(restoreStateText(y(), x(), width(), height()));
        if (fmMainForm)
            setGeometry(fmMainForm->geometry());
        btMaxMinForm->Tag = 1;
        btMaxMinForm->setText("Min Window");
    } else {
        int top = y(), left = x(), w = width(), h = height();
        if (readRestoreState(lbRestoreWindowState->text(), top, left, w, h)) {
            move(left, top);
            resize(w, h);
        }
        btMaxMinForm->Tag = 0;
        btMaxMinForm->setText("Max Window");
    }
    // Both ways the window keeps the bounds just given, and the supplier pages share them as
    // an enlarged layout does: side by side, never over each other.
    frameLeast_ = QSize();
    layoutFrame();
    EditorLayoutInput in;
    in.enlarged = true;
    in.clientWidth = frameContent_->width();
    in.rightWidth = rightWidth_;
    const QString code = lbWindowConfiguration->text();
    const EditorLayout pages = code.startsWith('S') ? editorLayoutFor(code, in) : EditorLayout();
    if (pages.leftWidth)
        leftWidth_ = *pages.leftWidth;
    if (pages.rightLeft)
        rightLeft_ = *pages.rightLeft;
    layoutFrame();
}

void TfmEditComponentDetails::FormResize() {
    if (!pcComponentData)
        return;
    layoutFrame();
    if (plSubComponentsDefinition)
        plSubComponentsDefinition->setFixedHeight(
            int(std::floor(0.6 * pcComponentTools->height())));
}
