#include "placement/fm_tab_replication.h"

#include "placement/fm_selected_components.h"
#include "placement/plan_replication.h"
#include "plan/fm_plan_tab_details.h"
#include "plan/plan_geometry.h"
#include "plan/plan_page.h"
#include "platform/table/virtual_table.h"
#include "platform/widgets/image.h"
#include "platform/widgets/make_control.h"
#include "shell/fm_help.h"
#include "shell/main_form.h"
#include "shell/settings_face.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

TfmTabReplication* fmTabReplication = nullptr;

namespace {

constexpr int ItemHeight = 27;
constexpr int BaseHeight = 360;

bool isTypeNumber(const QString& text, int* type = nullptr) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (type)
        *type = n;
    return ok;
}

// The check list's items: a component entry shows its description and glyph, a line entry its
// description and the line-end picture, a heading "* name *".
class ReplicationItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect r = option.rect;
        painter->save();
        painter->fillRect(r, option.palette.base());
        const bool heading = !(index.flags() & Qt::ItemIsUserCheckable);
        if (heading) {
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->drawText(r.adjusted(4, 0, 0, 0), Qt::AlignVCenter, "* " + text + " *");
            painter->restore();
            return;
        }
        // The tick box at the left, as the style draws it.
        QStyleOptionButton box;
        box.rect = QRect(r.left() + 6, r.top() + (r.height() - 16) / 2, 16, 16);
        box.state = QStyle::State_Enabled |
                    (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                           : QStyle::State_Off);
        const QWidget* view = option.widget;
        (view ? view->style() : QApplication::style())
            ->drawControl(QStyle::CE_CheckBox, &box, painter, view);
        int type = 0;
        QString caption = text;
        QImage picture;
        int pictureLeft = 250;
        if (isTypeNumber(text, &type)) {
            caption = index.data(Qt::UserRole).toString();
            picture = TfmSelectedComponents::normalPicture(type, 0);
            pictureLeft = 280;
        } else if (fmMainForm && fmMainForm->imLineEnds) {
            picture = fmMainForm->imLineEnds->picture();
        }
        painter->drawText(QPoint(r.left() + 30, r.top() + 6 + option.fontMetrics.ascent()),
                          caption);
        if (!picture.isNull()) {
            const QSize size = picture.size().boundedTo(QSize(25, 25));
            const QRect cell(r.left() + pictureLeft, r.top() + 1, 25, 25);
            painter->drawImage(QRect(QPoint(cell.left() + (25 - size.width()) / 2,
                                            cell.top() + (25 - size.height()) / 2),
                                     size),
                               picture);
        }
        painter->restore();
    }
};

QPoint itemPosition(PlanPage& page, const QString& name) {
    return page.hasItem(name) ? page.itemRect(name).topLeft() : QPoint();
}

} // namespace

