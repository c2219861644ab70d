#include "support/window_layout.h"

#include "plan/plan_page.h"
#include "platform/table/db_grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace window_layout {

int captionWidth(const QFontMetrics& metrics, QString text) {
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

bool captionRoom(QWidget* w, int& need, int& room) {
    const QFontMetrics metrics(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A wrapped caption must fit the label's height at its width.
        if (label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull()) {
            need = label->heightForWidth(label->width());
            room = label->height();
            return true;
        }
        if (label->text().isEmpty() || !label->pixmap().isNull() ||
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        need = captionWidth(metrics, label->text());
        room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The chosen entry of a list the user cannot type into stands in its text field.
        if (combo->isEditable() || combo->currentText().isEmpty())
            return false;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.currentText = combo->currentText();
        option.currentIcon = combo->itemIcon(combo->currentIndex());
        option.iconSize = combo->iconSize();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        need = captionWidth(metrics, combo->currentText());
        room = field.width() - (option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4);
        return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->text().isEmpty())
        return false;
    need = captionWidth(metrics, button->text());
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle* style = button->style();
    if (qobject_cast<QCheckBox*>(button)) {
        room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width();
    } else if (qobject_cast<QRadioButton*>(button)) {
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    } else if (auto* tool = qobject_cast<QToolButton*>(button)) {
        room = tool->width() - 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            room -= tool->iconSize().width() + 4;
    } else {
        room = button->width() -
               2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) / 2 +
                    style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 4;
    }
    return true;
}

QString controlName(const QWidget* w) {
    if (!w->objectName().isEmpty())
        return w->objectName();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return QString("%1 in %2").arg(w->metaObject()->className(), p->objectName());
    return QString::fromLatin1(w->metaObject()->className());
}

namespace {

QString sizeText(const QRect& r) {
    return QString("%1,%2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Shown as the user sees it: shown, on screen with a size, not a window of its own.
bool inSight(const QWidget* w) {
    return w->isVisible() && !w->isWindow() && w->width() > 0 && w->height() > 0;
}

// Qt's own composite controls: their parts are laid out by Qt and may touch or overlap.
bool composite(const QWidget* w) {
    return qobject_cast<const QTabWidget*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QSplitter*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QScrollBar*>(w);
}

// Inside a plan page: its items lie over the plan picture and each other by design.
bool onPlan(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const PlanScrollBox*>(p))
            return true;
    return false;
}

// The scroll area whose viewport p is, when it is one.
const QAbstractScrollArea* viewportOf(const QWidget* p) {
    auto* area =
        p->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(p->parentWidget()) : nullptr;
    return area && area->viewport() == p ? area : nullptr;
}

// The first ancestor (below window) that cuts w; with scrolling, a scroll area that can scroll
// the cut part into sight does not count.
const QWidget* cuttingAncestor(const QWidget* w, const QWidget* window, bool scrolling) {
    const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect area(p->mapTo(window, QPoint(0, 0)), p->size());
        if (!area.contains(whole)) {
            const QAbstractScrollArea* scroller = viewportOf(p);
            if (scrolling && scroller) {
                const bool across = whole.left() < area.left() || whole.right() > area.right();
                const bool down = whole.top() < area.top() || whole.bottom() > area.bottom();
                if ((!across || scroller->horizontalScrollBar()->isVisible()) &&
                    (!down || scroller->verticalScrollBar()->isVisible()))
                    return nullptr;
            }
            return p;
        }
        if (p == window)
            break;
    }
    return nullptr;
}

void captionFaults(QWidget* w, QStringList& out, const QString& prefix) {
    int need = 0;
    int room = 0;
    if (captionRoom(w, need, room) && need > room) {
        const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                             : qobject_cast<QComboBox*>(w)
                                 ? qobject_cast<QComboBox*>(w)->currentText()
                                 : qobject_cast<QAbstractButton*>(w)->text();
        out << prefix + QString("caption \"%1\" needs %2 px, has %3").arg(text).arg(need).arg(room);
    }
    if (auto* box = qobject_cast<QGroupBox*>(w); box && !box->title().isEmpty()) {
        // The title stands in the box's top edge, a few pixels in from each side.
        QStyle* style = box->style();
        const int indicator =
            box->isCheckable()
                ? style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box)
                : 0;
        const int titleNeed = captionWidth(QFontMetrics(box->font()), box->title()) + indicator + 8;
        if (titleNeed > box->width())
            out << prefix + QString("title \"%1\" needs %2 px, has %3")
                                .arg(box->title())
                                .arg(titleNeed)
                                .arg(box->width());
    }
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
        const QFontMetrics metrics(bar->font());
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            const QRect tab = bar->tabRect(i);
            if (!bar->rect().contains(tab))
                out << prefix + QString("tab \"%1\" lies beyond its tab bar").arg(bar->tabText(i));
            else if (bar->elideMode() != Qt::ElideNone &&
                     tab.width() < captionWidth(metrics, bar->tabText(i)) + space)
                out << prefix + QString("tab \"%1\" is elided").arg(bar->tabText(i));
        }
    }
    if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model()) {
        // Where the header highlights the selection's columns, the style draws their titles
        // bold.
        QFont font = header->font();
        if (header->highlightSections())
            font.setBold(true);
        const QFontMetrics metrics(font);
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int mark =
            header->isSortIndicatorShown()
                ? header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin
                : 0;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
                continue;
            const QString title =
                header->model()->headerData(section, header->orientation()).toString();
            if (title.isEmpty())
                continue;
            const int titleNeed = header->orientation() == Qt::Horizontal
                                      ? captionWidth(metrics, title) + 2 * margin + mark
                                      : metrics.height() * int(title.count('\n') + 1);
            if (titleNeed > header->sectionSize(section))
                out << prefix + QString("column title \"%1\" needs %2 px, has %3")
                                    .arg(title)
                                    .arg(titleNeed)
                                    .arg(header->sectionSize(section));
        }
    }
}

