/*
 * Works out what splitting a plan involves, reading the tables and changing none of them. One part
 * lists what can be chosen on a plan, the other turns a choice into sets of component names and
 * line tags for the caller to act on. Both read the line rows through endsOf, which words each
 * free end with freeLineDescription, so a text picked from the list matches the same text when the
 * moves are worked out. Components are settled before ordinary lines, since lineFate needs to know
 * which of them go.
 */
#include "placement/plan_replication.h"

#include "common/shared_numbers.h"
#include "placement/placement_rules.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <algorithm>
#include <map>

// The offered list and the chosen set are matched by this text as a whole, so a change of wording
// or blanks must reach both. Width 2, style 0 and kind 4 give "Width=2  Solid  DogLeg"; a style
// other than 0 reads as Dashed.
QString freeLineDescription(int width, int style, int kind) {
    static const char* const names[] = {"Corner", "Corner",    "Diagonal", "DogLeg",
                                        "DogLeg", "Rectangle", "Text",     "Curve"};
    // A kind outside 0 to 7 gets an empty name, so the text then ends in the two blanks after the
    // style.
    const QString name = kind >= 0 && kind < 8 ? QString::fromLatin1(names[kind]) : QString();
    return "Width=" + QString::number(width) + "  " + (style == 0 ? "Solid" : "Dashed") + "  " +
           name;
}

LineFate lineFate(LineEndHold first, LineEndHold second, bool freeLineChosen) {
    if (first == LineEndHold::Free && second == LineEndHold::Free)
        return freeLineChosen ? LineFate::Goes : LineFate::Stays;
    // A free end takes over the hold of the other one, so Free with Goes compares Goes with Goes
    // and the line goes, while Goes with Stays differs and is split.
    const LineEndHold held = first == LineEndHold::Free ? second : first;
    const LineEndHold other = second == LineEndHold::Free ? first : second;
    if (held != other)
        return LineFate::Split;
    return held == LineEndHold::Goes ? LineFate::Goes : LineFate::Stays;
}

namespace {

// One line end as the rules read it.
struct End {
    int tag = 0;
    int otherTag = 0;
    int kind = 0;
    QString link;
    QString description; // of a free end
};

// The ends of plan by LineTag.
std::map<int, End> endsOf(const VirtualTable& lines, int plan) {
    const TableField planField(lines, "TabLocationTag");
    const TableField tagField(lines, "LineTag");
    const TableField otherField(lines, "OtherEndTag");
    const TableField kindField(lines, "LinePath");
    const TableField linkField(lines, "ComponentLink");
    const TableField widthField(lines, "LineWidth");
    const TableField styleField(lines, "LineStyle");
    std::map<int, End> ends;
    for (int r = 0, n = lines.recordCount(); r < n; ++r) {
        if (planField.intAt(lines, r) != plan)
            continue;
        End e;
        e.tag = tagField.intAt(lines, r);
        e.otherTag = otherField.intAt(lines, r);
        e.kind = kindField.intAt(lines, r);
        e.link = linkField.textAt(lines, r);
        if (e.link.isEmpty())
            e.description =
                freeLineDescription(widthField.intAt(lines, r), styleField.intAt(lines, r), e.kind);
        // emplace keeps the entry already there, so the first row with a tag counts and later rows
        // with the same tag are ignored.
        ends.emplace(e.tag, e);
    }
    return ends;
}

// Placed component names of plan with their types.
QHash<QString, int> componentsOf(const VirtualTable& placed, int plan) {
    const TableField planField(placed, "TabLocationTag");
    const TableField nameField(placed, "Name");
    const TableField typeField(placed, "ComponentTypeID");
    QHash<QString, int> types;
    for (int r = 0, n = placed.recordCount(); r < n; ++r)
        if (planField.intAt(placed, r) == plan)
            types.insert(nameField.textAt(placed, r), typeField.intAt(placed, r));
    return types;
}

} // namespace

