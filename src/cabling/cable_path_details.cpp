#include "cabling/cable_path_details.h"

#include "plan/plan_view.h"
#include "platform/table/table_field.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <algorithm>
#include <optional>

namespace {

constexpr int CablePathLine = 10;

QString lineEndName(int tag) {
    return QStringLiteral("LineEnd") + QString::number(tag);
}

// One end of a cable path as the window's rules read it.
struct PathEnd {
    int tag = 0;
    int other = 0; // OtherEndTag
    int plan = 0;
    QString link;
    double allowance = 0;
    double run = 0;
    int width = 0;
    int colour = 0;
    int style = 0;
    QString costItem;
    QString path;
};

// The cable-path ends the table shows that pass keep, in LineTag order.
template <class Keep> QVector<PathEnd> pathEnds(const VirtualTable& lines, Keep keep) {
    QVector<PathEnd> ends;
    const TableField kind(lines, "LinePath");
    const TableField tag(lines, "LineTag");
    const TableField otherTag(lines, "OtherEndTag");
    const TableField plan(lines, "TabLocationTag");
    const TableField path(lines, "CablePathID");
    const TableField link(lines, "ComponentLink");
    const TableField comp(lines, "CableLengthComponent");
    const TableField run(lines, "CableLengthRun");
    const TableField width(lines, "LineWidth");
    const TableField colour(lines, "LineColour");
    const TableField style(lines, "LineStyle");
    const TableField item(lines, "CableSubComponentID");
    for (int r = 0, n = lines.recordCount(); r < n; ++r) {
        if (kind.intAt(lines, r) != CablePathLine)
            continue;
        PathEnd e;
        e.tag = tag.intAt(lines, r);
        e.plan = plan.intAt(lines, r);
        e.path = path.textAt(lines, r);
        if (!keep(e))
            continue;
        e.other = otherTag.intAt(lines, r);
        e.link = link.textAt(lines, r);
        e.allowance = comp.floatAt(lines, r);
        e.run = run.floatAt(lines, r);
        e.width = width.intAt(lines, r);
        e.colour = colour.intAt(lines, r);
        e.style = style.intAt(lines, r);
        e.costItem = item.textAt(lines, r);
        ends << e;
    }
    std::stable_sort(ends.begin(), ends.end(),
                     [](const PathEnd& a, const PathEnd& b) { return a.tag < b.tag; });
    return ends;
}

// The description of the first component of a name in the table's order. The rows are indexed
// by name at the first look-up: a path's members cost one pass over the components, not one each.
class ComponentDescriptions {
public:
    explicit ComponentDescriptions(const VirtualTable& components)
        : components_(components), name_(components, "Name"),
          description_(components, "ComponentDescription") {}

    QString of(const QString& name) {
        if (!name_.exists() || !description_.exists())
            return QString();
        if (!indexed_) {
            indexed_ = true;
            for (int r = 0, count = components_.recordCount(); r < count; ++r) {
                QString key = name_.textAt(components_, r);
                if (!firstRowOf_.contains(key))
                    firstRowOf_.insert(std::move(key), r);
            }
        }
        const auto found = firstRowOf_.constFind(name);
        return found == firstRowOf_.constEnd() ? QString()
                                               : description_.textAt(components_, *found);
    }

private:
    const VirtualTable& components_;
    const TableField name_;
    const TableField description_;
    QHash<QString, int> firstRowOf_;
    bool indexed_ = false;
};

void appendJunction(VirtualTable& junctions, int& order, const QString& id,
                    const QString& description, const QString& name, double length) {
    junctions.append();
    junctions.setValue("CablePathID", id);
    junctions.setValue("ItemOrder", order++);
    junctions.setValue("ComponentDescription", description);
    junctions.setValue("ComponentName", name);
    junctions.setValue("CableLength", length);
    junctions.setValue("CableLengthNoEdit", length);
    junctions.post();
}

// Sets the fields that differ and posts only then (a null number reads as 0, a null text as
// empty); true when posted.
bool postChanges(VirtualTable& t, std::initializer_list<std::pair<const char*, QVariant>> values) {
    bool changed = false;
    for (const auto& [field, value] : values) {
        const QString name = QString::fromLatin1(field);
        bool same = false;
        switch (value.typeId()) {
        case QMetaType::Double:
            same = t.asFloat(name) == value.toDouble();
            break;
        case QMetaType::Int:
            same = t.asInteger(name) == value.toInt();
            break;
        default:
            same = t.asString(name) == value.toString();
        }
        if (same)
            continue;
        if (!changed)
            t.edit();
        changed = true;
        t.setValue(name, value);
    }
    if (changed)
        t.post();
    return changed;
}

// The cost items the cable paths give the components they pass, read from the ends once for a
// whole pass: a path's cost item is its first end's (in LineTag order), and a component is
// passed by the paths of its ends in LineTag order.
class PathCostItems {
public:
    explicit PathCostItems(const VirtualTable& lines) {
        const QVector<PathEnd> ends = pathEnds(lines, [](const PathEnd&) { return true; });
        for (const PathEnd& e : ends) {
            if (!itemOfPath_.contains(e.path))
                itemOfPath_.insert(e.path, e.costItem);
            pathsAt_[e.link].append(e.path);
        }
    }