TfmTabReplication::TfmTabReplication(QWidget* parent) : TForm(parent) {
    setObjectName("fmTabReplication");
    setCaption("COPY Plan Image and MOVE Components");
    vtReplicateControl = new VirtualTable("vtReplicateControl", this);
    vtReplicateControl->addField("Category", FieldType::String, 20);
    vtReplicateControl->addField("Description", FieldType::String, 40);
    vtReplicateControl->addField("Checked", FieldType::Boolean);
    vtReplicateControl->addField("ComponentTypeID", FieldType::Integer);
    vtReplicateControl->addField("LineTypeID", FieldType::String, 35);
    vtReplicateControl->open();

    auto* outer = new QHBoxLayout(this);
    cbSelectTabItems = new QListWidget(this);
    cbSelectTabItems->setObjectName("cbSelectTabItems");
    cbSelectTabItems->setItemDelegate(new ReplicationItemDelegate(cbSelectTabItems));
    cbSelectTabItems->setMinimumWidth(340);
    outer->addWidget(cbSelectTabItems, 1);
    // A click anywhere on an entry ticks or unticks it, as on its box.
    connect(cbSelectTabItems, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    makeControl(NAMED(plReplicationControl), this);
    auto* control = new QVBoxLayout(plReplicationControl);
    auto* title =
        new QLabel("Select the Components to move to the new plan ...", plReplicationControl);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    control->addWidget(title);
    makeControl(NAMED(lbMessage), plReplicationControl,
                "Leave all items un-selected to create a plan with the only the image of the "
                "current plan");
    lbMessage->setWordWrap(true);
    control->addWidget(lbMessage);
    auto* buttons = new QHBoxLayout;
    makeControl(NAMED(btSelectAll), plReplicationControl, "Select All");
    makeControl(NAMED(btCreateNewTab), plReplicationControl, "Create New Plan");
    makeControl(NAMED(btHelp), plReplicationControl, "Help");
    btHelp->setToolTip("Help");
    makeControl(NAMED(btCancel), plReplicationControl, "Cancel");
    for (TButton* b : {btSelectAll, btCreateNewTab, btHelp, btCancel})
        buttons->addWidget(b);
    control->addLayout(buttons);
    auto* memo = new QPlainTextEdit(plReplicationControl);
    memo->setObjectName("moAlternative");
    memo->setReadOnly(true);
    memo->setPlainText("Alternatively ... \n\nTo create a copy of a plan and copies of some or all "
                       "\nof its components ...\n\n1 - Save the project\n2 - Click the 'Open "
                       "Project' toolbar button\n3 - Locate this project in the list of saved "
                       "projects\n4 - Click the 'Import from Project' button\n5 - Select the "
                       "Plan and Components to import");
    control->addWidget(memo, 1);
    outer->addWidget(plReplicationControl, 1);

    makeControl(NAMED(plProgressLabels), this);
    auto* progress = new QVBoxLayout(plProgressLabels);
    auto step = [this, progress](TLabel*& label, const char* name, const QString& caption) {
        label = makeControl<TLabel>(name, plProgressLabels, caption);
        progress->addWidget(label);
    };
    step(lbReplicating, "lbReplicating", "Replicating ...");
    step(lbAnalysing, "lbAnalysing", "Analysing ...");
    step(lbSelecting, "lbSelecting", "Selecting Components ...");
    step(lbRedrawingCurrent, "lbRedrawingCurrent", "Redrawing Current Plan ...");
    step(lbRedrawingNew, "lbRedrawingNew", "Redrawing New Plan ...");
    progress->addStretch(1);
    outer->addWidget(plProgressLabels, 1);
    plProgressLabels->hide();

    connect(btSelectAll, &QPushButton::clicked, this, &TfmTabReplication::btSelectAllClick);
    connect(btCreateNewTab, &QPushButton::clicked, this, &TfmTabReplication::btCreateNewTabClick);
    connect(btHelp, &QPushButton::clicked, this, &TfmTabReplication::btHelpClick);
    connect(btCancel, &QPushButton::clicked, this, &TfmTabReplication::btCancelClick);
    resize(752, BaseHeight);
}

void TfmTabReplication::FormActivate() {
    BuildList();
}

void TfmTabReplication::FormShow() {
    BuildList();
}

void TfmTabReplication::BuildList() {
    plReplicationControl->show();
    plProgressLabels->hide();
    cbSelectTabItems->clear();
    vtReplicateControl->emptyTable();
    int height = BaseHeight;
    TfmMainForm* f = fmMainForm;
    PlanPage* page = f ? f->ActivePlanPage() : nullptr;
    if (!page) {
        resize(752, height);
        return;
    }
    const QVector<ReplicationEntry> entries =
        replicationEntries(*f->vtPlacedComponents, *f->vtComponents, *f->vtPlacedLines, page->Tag);
    QString category;
    for (const ReplicationEntry& e : entries) {
        vtReplicateControl->append();
        vtReplicateControl->setValue("Category", e.category);
        vtReplicateControl->setValue("Description", e.description);
        vtReplicateControl->setValue("Checked", false);
        vtReplicateControl->setValue("ComponentTypeID", e.typeId);
        vtReplicateControl->setValue("LineTypeID", e.typeId == 0 ? e.description : QString());
        vtReplicateControl->post();
        if (e.category != category || cbSelectTabItems->count() == 0) {
            category = e.category;
            auto* heading = new QListWidgetItem(category, cbSelectTabItems);
            heading->setFlags(Qt::NoItemFlags);
        }
        auto* item = new QListWidgetItem(e.typeId != 0 ? QString::number(e.typeId) : e.description,
                                         cbSelectTabItems);
        item->setData(Qt::UserRole, e.description);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    const int items = cbSelectTabItems->count();
    if (items > 8) {
        height = std::min(BaseHeight + (items - 8) * ItemHeight, f->height() - 200);
        move(x(), std::max(100, y() - (items - 8) * 10));
    }
    resize(752, std::max(BaseHeight, height));
    if (items == 0)
        lbMessage->setText("There are no components on this plan. The image only will be "
                           "copied to a new plan.");
    else
        lbMessage->setText("Leave all items un-selected to create a plan with the only the image "
                           "of the current plan");
}

void TfmTabReplication::btSelectAllClick() {
    for (int i = 0; i < cbSelectTabItems->count(); ++i) {
        QListWidgetItem* item = cbSelectTabItems->item(i);
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(Qt::Checked);
    }
}

void TfmTabReplication::setStep(TLabel* step) {
    for (TLabel* l :
         {lbReplicating, lbAnalysing, lbSelecting, lbRedrawingCurrent, lbRedrawingNew}) {
        QFont font = l->font();
        font.setBold(l == step);
        l->setFont(font);
    }
    plProgressLabels->repaint();
}

void TfmTabReplication::btCreateNewTabClick() {
    TfmMainForm& f = *fmMainForm;
    PlanPage* oldPage = f.ActivePlanPage();
    if (!oldPage)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    plReplicationControl->hide();
    plProgressLabels->show();
    setStep(lbReplicating);
    const int oldPlan = oldPage->Tag;
    const int oldIndex = f.pcPlans->indexOf(oldPage);
    const QString oldCaption = f.pcPlans->tabText(oldIndex);
    const QString newCaption = QStringLiteral("New Plan");
    // The frame and legend handles' plan positions, before the page is rebuilt.
    const QPoint topLeft = itemPosition(*oldPage, "ExportTopLeft");
    const QPoint bottomRight = itemPosition(*oldPage, "ExportBottomRight");
    const QPoint legend = itemPosition(*oldPage, "LegendCorner");

    setStep(lbAnalysing);
    QSet<int> types;
    QSet<QString> freeLines;
    for (int i = 0; i < cbSelectTabItems->count(); ++i) {
        const QListWidgetItem* item = cbSelectTabItems->item(i);
        if (!(item->flags() & Qt::ItemIsUserCheckable) || item->checkState() != Qt::Checked)
            continue;
        int type = 0;
        if (isTypeNumber(item->text(), &type))
            types.insert(type);
        else
            freeLines.insert(item->text());
        if (vtReplicateControl->locate(type != 0 ? "ComponentTypeID" : "LineTypeID",
                                       type != 0 ? QVariant(type) : QVariant(item->text()))) {
            vtReplicateControl->edit();
            vtReplicateControl->setValue("Checked", true);
            vtReplicateControl->post();
        }
    }

    setStep(lbSelecting);
    VirtualTable& placed = *f.vtPlacedComponents;
    VirtualTable& lines = *f.vtPlacedLines;
    const ReplicationMoves moves = replicationMoves(placed, lines, oldPlan, types, freeLines);

    setStep(lbRedrawingCurrent);
    f.pcPlans->removeTab(oldIndex);
    delete oldPage;
    for (const int tag : moves.deletedEnds)
        if (lines.locate("LineTag", tag))
            lines.deleteRecord();
    // The moving rows are marked, so the old plan is rebuilt without them.
    const auto mark = [oldPlan](VirtualTable& t, const auto& moving) {
        for (int r = 0, n = t.recordCount(); r < n; ++r) {
            t.setRecNo(r + 1);
            if (t.asInteger("TabLocationTag") != oldPlan || !moving(t))
                continue;
            t.edit();
            t.setValue("Relocate", true);
            t.post();
        }
    };
    mark(placed,
         [&](const VirtualTable& t) { return moves.components.contains(t.asString("Name")); });
    mark(lines,
         [&](const VirtualTable& t) { return moves.lineEnds.contains(t.asInteger("LineTag")); });
    if (!f.vtPlanDetails->locate("TabSheetNumber", oldPlan)) {
        QApplication::restoreOverrideCursor();
        hide();
        return;
    }
    const VirtualTable& plans = *f.vtPlanDetails;
    const QString file = planPicturePath(planImageFolder(), plans.asString("TabSheetImage"));
    const int width = plans.asInteger("ImageWidth");
    const int height = plans.asInteger("ImageHeight");
    const int dx = plans.asInteger("HorizontalOffset");
    const int dy = plans.asInteger("VerticalOffset");
    const QString zoom = plans.asString("ImageZoom");
    f.AddPlanTab(oldCaption, file, width, height, dx, dy, zoom, false, oldPlan);
    if (QWidget* rebuilt = f.PlanPageOf(oldPlan))
        f.pcPlans->tabBar()->moveTab(f.pcPlans->indexOf(rebuilt), oldIndex);

    setStep(lbRedrawingNew);
    // The new plan takes the next plan number; a counter left behind a plan that exists would
    // give the new plan the number of one already there.
    int highest = 0;
    for (int r = 0, n = f.vtPlanDetails->recordCount(); r < n; ++r)
        highest = std::max(
            highest,
            f.vtPlanDetails->valueAt(r, f.vtPlanDetails->fieldIndex("TabSheetNumber")).toInt());
    f.pcPlans->Tag = std::max(f.pcPlans->Tag, highest + 1);
    const int newPlan = f.pcPlans->Tag;
    // Found one by one: the new plan number can move a row in the table's order.
    for (VirtualTable* t : {&placed, &lines}) {
        while (t->locate("Relocate", true)) {
            t->edit();
            t->setValue("TabLocationTag", newPlan);
            t->setValue("TabDescription", newCaption);
            t->setValue("Relocate", false);
            t->post();
        }
    }
    f.AddPlanTab(newCaption, file, width, height, dx, dy, zoom, true, newPlan);
    if (PlanPage* page = f.ActivePlanPage();
        page && page->Tag == newPlan && f.vtPlanDetails->locate("TabSheetNumber", newPlan)) {
        f.vtPlanDetails->edit();
        f.vtPlanDetails->setValue("CornerTLX", topLeft.x());
        f.vtPlanDetails->setValue("CornerTLY", topLeft.y());
        f.vtPlanDetails->setValue("CornerBRX", bottomRight.x());
        f.vtPlanDetails->setValue("CornerBRY", bottomRight.y());
        f.vtPlanDetails->setValue("LegendTLX", legend.x());
        f.vtPlanDetails->setValue("LegendTLY", legend.y());
        f.vtPlanDetails->post();
        page->moveItem("ExportTopLeft", topLeft);
        page->moveItem("ExportBottomRight", bottomRight);
        page->moveItem("LegendCorner", legend);
        page->repaint();
    }
    if (f.btViewLegend->Tag == 1)
        f.CompileTabLegend();
    f.RegisterProjectDataChange(100);
    f.RecalculateProjectTotals();
    f.CalculateProjectBOM();
    f.CheckAutoSaveTally();
    setStep(nullptr);
    hide();
    QApplication::restoreOverrideCursor();
    if (fmPlanTabDetails)
        f.btNameTabClick();
}

void TfmTabReplication::btHelpClick() {
    if (fmHelp)
        fmHelp->OpenWebsiteWindow("insights/#copy-plan");
}

void TfmTabReplication::btCancelClick() {
    hide();
}
