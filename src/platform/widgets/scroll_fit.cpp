#include "platform/widgets/scroll_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

int titleBarHeight(const QWidget* window) {
    const int framed = window->frameGeometry().height() - window->geometry().height();
    if (framed > 0)
        return framed;
    return std::max(30, 2 * window->fontMetrics().height());
}

QScrollArea* scrolledPages(QWidget* content, QWidget* parent, const char* name) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

void fitPagesToScreen(QScrollArea* area) {
    QWidget* window = area->window();
    QWidget* content = area->widget();
    if (!content || !window->layout())
        return;
    QSize need = content->minimumSizeHint().expandedTo(content->minimumSize());
    // Rows that wrap their caption at this width take more height than the least size tells;
    // the scroll area asks for the least size alone, so the content keeps that height itself.
    if (content->hasHeightForWidth()) {
        need.setHeight(std::max(need.height(), content->heightForWidth(need.width())));
        content->setMinimumHeight(need.height());
    }
    // The scroll bar's room is kept beside the pages: when it comes, it covers nothing.
    area->setMinimumWidth(need.width() + area->verticalScrollBar()->sizeHint().width());
    area->setMinimumHeight(1);
    window->layout()->activate();
    const int outside = window->layout()->totalMinimumSize().height() - 1;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int tallest =
        screen ? screen->availableGeometry().height() - titleBarHeight(window) : QWIDGETSIZE_MAX;
    // A few lines of the pages stay in sight however small the screen.
    const int lines = 6 * window->fontMetrics().lineSpacing();
    area->setMinimumHeight(std::max(lines, std::min(need.height(), tallest - outside)));
    window->layout()->activate();
    const QSize least = window->layout()->totalMinimumSize();
    // The size the window has (a first show: the one it asks for), within the screen's height.
    const QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    window->resize(std::max(size.width(), least.width()),
                   std::clamp(size.height(), least.height(), std::max(least.height(), tallest)));
}
