/*
 * Picks line ends from the rows for a set of selected components, and removes rows together with
 * their pictures. The pickers share attachedEndsOf, which reads the line table once and groups
 * linked ends by member; they differ in how they treat the other end of a line. They change
 * nothing and return tags or names for the two deleting functions. Labels and tags have to be
 * gathered before the line rows go, since both are read from those rows.
 */
#include "placement/selection_deletion.h"

#include "placement/placement_rules.h"
#include "plan/plan_view.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QHash>
#include <QSet>

namespace {

// The plan number holds no slash, so the first one ends it and a name with slashes stays
// unambiguous: plan 3 and A/1 give 3/A/1.
QString keyText(int plan, const QString& name) {
    return QString::number(plan) + QLatin1Char('/') + name;
}

} // namespace

QVector<QVector<AttachedEnd>> attachedEndsOf(const VirtualTable& lines,
                                             const QVector<SelectionKey>& members) {
    // One slot per member, left empty for a member with no name or no ends, so the indexes match
    // those of members.
    QVector<QVector<AttachedEnd>> ends(members.size());
    QHash<QString, int> memberOf;
    for (int i = 0; i < members.size(); ++i)
        if (!members[i].name.isEmpty())
            memberOf.insert(keyText(members[i].plan, members[i].name), i);
    const TableField planField(lines, "TabLocationTag");
    const TableField linkField(lines, "ComponentLink");
    const TableField tagField(lines, "LineTag");
    const TableField otherField(lines, "OtherEndTag");
    const TableField kindField(lines, "LinePath");
    const int n = lines.recordCount();
    for (int r = 0; r < n; ++r) {
        const QString link = linkField.textAt(lines, r);
        if (link.isEmpty())
            continue;
        const auto found = memberOf.constFind(keyText(planField.intAt(lines, r), link));
        if (found == memberOf.constEnd())
            continue;
        ends[*found].append(
            {tagField.intAt(lines, r), otherField.intAt(lines, r), kindField.intAt(lines, r)});
    }
    return ends;
}

QVector<int> endsBetweenMembers(const VirtualTable& lines, const QVector<SelectionKey>& members) {
    const auto ends = attachedEndsOf(lines, members);
    QVector<int> listed;
    QSet<int> inList;
    for (const auto& member : ends)
        for (const AttachedEnd& e : member)
            if (e.kind != CablePathKind && !inList.contains(e.tag)) {
                listed.append(e.tag);
                inList.insert(e.tag);
            }
    // A tag is confirmed when a listed end names it as its other end. With ends 7 and 8 both on
    // members, each confirms the other; with 9 on a member and 10 not, nothing listed names 9, so
    // it drops out.
    QSet<int> confirmed;
    for (const auto& member : ends)
        for (const AttachedEnd& e : member)
            if (inList.contains(e.otherTag))
                confirmed.insert(e.otherTag);
    QVector<int> out;
    for (const int tag : listed)
        if (confirmed.contains(tag))
            out.append(tag);
    return out;
}

QVector<int> endsWithOneEndOnMembers(const VirtualTable& lines,
                                     const QVector<SelectionKey>& members) {
    QVector<int> listed;
    QHash<int, bool> confirm;
    for (const auto& member : attachedEndsOf(lines, members))
        for (const AttachedEnd& e : member) {
            if (e.kind == LabelLineKind)
                continue;
            // The first meeting lists both ends; a second one, from the other end, cancels both.
            // With 7 alone on a member, 7 and 8 stay true; when 8 is met as well it is already
            // known and both turn false.
            if (!confirm.contains(e.tag)) {
                for (const int tag : {e.tag, e.otherTag}) {
                    listed.append(tag);
                    confirm.insert(tag, true);
                }
            } else {
                // Both ends lie on members: the line moves with them.
                confirm[e.tag] = false;
                confirm[e.otherTag] = false;
            }
        }
    QVector<int> out;
    QSet<int> seen;
    for (const int tag : listed)
        if (confirm.value(tag) && !seen.contains(tag)) {
            out.append(tag);
            seen.insert(tag);
        }
    return out;
}

QVector<int> endsOfMembers(const VirtualTable& lines, const QVector<SelectionKey>& members) {
    QVector<int> out;
    QSet<int> seen;
    for (const auto& member : attachedEndsOf(lines, members))
        for (const AttachedEnd& e : member)
            for (const int tag : {e.tag, e.otherTag})
                if (!seen.contains(tag)) {
                    seen.insert(tag);
                    out.append(tag);
                }
    return out;
}

QStringList labelsOfMembers(const VirtualTable& lines, const QVector<SelectionKey>& members) {
    const TableField tagField(lines, "LineTag");
    const TableField linkField(lines, "ComponentLink");
    // Links by tag over the whole table, because an attached end carries the tag of its far end
    // and not that end's link.
    QHash<int, QString> linkOfTag;
    const int n = lines.recordCount();
    for (int r = 0; r < n; ++r)
        linkOfTag.insert(tagField.intAt(lines, r), linkField.textAt(lines, r));
    QStringList labels;
    for (const auto& member : attachedEndsOf(lines, members))
        for (const AttachedEnd& e : member)
            if (e.kind == LabelLineKind) {
                const auto far = linkOfTag.constFind(e.otherTag);
                if (far != linkOfTag.constEnd() && !far->isEmpty())
                    labels.append(*far);
                // The first leader settles the member, even when its far end gave no name.
                break;
            }
    return labels;
}

void deleteLineEnds(VirtualTable& lines, PlanView& view, const QVector<int>& tags) {
    for (const int tag : tags) {
        const QString name = "LineEnd" + QString::number(tag);
        if (view.hasItem(name))
            view.freeItem(name);
        // Looked for whether or not there was a picture; a tag with no row is passed over.
        if (lines.locate("LineTag", tag))
            lines.deleteRecord();
    }
}

int deletePlacedComponents(VirtualTable& placed, PlanView& view, int plan,
                           const QStringList& names) {
    int deleted = 0;
    for (const QString& name : names) {
        if (!placed.locate("TabLocationTag;Name", QVariantList{plan, name}))
            continue;
        // Reached once a row is found, so a name without a row keeps its picture and is not
        // counted.
        if (view.hasItem(name))
            view.freeItem(name);
        placed.deleteRecord();
        ++deleted;
    }
    return deleted;
}