// The texts of a grid's rows in sight that their column cuts (a picture column shows no text).
void cellFaults(QTableView* view, QStringList& out, const QString& prefix) {
    QAbstractItemModel* model = view->model();
    if (!model || !view->viewport()->isVisible())
        return;
    auto* grid = qobject_cast<TCRDBGrid*>(view);
    // A cell's text stands within the focus frame's margin and a pixel either side.
    const int margin =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const int top = std::max(0, view->rowAt(0));
    const int bottom = view->rowAt(view->viewport()->height() - 1);
    const int last = bottom < 0 ? model->rowCount() - 1 : bottom;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view->isColumnHidden(column) || (grid && grid->isPictureColumn(column)))
            continue;
        for (int row = top; row <= last; ++row) {
            const QModelIndex index = model->index(row, column);
            const auto* delegate =
                qobject_cast<const QStyledItemDelegate*>(view->itemDelegateForIndex(index));
            const QVariant value = index.data(Qt::DisplayRole);
            const QString text =
                delegate ? delegate->displayText(value, view->locale()) : value.toString();
            // (A grid may draw a column's texts in a font and with margins of its own.)
            QFont font = view->font();
            int textMargin = margin;
            if (grid)
                grid->drawnText(column, font, textMargin);
            const int need = QFontMetrics(font).horizontalAdvance(text) + textMargin;
            if (!text.isEmpty() && need > view->columnWidth(column)) {
                out << prefix + QString("\"%1\" under \"%2\" needs %3 px, has %4")
                                    .arg(text, model->headerData(column, Qt::Horizontal).toString())
                                    .arg(need)
                                    .arg(view->columnWidth(column));
                break;
            }
        }
    }
}

// Whether the parent's layout, or one nested in it, places w.
bool laidOut(const QLayout* layout, const QWidget* w) {
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || laidOut(item->layout(), w))
            return true;
    }
    return false;
}

