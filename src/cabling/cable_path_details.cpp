#include "cabling/cable_path_details.h"

#include "plan/plan_view.h"
#include "platform/table/table_pass_scope.h"
#include "platform/table/virtual_table.h"

#include <QVector>
#include <algorithm>

namespace {

constexpr int CablePathLine = 10;

QString lineEndName(int tag) {
    return QStringLiteral("LineEnd") + QString::number(tag);
}

// One end of a cable path as the window's rules read it.
struct PathEnd {
    int tag = 0;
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
    const int kind = lines.fieldIndex("LinePath");
    const int tag = lines.fieldIndex("LineTag");
    const int plan = lines.fieldIndex("TabLocationTag");
    const int path = lines.fieldIndex("CablePathID");
    const int link = lines.fieldIndex("ComponentLink");
    const int comp = lines.fieldIndex("CableLengthComponent");
    const int run = lines.fieldIndex("CableLengthRun");
    const int width = lines.fieldIndex("LineWidth");
    const int colour = lines.fieldIndex("LineColour");
    const int style = lines.fieldIndex("LineStyle");
    const int item = lines.fieldIndex("CableSubComponentID");
    for (int r = 0, n = lines.recordCount(); r < n; ++r) {
        if (lines.valueAt(r, kind).toInt() != CablePathLine)
            continue;
        PathEnd e;
        e.tag = lines.valueAt(r, tag).toInt();
        e.plan = lines.valueAt(r, plan).toInt();
        e.path = lines.textAt(r, path);
        if (!keep(e))
            continue;
        e.link = lines.textAt(r, link);
        e.allowance = lines.valueAt(r, comp).toDouble();
        e.run = lines.valueAt(r, run).toDouble();
        e.width = lines.valueAt(r, width).toInt();
        e.colour = lines.valueAt(r, colour).toInt();
        e.style = lines.valueAt(r, style).toInt();
        e.costItem = lines.textAt(r, item);
        ends << e;
    }
    std::stable_sort(ends.begin(), ends.end(),
                     [](const PathEnd& a, const PathEnd& b) { return a.tag < b.tag; });
    return ends;
}

QString descriptionOf(const VirtualTable& components, const QString& name) {
    const int n = components.fieldIndex("Name");
    const int desc = components.fieldIndex("ComponentDescription");
    if (n < 0 || desc < 0)
        return QString();
    for (int r = 0, count = components.recordCount(); r < count; ++r)
        if (components.textAt(r, n) == name)
            return components.textAt(r, desc);
    return QString();
}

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
    paths.Tag = 1;
    paths.emptyTable();
    const QVector<PathEnd> ends =
        pathEnds(lines, [plan](const PathEnd& e) { return e.plan == plan; });
    for (const PathEnd& e : ends) {
        if (paths.locate("CablePathID", e.path)) {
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

QString buildCablePathJunctions(const VirtualTable& lines, const VirtualTable& components,
                                const QString& id, VirtualTable& junctions) {
    junctions.emptyTable();
    const QVector<PathEnd> ends = pathEnds(lines, [&id](const PathEnd& e) { return e.path == id; });
    QString costItem;
    int order = 1;
    for (int i = 0; i + 1 < ends.size(); i += 2) {
        const PathEnd& first = ends[i];
        const PathEnd& second = ends[i + 1];
        if (i == 0) {
            appendJunction(junctions, order, id, descriptionOf(components, first.link), first.link,
                           first.allowance);
            costItem = first.costItem;
        }
        appendJunction(junctions, order, id, QStringLiteral("Cable Run"), lineEndName(first.tag),
                       first.run);
        appendJunction(junctions, order, id, descriptionOf(components, second.link), second.link,
                       second.allowance);
    }
    junctions.first();
    return costItem;
}

double junctionsTotal(const VirtualTable& junctions) {
    const int length = junctions.fieldIndex("CableLength");
    double sum = 0;
    for (int r = 0, n = junctions.recordCount(); r < n; ++r)
        sum += junctions.valueAt(r, length).toDouble();
    return sum;
}

int saveCablePathDetails(const VirtualTable& junctions, VirtualTable& lines,
                         VirtualTable& components, const CablePathPen& pen,
                         const QString& costItem) {
    struct Junction {
        int order;
        QString name;
        double length;
    };
    QVector<Junction> rows;
    const int fOrder = junctions.fieldIndex("ItemOrder");
    const int fName = junctions.fieldIndex("ComponentName");
    const int fLength = junctions.fieldIndex("CableLength");
    const int fPath = junctions.fieldIndex("CablePathID");
    for (int r = 0, n = junctions.recordCount(); r < n; ++r)
        if (!junctions.textAt(r, fPath).isEmpty())
            rows.append({junctions.valueAt(r, fOrder).toInt(), junctions.textAt(r, fName),
                         junctions.valueAt(r, fLength).toDouble()});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Junction& a, const Junction& b) { return a.order < b.order; });

    const TablePassScope linesPass(lines);
    const TablePassScope componentsPass(components);
    const QVariant width = pen.width;
    const QVariant colour = int(pen.colour);
    const QVariant style = pen.style;
    int posted = 0;
    QString segment; // the first end of the segment last met
    for (int i = 0; i < rows.size(); ++i) {
        const Junction& j = rows[i];
        if (isComponentJunction(j.name)) {
            if (components.locate("Name", j.name))
                posted += postChanges(components, {{"CableSubComponentID", costItem}});
            if (j.order == 1)
                segment = i + 1 < rows.size() ? rows[i + 1].name : QString();
            if (segment.isEmpty() || !lines.locate("Name", segment))
                continue;
            // The allowance of a component after the first is kept on the segment's second end.
            if (j.order > 1 && !lines.locate("Name", lineEndName(lines.asInteger("OtherEndTag"))))
                continue;
            posted += postChanges(lines, {{"CableSubComponentID", costItem},
                                          {"CableLengthComponent", j.length},
                                          {"LineWidth", width},
                                          {"LineColour", colour},
                                          {"LineStyle", style}});
        } else {
            if (!lines.locate("Name", j.name))
                continue;
            posted += postChanges(lines, {{"CableLengthRun", j.length},
                                          {"LineWidth", width},
                                          {"LineColour", colour},
                                          {"LineStyle", style}});
            segment = j.name;
        }
    }
    return posted;
}

bool cablePathIdUsed(const VirtualTable& lines, const QString& id) {
    const int path = lines.fieldIndex("CablePathID");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (lines.textAt(r, path) == id)
            return true;
    return false;
}

int renameCablePath(VirtualTable& lines, const QString& from, const QString& to) {
    if (from == to)
        return 0;
    const int path = lines.fieldIndex("CablePathID");
    QVector<Bookmark> ends;
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (lines.textAt(r, path) == from)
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
    const int path = lines.fieldIndex("CablePathID");
    const int tag = lines.fieldIndex("LineTag");
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        if (lines.textAt(r, path) == id) {
            work.append();
            work.setValue("LineTag", lines.valueAt(r, tag).toInt());
            work.setValue("Confirm", QStringLiteral("Y"));
            work.post();
        }
    QVector<int> tags;
    for (work.first(); !work.eof(); work.next())
        if (work.asString("Confirm") == QLatin1String("Y"))
            tags << work.asInteger("LineTag");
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
        if (!carried.isEmpty() && !link.isEmpty() && components.locate("Name", link))
            postChanges(components, {{"CableSubComponentID", QString()}});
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