    // The cost item of the first path passing component, other than except (none: every path),
    // that has one. Empty when none.
    QString firstItem(const QString& component, const QString* except = nullptr) const {
        for (const QString& path : pathsAt_.value(component)) {
            if (except && path == *except)
                continue;
            const QString item = itemOfPath_.value(path);
            if (!item.isEmpty())
                return item;
        }
        return QString();
    }

    // Whether a path passing component gives item.
    bool passedWith(const QString& component, const QString& item) const {
        const QStringList paths = pathsAt_.value(component);
        return std::any_of(paths.cbegin(), paths.cend(),
                           [&](const QString& path) { return itemOfPath_.value(path) == item; });
    }

private:
    QHash<QString, QString> itemOfPath_;
    QHash<QString, QStringList> pathsAt_;
};

} // namespace

void defineCablePathsForPlanFields(VirtualTable& t) {
    t.addField("CablePathID", FieldType::String, 50);
    t.addField("StartComponentName", FieldType::String, 10);
    t.addField("LineStyle", FieldType::Integer);
    t.addField("LineStyleDescription", FieldType::String, 20);
    t.addField("LineWidth", FieldType::Integer);
    t.addField("LineColour", FieldType::Integer);
    t.addField("TotalLength", FieldType::Float);
    t.addField("SubComponentID", FieldType::String, 20);
    t.open();
    t.setIndexFieldNames("CablePathID");
}

void defineCablePathJunctionsFields(VirtualTable& t) {
    t.addField("ItemOrder", FieldType::Integer);
    t.addField("ComponentDescription", FieldType::String, 40);
    t.addField("ComponentName", FieldType::String, 20);
    t.addField("CableLength", FieldType::Float);
    t.addField("CablePathID", FieldType::String, 50);
    t.addField("CableLengthNoEdit", FieldType::Float);
    t.open();
    // Segment lengths come only from the plan's scale: a typed run is put back on post.
    t.BeforePost = [&t] {
        if (!isComponentJunction(t.asString("ComponentName")))
            t.setValue("CableLength", t.value("CableLengthNoEdit"));
        return true;
    };
}

bool isComponentJunction(const QString& componentName) {
    return componentName.startsWith(QLatin1String("Comp"));
}

void compileCablePathsForPlan(const VirtualTable& lines, int plan, VirtualTable& paths) {
    const ViewSignalsHeld held({&paths}); // the grid follows the compiled rows once
    paths.Tag = 1;
    paths.emptyTable();
    const QVector<PathEnd> ends =
        pathEnds(lines, [plan](const PathEnd& e) { return e.plan == plan; });
    for (const PathEnd& e : ends) {
        // A path's ends follow one another: the row of the end before is most often this end's,
        // and staying on it spares a search and a move (with its handlers) for every end.
        const bool onRow = !paths.isEmpty() && paths.asString("CablePathID") == e.path;
        if (onRow || paths.locate("CablePathID", e.path)) {
            paths.edit();
            paths.setValue("TotalLength", paths.asFloat("TotalLength") + e.allowance + e.run);
        } else {
            paths.append();
            paths.setValue("CablePathID", e.path);
            paths.setValue("StartComponentName", e.link);
            paths.setValue("LineStyle", e.style);
            paths.setValue("LineWidth", e.width);
            paths.setValue("LineColour", e.colour);
            paths.setValue("TotalLength", e.allowance + e.run);
            paths.setValue("SubComponentID", e.costItem);
        }
        paths.post();
    }
    paths.first();
    paths.Tag = 0;
}

QVector<CablePathSegment> cablePathSegments(const VirtualTable& lines, const QString& id,
                                            int plan) {
    const QVector<PathEnd> ends = pathEnds(lines, [&id, plan](const PathEnd& e) {
        return e.path == id && (plan == 0 || e.plan == plan);
    });
    QHash<int, int> byTag;
    for (int i = 0; i < ends.size(); ++i)
        byTag.insert(ends[i].tag, i);
    QVector<CablePathSegment> segments;
    QString reached; // the component the segment before reached
    for (const PathEnd& first : ends) {
        // A line is its first end (the lower tag) and the end it names; an end whose partner is
        // gone makes no segment.
        const auto at = byTag.constFind(first.other);
        if (first.other <= first.tag || at == byTag.constEnd())
            continue;
        const PathEnd& second = ends[*at];
        CablePathSegment s;
        s.firstTag = first.tag;
        s.secondTag = second.tag;
        s.from = first.link;
        s.to = second.link;
        s.fromAllowance = first.allowance;
        s.toAllowance = second.allowance;
        s.run = first.run;
        s.costItem = first.costItem;
        s.startsPiece = segments.isEmpty() || first.link != reached;
        reached = second.link;
        segments << s;
    }
    return segments;
}

