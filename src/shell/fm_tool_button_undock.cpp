/*
 * Builds a grid of button copies from the rows of toolbarButtons() and pairs each with the main
 * window's button of the same object name. Clicks travel from the copy to the main button, while
 * enabled and hidden changes come back through eventFilter, which looks the copy up in copies_.
 * The main window's buttons must exist before the constructor runs: a copy that finds no partner
 * stays hidden and unconnected.
 */
#include "shell/fm_tool_button_undock.h"

#include "shell/main_form.h"
#include "shell/toolbar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QToolButton>

TfmToolButtonUndock* fmToolButtonUndock = nullptr;

namespace {
constexpr int ButtonWidth = 48;
constexpr int ButtonHeight = 54;
} // namespace

TfmToolButtonUndock::TfmToolButtonUndock(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("fmToolButtonUndock");
    setCaption(fmMainForm ? fmMainForm->SystemName : QString());
    setFixedSize(210, 435);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(3);
    QFont small = font();
    small.setPixelSize(10);
    const QFontMetrics metrics(small);
    for (const ToolbarButton& row : toolbarButtons()) {
        auto* copy = new QToolButton(this);
        copy->setObjectName(QString::fromLatin1(row.name));
        copy->setFont(small);
        copy->setFixedSize(ButtonWidth, ButtonHeight);
        // A caption too wide for the button goes on two lines.
        QString caption = floatingCaption(row);
        // With a width of 48, a caption of up to 42 pixels in the small font stays on one line.
        if (metrics.horizontalAdvance(caption) > ButtonWidth - 6)
            caption.replace(caption.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n'));
        copy->setText(caption);
        const QString suffix =
            qstrcmp(row.name, "btAbout") == 0 && fmMainForm ? fmMainForm->SystemName : QString();
        copy->setToolTip(QString::fromLatin1(row.hint) + suffix);
        // Table rows and columns count from 1 and grid cells from 0, so row 1, column 1 lands in
        // cell (0, 0).
        grid->addWidget(copy, row.row - 1, row.column - 1);
        QAbstractButton* main =
            fmMainForm ? fmMainForm->plButtons->findChild<QAbstractButton*>(copy->objectName())
                       : nullptr;
        // isHidden() is true only for a button hidden itself, so a main window not yet shown does
        // not hide the copies.
        if (!main || main->isHidden()) {
            copy->hide();
            if (!main)
                continue;
        }
        // The filter reports only later changes, so the starting state is copied here.
        copy->setEnabled(main->isEnabled());
        // A picture shows above the caption (the line draw button's on/off picture).
        copy->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        copy->setIconSize(QSize(20, 20));
        copy->setIcon(main->icon());
        copies_.insert(main, copy);
        main->installEventFilter(this);
        connect(copy, &QToolButton::clicked, main, [main] { main->click(); });
    }
}

QAbstractButton* TfmToolButtonUndock::button(const QString& name) const {
    return findChild<QAbstractButton*>(name, Qt::FindDirectChildrenOnly);
}

void TfmToolButtonUndock::FormClose(bool& canClose) {
    // Only docking hides it.
    canClose = false;
}

bool TfmToolButtonUndock::eventFilter(QObject* watched, QEvent* event) {
    // Objects without an entry give null and go straight to the base class.
    if (QAbstractButton* copy = copies_.value(watched)) {
        auto* main = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::EnabledChange)
            copy->setEnabled(main->isEnabled());
        else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            copy->setVisible(!main->isHidden());
    }
    return TForm::eventFilter(watched, event);
}