QVector<ReplicationEntry> replicationEntries(const VirtualTable& placed,
                                             const VirtualTable& components,
                                             const VirtualTable& lines, int plan) {
    // The catalogue's first row of each type, as a locate finds it.
    const TableField typeField(components, "ComponentTypeID");
    const TableField tabField(components, "TabName");
    const TableField descriptionField(components, "ComponentDescription");
    // Filled from the last row up: insert replaces, so the lowest row of a type is what remains.
    QHash<int, int> typeRow;
    for (int r = components.recordCount() - 1; r >= 0; --r)
        typeRow.insert(typeField.intAt(components, r), r);

    QVector<ReplicationEntry> entries;
    QSet<QPair<QString, QString>> listed;
    const TableField planField(placed, "TabLocationTag");
    const TableField placedType(placed, "ComponentTypeID");
    for (int r = 0, n = placed.recordCount(); r < n; ++r) {
        if (planField.intAt(placed, r) != plan)
            continue;
        const int type = placedType.intAt(placed, r);
        const auto row = typeRow.constFind(type);
        if (type == MeasurementMarkerTypeId || row == typeRow.constEnd())
            continue;
        const ReplicationEntry e{tabField.textAt(components, *row),
                                 descriptionField.textAt(components, *row), type};
        if (!listed.contains({e.category, e.description})) {
            listed.insert({e.category, e.description});
            entries.append(e);
        }
    }
    // A free end is listed even when its line's other end is on a component. Two free ends with
    // the same text give one entry.
    for (const auto& [tag, end] : endsOf(lines, plan)) {
        const QString category = QString::fromLatin1(LinesByTypeCategory);
        if (end.link.isEmpty() && !listed.contains({category, end.description})) {
            listed.insert({category, end.description});
            entries.append({category, end.description, 0});
        }
    }
    std::stable_sort(
        entries.begin(), entries.end(), [](const ReplicationEntry& a, const ReplicationEntry& b) {
            return std::pair(a.category, a.description) < std::pair(b.category, b.description);
        });
    return entries;
}

ReplicationMoves replicationMoves(const VirtualTable& placed, const VirtualTable& lines, int plan,
                                  const QSet<int>& types, const QSet<QString>& freeLines) {
    ReplicationMoves moves;
    const QHash<QString, int> onPlan = componentsOf(placed, plan);
    for (auto it = onPlan.constBegin(); it != onPlan.constEnd(); ++it)
        if (types.contains(*it) && *it != MeasurementMarkerTypeId)
            moves.components.insert(it.key());

    const std::map<int, End> ends = endsOf(lines, plan);
    // Labels first: a label and its leader go with the component the leader starts at.
    for (const auto& [tag, first] : ends) {
        const auto second = ends.find(first.otherTag);
        // A line is handled once, from the end with the lower tag: for ends 7 and 8, tag 8 is
        // skipped. A line whose other end has no row on this plan is left out of the moves.
        if (first.kind != LabelLineKind || tag > first.otherTag || second == ends.end())
            continue;
        if (moves.components.contains(first.link)) {
            moves.lineEnds.insert(tag);
            moves.lineEnds.insert(first.otherTag);
            // The label joins the moving components here, before the second loop, so ordinary
            // lines attached to it are judged as going too.
            if (!second->second.link.isEmpty())
                moves.components.insert(second->second.link);
        }
    }
    for (const auto& [tag, first] : ends) {
        const auto found = ends.find(first.otherTag);
        if (first.kind == LabelLineKind || tag > first.otherTag || found == ends.end())
            continue;
        const End& second = found->second;
        // An end on no component of this plan is held by nothing here.
        const auto hold = [&](const End& e) {
            if (!onPlan.contains(e.link))
                return LineEndHold::Free;
            return moves.components.contains(e.link) ? LineEndHold::Goes : LineEndHold::Stays;
        };
        // The choice is read from the first end alone, and a first end with a link never counts as
        // chosen: a line whose first end names a component absent from this plan stays when its
        // second end is free.
        const LineFate fate =
            lineFate(hold(first), hold(second),
                     first.link.isEmpty() && freeLines.contains(first.description));
        if (fate == LineFate::Split) {
            moves.deletedEnds.insert(tag);
            moves.deletedEnds.insert(second.tag);
        } else if (fate == LineFate::Goes) {
            moves.lineEnds.insert(tag);
            moves.lineEnds.insert(second.tag);
        }
    }
    return moves;
}