QString buildCablePathJunctions(const VirtualTable& lines, const VirtualTable& components,
                                const QString& id, VirtualTable& junctions, int plan) {
    // The grid over the junctions follows the rebuilt rows once, not every appended row.
    const ViewSignalsHeld held({&junctions});
    junctions.emptyTable();
    const QVector<CablePathSegment> segments = cablePathSegments(lines, id, plan);
    ComponentDescriptions descriptions(components);
    int order = 1;
    for (const CablePathSegment& s : segments) {
        // A path that a deletion broke goes on at the next piece's first component, with no run
        // between: the window shows the pieces as they lie.
        if (s.startsPiece)
            appendJunction(junctions, order, id, descriptions.of(s.from), s.from, s.fromAllowance);
        appendJunction(junctions, order, id, QStringLiteral("Cable Run"), lineEndName(s.firstTag),
                       s.run);
        appendJunction(junctions, order, id, descriptions.of(s.to), s.to, s.toAllowance);
    }
    junctions.first();
    return segments.isEmpty() ? QString() : segments.first().costItem;
}

double junctionsTotal(const VirtualTable& junctions) {
    const TableField length(junctions, "CableLength");
    double sum = 0;
    for (int r = 0, n = junctions.recordCount(); r < n; ++r)
        sum += length.floatAt(junctions, r);
    return sum;
}

int saveCablePathDetails(const VirtualTable& junctions, VirtualTable& lines,
                         VirtualTable& components, const CablePathPen& pen,
                         const QString& costItem) {
    struct Junction {
        int order;
        QString name;
        double length;
        QString path;
    };
    QVector<Junction> rows;
    const TableField fOrder(junctions, "ItemOrder");
    const TableField fName(junctions, "ComponentName");
    const TableField fLength(junctions, "CableLength");
    const TableField fPath(junctions, "CablePathID");
    for (int r = 0, n = junctions.recordCount(); r < n; ++r)
        if (!fPath.textAt(junctions, r).isEmpty())
            rows.append({fOrder.intAt(junctions, r), fName.textAt(junctions, r),
                         fLength.floatAt(junctions, r), fPath.textAt(junctions, r)});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Junction& a, const Junction& b) { return a.order < b.order; });

    const TablePassScope linesPass(lines);
    const TablePassScope componentsPass(components);
    // The posts below change the ends of the rows' paths, on which the other paths' cost items do
    // not depend: for rows of one path those are read once.
    const bool onePath = std::all_of(
        rows.cbegin(), rows.cend(), [&](const Junction& j) { return j.path == rows.first().path; });
    std::optional<PathCostItems> others;
    const QVariant width = pen.width;
    const QVariant colour = int(pen.colour);
    const QVariant style = pen.style;
    int posted = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const Junction& j = rows[i];
        if (isComponentJunction(j.name)) {
            // A component that another path also passes keeps that path's cost item when this
            // path gives it none.
            if (costItem.isEmpty() && (!others || !onePath))
                others.emplace(lines);
            const QString item = costItem.isEmpty() ? others->firstItem(j.name, &j.path) : costItem;
            if (components.locate("Name", j.name))
                posted += postChanges(components, {{"CableSubComponentID", item}});
            // The allowance is kept on the end at the component: the second end of the segment
            // that reached it, or, where a path (or a piece of a broken one) starts, the first
            // end of the segment that leaves it.
            const bool reached = i > 0 && !isComponentJunction(rows[i - 1].name);
            if (reached) {
                if (!lines.locate("Name", rows[i - 1].name) ||
                    !lines.locate("Name", lineEndName(lines.asInteger("OtherEndTag"))))
                    continue;
            } else if (i + 1 >= rows.size() || isComponentJunction(rows[i + 1].name) ||
                       !lines.locate("Name", rows[i + 1].name)) {
                continue;
            }
            posted += postChanges(lines, {{"CableSubComponentID", costItem},
                                          {"CableLengthComponent", j.length},
                                          {"LineWidth", width},
                                          {"LineColour", colour},
                                          {"LineStyle", style}});
            // An end of some other path that lost its cost item changes what that path gives.
            if (others && lines.asString("CablePathID") != j.path)
                others.reset();
        } else {
            if (!lines.locate("Name", j.name))
                continue;
            posted += postChanges(lines, {{"CableLengthRun", j.length},
                                          {"LineWidth", width},
                                          {"LineColour", colour},
                                          {"LineStyle", style}});
        }
    }
    return posted;
}