// Siblings that lie over each other on purpose: marks or a button standing wholly on a picture
// (a control without controls of its own), and a panel placed by hand over the controls of its
// parent's layout, above them.
bool overlayByDesign(const QWidget* lower, const QWidget* upper) {
    if (lower->geometry().contains(upper->geometry()) &&
        lower->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
        return true;
    const QLayout* layout = upper->parentWidget()->layout();
    return !laidOut(layout, upper) && laidOut(layout, lower);
}

bool blankButton(const QAbstractButton* button) {
    // The corner of a table's headers, drawn as one of them.
    if (button->inherits("QTableCornerButton"))
        return false;
    if (!button->text().trimmed().isEmpty() || !button->icon().isNull() ||
        !button->accessibleName().isEmpty())
        return false;
    if (auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->arrowType() == Qt::NoArrow;
    return true;
}

} // namespace

QString cutBy(const QWidget* w, const QWidget* window) {
    const QWidget* p = cuttingAncestor(w, window, false);
    return p ? controlName(p) : QString();
}

QStringList windowFaults(QWidget* window, const QRect& available) {
    QStringList out;
    const QString name = window->objectName();
    const QRect frame = window->frameGeometry();
    if (!available.contains(frame))
        out << QString("%1: lies outside the screen's working area (%2 on %3)")
                   .arg(name, sizeText(frame), sizeText(available));
    // Xvfb has no window manager: on a desktop a window's title bar comes on top of it (a
    // window a window manager has framed has it in its frame already).
    const int titleBar = frame == window->geometry() ? TitleBar : 0;
    if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
        !(window->windowFlags() & Qt::FramelessWindowHint) &&
        frame.height() + titleBar > available.height())
        out << QString("%1: is %2 px tall, with a title bar more than the screen's %3")
                   .arg(name)
                   .arg(frame.height())
                   .arg(available.height());
    // A window the window manager maximises or moves must fit with its frame at its smallest:
    // it tells the window manager its smallest size, which stands even against the screen.
    const QSize frameAdds = titleBar ? QSize(0, TitleBar) : frame.size() - window->size();
    if (!(window->windowState() & Qt::WindowFullScreen) &&
        !(window->windowFlags() & Qt::FramelessWindowHint)) {
        const QSize least = window->minimumSize() + frameAdds;
        if (least.height() > available.height() || least.width() > available.width())
            out << QString("%1: can be no smaller than %2 x %3 px, with its frame more than the "
                           "screen's %4 x %5")
                       .arg(name)
                       .arg(least.width())
                       .arg(least.height())
                       .arg(available.width())
                       .arg(available.height());
    }

    const QList<QWidget*> all = window->findChildren<QWidget*>();
    QList<const QWidget*> cut;
    for (QWidget* w : all) {
        if (!inSight(w) || w->window() != window)
            continue;
        const QString prefix = QString("%1 / %2: ").arg(name, controlName(w));
        // A control cut by its parent is reported once, not with each of its children.
        const bool insideCut = std::any_of(cut.begin(), cut.end(),
                                           [w](const QWidget* c) { return c->isAncestorOf(w); });
        if (!insideCut && !onPlan(w)) {
            if (const QWidget* p = cuttingAncestor(w, window, true)) {
                cut << w;
                out << prefix + QString("is cut by %1 (%2 within %3)")
                                    .arg(controlName(p),
                                         sizeText(QRect(w->mapTo(p, QPoint(0, 0)), w->size())),
                                         sizeText(p->rect()));
            }
        }
        captionFaults(w, out, prefix);
        if (auto* view = qobject_cast<QTableView*>(w))
            cellFaults(view, out, prefix);
        // A layout given less than its minimum squeezes its controls over each other or cuts
        // them.
        // (A page control's stack of pages is as small as its pages: the page says it.)
        if (const QLayout* layout = w->layout();
            layout && !composite(w) && !qobject_cast<QStackedWidget*>(w)) {
            // (The height a wrapping control needs depends on the width it is given: where one
            // is inside, only the width counts.)
            const QSize least = layout->totalMinimumSize();
            const auto wraps = [w] {
                const QList<QWidget*> inside = w->findChildren<QWidget*>();
                return std::any_of(inside.begin(), inside.end(), [](const QWidget* c) {
                    return c->sizePolicy().hasHeightForWidth();
                });
            };
            if (least.width() > w->width() ||
                (least.height() > w->height() && !layout->hasHeightForWidth() && !wraps()))
                out << prefix + QString("has %1 x %2 for a layout of at least %3 x %4")
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(least.width())
                                    .arg(least.height());
        }
        // A text to read that does not fit its box: the user has to scroll a help text.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w);
            memo && memo->isReadOnly() &&
            (memo->verticalScrollBar()->isVisible() || memo->horizontalScrollBar()->isVisible()))
            out << prefix + "read-only text does not fit its box";
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && blankButton(button))
            out << prefix + "is a button with neither text, picture nor name";
    }

    // Shown sibling controls that lie over each other.
    QList<QWidget*> parents{window};
    for (QWidget* w : all)
        if (inSight(w) && w->window() == window)
            parents << w;
    for (QWidget* parent : parents) {
        if (composite(parent) || onPlan(parent) || viewportOf(parent))
            continue;
        QList<QWidget*> shown;
        for (QObject* child : parent->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && inSight(w))
                shown << w;
        // The children in stacking order, the lowest first.
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()) &&
                    !overlayByDesign(shown[i], shown[j]))
                    out << QString("%1 / %2: overlaps %3 (%4 and %5)")
                               .arg(name, controlName(shown[i]), controlName(shown[j]),
                                    sizeText(shown[i]->geometry()), sizeText(shown[j]->geometry()));
    }
    return out;
}

namespace {

// The shown page controls within root that no other page control of root holds.
QList<QTabWidget*> outerPageControls(QWidget* root) {
    QList<QTabWidget*> outer;
    for (QTabWidget* pages : root->findChildren<QTabWidget*>()) {
        if (!pages->isVisible() || pages->window() != root->window())
            continue;
        bool nested = false;
        for (QWidget* p = pages->parentWidget(); p && p != root; p = p->parentWidget())
            nested = nested || qobject_cast<QTabWidget*>(p);
        if (!nested)
            outer << pages;
    }
    return outer;
}

void selectPage(QTabWidget* pages, int i) {
    QTabBar* bar = pages->tabBar();
    if (bar->rect().contains(bar->tabRect(i)))
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    // A tab out of sight (reported as such) is chosen as its scroll buttons would.
    if (pages->currentIndex() != i)
        pages->setCurrentIndex(i);
    QCoreApplication::processEvents();
}

void visitPages(QWidget* root, const std::function<void(const QString&)>& look) {
    for (QTabWidget* pages : outerPageControls(root)) {
        const int was = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i) || !pages->isTabEnabled(i))
                continue;
            selectPage(pages, i);
            look(pages->widget(i)->objectName());
            visitPages(pages->widget(i), look);
        }
        if (was >= 0)
            selectPage(pages, was);
    }
}

} // namespace

void onEveryPage(QWidget* window, const std::function<void(const QString& page)>& look) {
    look(QString());
    visitPages(window, look);
}

} // namespace window_layout
