// The selection's group moves over the rows of a large plan: moving 500 members of 5,000
// components with 1,000 lines to another plan (aligning and spacing are timed on a shown plan
// page, in the selection benchmarks). The plans are views whose items are found by name through
// a hash, as a plan page finds them.
#include "../tests/support/project_data_fixture.h"
#include "bench_support.h"

#include "placement/component_selection.h"
#include "placement/selection_deletion.h"
#include "placement/selection_move.h"
#include "plan/plan_view.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <memory>

namespace {

constexpr int Components = 5000;
constexpr int Members = 500;
constexpr int Lines = 1000;

class HashPlanView : public PlanView {
public:
    explicit HashPlanView(int number) : number_(number) {}
    int planNumber() const override { return number_; }
    QPoint scrollPosition() const override { return {}; }
    void setScrollPosition(QPoint) override {}
    QSize viewportSize() const override { return {1600, 1000}; }
    QSize rangeSize() const override { return {3200, 2000}; }
    QSize pageSize() const override { return {1600, 1000}; }
    bool hasItem(const QString& name) const override { return items_.contains(name); }
    int itemTag(const QString& name) const override { return items_.value(name).tag; }
    QRect itemRect(const QString& name) const override { return items_.value(name).rect; }
    void moveItem(const QString& name, QPoint pos) override {
        if (auto it = items_.find(name); it != items_.end())
            it->rect.moveTopLeft(pos);
    }
    void resizeItem(const QString& name, QSize size) override {
        if (auto it = items_.find(name); it != items_.end())
            it->rect.setSize(size);
    }
    bool itemVisible(const QString& name) const override { return items_.contains(name); }
    void setItemVisible(const QString&, bool) override {}
    QImage itemPicture(const QString& name) const override { return items_.value(name).picture; }
    void setItemPicture(const QString& name, const QImage& picture) override {
        if (auto it = items_.find(name); it != items_.end())
            it->picture = picture;
    }
    void setItemHint(const QString&, const QString&) override {}
    void createItem(const PlanItemSetup& setup) override {
        items_.insert(setup.name,
                      {setup.tag,
                       QRect(setup.pos, setup.size.isEmpty() ? setup.picture.size() : setup.size),
                       setup.picture});
    }
    void freeItem(const QString& name) override { items_.remove(name); }
    void raiseItem(const QString&) override {}
    void lowerItem(const QString&) override {}
    QStringList stackingOrder() const override { return items_.keys(); }
    void repaint() override {}

private:
    struct Item {
        int tag = 0;
        QRect rect;
        QImage picture;
    };
    int number_;
    QHash<QString, Item> items_;
};

// 5,000 components of plan 1 in a grid, the first 500 selected, and 1,000 lines, each joining a
// member to the next component: two of them cross to a component that stays.
struct LargePlan {
    ProjectDataFixture data;
    VirtualTable &placed = *data.vtPlacedComponents, &lines = *data.vtPlacedLines;
    // The selection orders its rows by Distance, so they have their fields before it is made.
    std::unique_ptr<VirtualTable> rowsTable = [] {
        auto t = std::make_unique<VirtualTable>("vtSelectedComponents");
        defineSelectedComponentsFields(*t);
        t->open();
        return t;
    }();
    VirtualTable& rows = *rowsTable;
    ComponentSelection selection{rows};
    HashPlanView source{1};
    HashPlanView target{2};

    LargePlan() {
        for (int i = 0; i < Components; ++i) {
            const QString name = "Comp" + QString::number(i + 1);
            const QPoint at(10 + i % 100 * 30, 10 + i / 100 * 30);
            placed.append();
            placed.setValue("TabLocationTag", 1);
            placed.setValue("ComponentTag", i + 1);
            placed.setValue("ComponentTypeID", 12);
            placed.setValue("GlyphSize", 16);
            placed.setValue("LocationX", at.x());
            placed.setValue("LocationY", at.y());
            placed.setValue("Name", name);
            placed.post();
            source.createItem({name, i + 1, at, QSize(16, 16), QImage(), QString()});
        }
        for (int i = 0; i < Lines; ++i) {
            const int tag = 1000000 + 2 * i;
            const int from = i % Members;
            for (int end = 0; end < 2; ++end) {
                lines.append();
                lines.setValue("TabLocationTag", 1);
                lines.setValue("LineTag", tag + end);
                lines.setValue("OtherEndTag", tag + 1 - end);
                lines.setValue("LinePath", 2);
                lines.setValue("ComponentLink", "Comp" + QString::number(from + 1 + end));
                lines.setValue("Name", "LineEnd" + QString::number(tag + end));
                lines.post();
                source.createItem({"LineEnd" + QString::number(tag + end),
                                   tag + end,
                                   {},
                                   QSize(16, 16),
                                   QImage(),
                                   QString()});
            }
        }
        for (int i = 0; i < Members; ++i)
            selection.add(placed, i, i);
    }
};

void BM_Move500MembersWith1000Lines(benchmark::State& state) {
    const QImage glyph(16, 16, QImage::Format_ARGB32);
    MovePictures pictures;
    pictures.lineEnd = glyph;
    pictures.componentPicture = [&glyph](const VirtualTable&) { return glyph; };
    for (auto _ : state) {
        state.PauseTiming();
        LargePlan plan;
        const QVector<SelectionKey> members = plan.selection.members();
        state.ResumeTiming();
        // The lines from members to components that stay go first, as the move does.
        deleteLineEnds(plan.lines, plan.source, endsWithOneEndOnMembers(plan.lines, members));
        moveMembersToPlan(plan.placed, plan.lines, members, QStringList(), plan.source, plan.target,
                          {2, "Upstairs"}, pictures);
    }
}
BENCHMARK(BM_Move500MembersWith1000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

// The moves need no window, only the application that QImage and the tables run in.
struct NoWindows {
    NoWindows() {}
    ~NoWindows() {}
};

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWith<NoWindows>(argc, argv);
}