int settleCostItemsOf(const VirtualTable& lines, VirtualTable& components,
                      const QStringList& names) {
    // Settling changes only the components' rows: the paths are read once for all of them.
    std::optional<PathCostItems> paths;
    const TableField name(components, "Name");
    const TableField held(components, "CableSubComponentID");
    int posted = 0;
    for (const QString& component : names) {
        const int at = [&] {
            for (int r = 0, n = components.recordCount(); r < n; ++r)
                if (name.textAt(components, r) == component)
                    return r;
            return -1;
        }();
        if (at < 0)
            continue;
        if (!paths)
            paths.emplace(lines);
        const QString item = held.textAt(components, at);
        // The item is kept while a path passing the component still gives it.
        if (!item.isEmpty() && paths->passedWith(component, item))
            continue;
        const QString given = paths->firstItem(component);
        if (given == item)
            continue;
        const TablePassScope pass(components);
        components.gotoBookmark(components.bookmarkAt(at));
        components.edit();
        components.setValue("CableSubComponentID", given);
        components.post();
        ++posted;
    }
    return posted;
}

bool settleCostItemOf(const VirtualTable& lines, VirtualTable& components,
                      const QString& component) {
    return settleCostItemsOf(lines, components, {component}) > 0;
}

QStringList componentsOfEnds(const VirtualTable& lines, const QVector<int>& tags) {
    const TableField tag(lines, "LineTag");
    const TableField link(lines, "ComponentLink");
    const QSet<int> wanted(tags.begin(), tags.end());
    QStringList names;
    for (int r = 0, n = lines.recordCount(); r < n; ++r) {
        const QString name = link.textAt(lines, r);
        if (wanted.contains(tag.intAt(lines, r)) && !name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

bool cablePathIdUsed(const VirtualTable& lines, const QString& id) {
    const TableField path(lines, "CablePathID");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (path.textAt(lines, r) == id)
            return true;
    return false;
}

int renameCablePath(VirtualTable& lines, const QString& from, const QString& to) {
    if (from == to)
        return 0;
    const TableField path(lines, "CablePathID");
    QVector<Bookmark> ends;
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (path.textAt(lines, r) == from)
            ends << lines.bookmarkAt(r);
    const TablePassScope pass(lines);
    for (Bookmark b : ends) {
        lines.gotoBookmark(b);
        lines.edit();
        lines.setValue("CablePathID", to);
        lines.post();
    }
    return int(ends.size());
}

int deleteCablePath(VirtualTable& lines, VirtualTable& components, VirtualTable& work,
                    PlanView* page, const QString& id) {
    if (work.fieldIndex("LineTag") < 0) {
        work.close();
        work.addField("LineTag", FieldType::Integer);
        work.addField("Confirm", FieldType::String, 1);
        work.open();
        work.setIndexFieldNames("LineTag");
    }
    work.emptyTable();
    const TableField path(lines, "CablePathID");
    const TableField tag(lines, "LineTag");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (path.textAt(lines, r) == id) {
            work.append();
            work.setValue("LineTag", tag.intAt(lines, r));
            work.setValue("Confirm", QStringLiteral("Y"));
            work.post();
        }
    QVector<int> tags;
    for (work.first(); !work.eof(); work.next())
        if (work.asString("Confirm") == QLatin1String("Y"))
            tags << work.asInteger("LineTag");
    // Deleting this path's ends leaves the other paths' cost items as they are: read once.
    std::optional<PathCostItems> others;
    int deleted = 0;
    for (int t : tags) {
        if (!page || !lines.locate("LineTag", t))
            continue;
        // Only the ends on the plan shown go; the same identifier on another plan stays.
        const QString name = lineEndName(t);
        if (lines.asInteger("TabLocationTag") != page->planNumber())
            continue;
        if (page->hasItem(name))
            page->freeItem(name);
        const QString carried = lines.asString("CableSubComponentID");
        const QString link = lines.asString("ComponentLink");
        if (!carried.isEmpty() && !link.isEmpty()) {
            if (!others)
                others.emplace(lines);
            const QString kept = others->firstItem(link, &id);
            if (components.locate("Name", link))
                postChanges(components, {{"CableSubComponentID", kept}});
        }
        lines.deleteRecord();
        ++deleted;
    }
    work.emptyTable();
    return deleted;
}

int widerLine(int width) {
    return width < 10 ? width + 1 : width;
}

int narrowerLine(int width) {
    return width - 1 > 0 ? width - 1 : width;
}

bool needsCablePathName(const QString& id, bool planHasPaths) {
    return planHasPaths && (id == QLatin1String(NewCablePathID) || id.isEmpty());
}
