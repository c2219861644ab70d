// Checks of what a data grid and its navigator show: titles and texts whole, and the navigator's
// buttons.
#pragma once

#include "platform/table/db_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QStyle>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

namespace grid_checks {

// Every shown column is at least as wide as its title and as the texts of its first rows, with
// the style's margins beside them.
inline void expectColumnsShowTheirText(TCRDBGrid* grid, int rowsToCheck = 50) {
    QAbstractItemModel* model = grid->model();
    QHeaderView* header = grid->horizontalHeader();
    const int titleMargin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
    const int cellMargin =
        2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid);
    for (int c = 0; c < model->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        const int width = header->sectionSize(c);
        EXPECT_GE(width, header->fontMetrics().horizontalAdvance(title) + titleMargin)
            << grid->objectName().toStdString() << ": title \"" << title.toStdString() << "\"";
        for (int r = 0; r < std::min(rowsToCheck, model->rowCount()); ++r) {
            const QModelIndex index = model->index(r, c);
            const auto* delegate =
                qobject_cast<const QStyledItemDelegate*>(grid->itemDelegateForIndex(index));
            const QVariant value = index.data(Qt::DisplayRole);
            const QString text =
                delegate ? delegate->displayText(value, grid->locale()) : value.toString();
            EXPECT_GE(width, grid->fontMetrics().horizontalAdvance(text) + cellMargin)
                << grid->objectName().toStdString() << ": \"" << text.toStdString() << "\" under \""
                << title.toStdString() << "\"";
        }
    }
}

// The hints of the buttons a navigator shows, left to right.
inline QStringList shownButtonHints(TDBNavigator* navigator) {
    QStringList hints;
    QLayout* row = navigator->layout();
    for (int i = 0; row && i < row->count(); ++i)
        if (QWidget* w = row->itemAt(i)->widget(); w && w->isVisibleTo(navigator))
            hints.append(w->toolTip());
    return hints;
}

} // namespace grid_checks
