// How the settings window's pages lay out their controls: a form of captioned rows, and an edit
// with its buttons beside it as one row.
#pragma once

#include <QFormLayout>
#include <QHBoxLayout>
#include <QWidget>
#include <initializer_list>

namespace settings {

inline QFormLayout* formOf(QWidget* page) {
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

inline QWidget* withButtons(QWidget* edit, std::initializer_list<QWidget*> buttons) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit, 1);
    for (QWidget* b : buttons)
        h->addWidget(b);
    return row;
}

} // namespace settings
