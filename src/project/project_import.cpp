/*
 * Works out what an import takes from a staged source project and returns it as plain values, so a
 * caller can still refuse before touching an open table. Choices and import share one path: a
 * plan's line ends are filtered by number and caption, paired into lines, and each line is judged
 * by its kind key or by the components it hangs on. Components are numbered before line ends,
 * because the ends are relinked through the old-to-new map. Pairing returns indexes into the list
 * it was given, so they hold for that list alone.
 */
#include "project/project_import.h"

#include "common/number_text.h"
#include "common/shared_numbers.h"
#include "placement/plan_replication.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"
#include "project/project_records.h"

#include <algorithm>

QString importLineKindKey(int width, int style, int kind) {
    static const char* const named[] = {"Curve", "Image", "Memo", "Path", "Label", "Measurement"};
    // The straight kinds put width and style into the key, so solid lines of width 1 and width 2
    // are two choices, while a curve of whatever width is one.
    if (kind >= 0 && kind <= 6)
        return "Width=" + QString::number(width) + "  " + (style == 0 ? "Solid" : "Dashed") + "  ";
    // The array starts at kind 7, so kind 9 reads named[2], "Memo"; widening the range needs
    // another entry at the end.
    if (kind >= 7 && kind <= 12)
        return QString::fromLatin1(named[kind - 7]);
    return QString();
}

QString importPlanKey(const PlanRow& plan) {
    return QString::number(plan.TabSheetNumber) + "-" + plan.TabSheetCaption;
}

int importPlanIndex(const StagedProject& source, const QString& key) {
    // The search goes from the front, so of two plans with the same number and caption the earlier
    // one is found.
    for (int i = 0; i < source.plans.size(); ++i)
        if (importPlanKey(source.plans[i]) == key)
            return i;
    return -1;
}

ImportSuite::ImportSuite(const VirtualTable* components) {
    if (!components)
        return;
    const VirtualTable& c = *components;
    const TableField typeField(c, "ComponentTypeID"), tabField(c, "TabName"),
        descriptionField(c, "ComponentDescription");
    // Without a type number no row could be keyed, so the suite stays empty and holds() answers
    // false.
    if (!typeField.exists())
        return;
    for (int r = 0, n = c.recordCount(); r < n; ++r) {
        const int type = typeField.intAt(c, r);
        if (!types_.contains(type))
            types_.insert(type, {tabField.textAt(c, r), descriptionField.textAt(c, r)});
    }
}

namespace {

// The reader gives a component the caption of its plan; a line end keeps the caption stored
// with it, which must match the plan's as well.
bool onPlan(int tab, const QString& caption, const PlanRow& plan) {
    return tab == plan.TabSheetNumber && caption == plan.TabSheetCaption;
}

QVector<LineEndRow> lineEndsOf(const StagedProject& source, const PlanRow& plan) {
    QVector<LineEndRow> ends;
    for (const LineEndRow& l : source.lineEnds)
        if (onPlan(l.TabLocationTag, l.TabDescription, plan))
            ends.append(l);
    return ends;
}

QString keyOf(const LineEndRow& end) {
    return importLineKindKey(end.LineWidth, end.LineStyle, end.LinePath);
}

const LineEndRow& firstEnd(const QVector<LineEndRow>& ends, const ImportLine& line) {
    // A line has at least one end, so one of the two indexes is valid; first is -1 when the
    // lower-numbered end is absent, and then second is used.
    return ends[line.first >= 0 ? line.first : line.second];
}

bool onNoComponent(const QVector<LineEndRow>& ends, const ImportLine& line) {
    // An absent end (-1) does not count as being on a component, so a half line with a free end
    // still qualifies.
    for (const int i : {line.first, line.second})
        if (i >= 0 && !ends[i].ComponentLink.isEmpty())
            return false;
    return true;
}

} // namespace

QVector<ImportChoice> importChoices(const StagedProject& source, int planIndex,
                                    const ImportSuite& suite) {
    QVector<ImportChoice> choices;
    if (planIndex < 0 || planIndex >= source.plans.size())
        return choices;
    const PlanRow& plan = source.plans[planIndex];
    QSet<QPair<QString, QString>> listed;
    // The first component met with a Category and Description pair supplies the ComponentTypeID of
    // the choice; later ones with that pair are dropped.
    const auto add = [&](const ImportChoice& c) {
        if (listed.contains({c.Category, c.Description}))
            return;
        listed.insert({c.Category, c.Description});
        choices.append(c);
    };
    for (const PlacedComponentRow& c : source.components) {
        if (onPlan(c.TabLocationTag, c.TabDescription, plan) && suite.holds(c.ComponentTypeID))
            add({suite.tabName(c.ComponentTypeID), c.ComponentDescription, c.ComponentTypeID, {}});
    }
    const QVector<LineEndRow> ends = lineEndsOf(source, plan);
    for (const ImportLine& line : importLines(ends)) {
        const QString key = keyOf(firstEnd(ends, line));
        // ComponentTypeID 0 marks a line kind, and a line whose kind gives an empty key is not
        // offered.
        if (onNoComponent(ends, line) && !key.isEmpty())
            add({QString::fromLatin1(ImportLineKindCategory), key, 0, key});
    }
    std::stable_sort(
        choices.begin(), choices.end(), [](const ImportChoice& a, const ImportChoice& b) {
            return std::pair(a.Category, a.Description) < std::pair(b.Category, b.Description);
        });
    return choices;
}

// One pass, with lines in the order their first end appears. Ends numbered 4/5, 9/8 and 5/4
// (LineTag/OtherEndTag) give two lines: index 0 opens pair 4 as first, index 1 opens pair 8 as
// second because 9 is the higher number, and index 2 fills second of pair 4. The result is {0, 2}
// and {-1, 1}.
QVector<ImportLine> importLines(const QVector<LineEndRow>& ends) {
    QVector<ImportLine> lines;
    // The line still missing an end, by the lower number of its pair.
    QHash<int, int> waiting;
    for (int i = 0; i < ends.size(); ++i) {
        const LineEndRow& e = ends[i];
        const bool lower = e.LineTag <= e.OtherEndTag;
        const int pair = std::min(e.LineTag, e.OtherEndTag);
        const auto found = waiting.constFind(pair);
        if (found != waiting.constEnd()) {
            ImportLine& line = lines[*found];
            int& slot = lower ? line.first : line.second;
            // When the slot is already taken, the end repeats a number: it opens a line of its own
            // below, and that newer line replaces the older one as the one waiting.
            if (slot < 0) {
                slot = i;
                // A completed pair stops waiting, so a third end with the same numbers starts a
                // new line rather than overwriting an index.
                waiting.remove(pair);
                continue;
            }
        }
        ImportLine line;
        (lower ? line.first : line.second) = i;
        waiting.insert(pair, int(lines.size()));
        lines.append(line);
    }
    return lines;
}

QVector<bool> importedLineEnds(const QVector<LineEndRow>& ends,
                               const QSet<QString>& importedComponents,
                               const QSet<QString>& chosenLineKinds) {
    QVector<bool> taken(ends.size(), false);
    // An absent end counts as Free, like an end on no component, so a half line is decided by the
    // end that is there.
    const auto hold = [&](int i) {
        if (i < 0 || ends[i].ComponentLink.isEmpty())
            return LineEndHold::Free;
        return importedComponents.contains(ends[i].ComponentLink) ? LineEndHold::Goes
                                                                  : LineEndHold::Stays;
    };
    for (const ImportLine& line : importLines(ends)) {
        const QString key = keyOf(firstEnd(ends, line));
        const bool chosen = !key.isEmpty() && chosenLineKinds.contains(key);
        if (lineFate(hold(line.first), hold(line.second), chosen) != LineFate::Goes)
            continue;
        for (const int i : {line.first, line.second})
            if (i >= 0)
                taken[i] = true;
    }
    return taken;
}

// Lines are numbered in the order their first end is met. With the counter at 1000000, ends 12/13
// and 15/14 become 1000000/1000001 and 1000003/1000002, and the counter is left at 1000004, though
// the partner of 15 is not in the list.
void renumberLineEnds(QVector<LineEndRow>& ends, int& nextLineTag,
                      const QHash<int, int>& newComponentNumber) {
    const QVector<ImportLine> lines = importLines(ends);
    QVector<int> lineOf(ends.size(), -1);
    for (int l = 0; l < lines.size(); ++l)
        for (const int i : {lines[l].first, lines[l].second})
            if (i >= 0)
                lineOf[i] = l;
    // Each end belongs to exactly one line, so no entry of lineOf is still -1 here. In pairOf, 0
    // means not numbered yet, so the counter must not hand out 0.
    QVector<int> pairOf(lines.size(), 0);
    for (int i = 0; i < ends.size(); ++i) {
        const int l = lineOf[i];
        if (pairOf[l] == 0) {
            pairOf[l] = nextLineTag;
            nextLineTag += 2;
        }
        const bool higher = lines[l].second == i;
        LineEndRow& e = ends[i];
        e.LineTag = pairOf[l] + (higher ? 1 : 0);
        e.OtherEndTag = pairOf[l] + (higher ? 0 : 1);
        int source = 0;
        if (e.ComponentLink.startsWith(QLatin1String("Comp")) &&
            TryStrToInt(e.ComponentLink.mid(4), source)) {
            // A link whose number is not in the map is left as it stands.
            const auto found = newComponentNumber.constFind(source);
            if (found != newComponentNumber.constEnd())
                e.ComponentLink = "Comp" + QString::number(*found);
        }
    }
}

ImportedPlan importPlan(const StagedProject& source, int planIndex, const QSet<int>& chosenTypes,
                        const QSet<QString>& chosenLineKinds, const ImportCounters& counters,
                        const ImportSuite& suite) {
    ImportedPlan out;
    out.next = counters;
    if (planIndex < 0 || planIndex >= source.plans.size())
        return out;
    const PlanRow& from = source.plans[planIndex];
    out.plan = from;
    out.plan.TabSheetNumber = out.next.plan++;
    // Its place among the tabs, as a new plan gets it.
    out.plan.PageNumber = out.plan.TabSheetNumber;
    out.plan.RefreshImage = false;
    const int number = out.plan.TabSheetNumber;
    const QString& caption = out.plan.TabSheetCaption;

    QSet<QString> imported;
    QHash<int, int> newNumber;
    for (const PlacedComponentRow& c : source.components) {
        // Compared with the source plan, not out.plan, which already carries its new number.
        if (!onPlan(c.TabLocationTag, c.TabDescription, from))
            continue;
        const int type = c.ComponentTypeID;
        const bool known = suite.holds(type);
        if (type != ComponentLabelTypeId && !(known && chosenTypes.contains(type)))
            continue;
        PlacedComponentRow n = c;
        n.TabLocationTag = number;
        n.TabDescription = caption;
        n.ComponentTag = out.next.component++;
        if (known)
            n.ComponentDescription = suite.description(type);
        n.CounterComponentCount = 0;
        n.Relocate = false;
        out.components.append(n);
        out.componentNumbers.append({c.ComponentTag, n.ComponentTag});
        // The name is taken from the source row, not the renumbered copy, since the source's line
        // ends still link to the old names.
        imported.insert(c.controlName());
        // If a component number occurs twice in the source, line ends are relinked to the first
        // copy.
        if (!newNumber.contains(c.ComponentTag))
            newNumber.insert(c.ComponentTag, n.ComponentTag);
    }

    const QVector<LineEndRow> ends = lineEndsOf(source, from);
    const QVector<bool> taken = importedLineEnds(ends, imported, chosenLineKinds);
    // Two passes over the same flags: free ends first, then those on components. A line with one
    // end of each sort is split in the list, but renumbering pairs by number, not by position.
    for (const bool attached : {false, true})
        for (int i = 0; i < ends.size(); ++i)
            if (taken[i] && ends[i].ComponentLink.isEmpty() != attached)
                out.lineEnds.append(ends[i]);
    // Runs on the ends that were kept, so lines left behind use up no numbers.
    renumberLineEnds(out.lineEnds, out.next.lineEnd, newNumber);
    for (LineEndRow& e : out.lineEnds) {
        e.TabLocationTag = number;
        e.TabDescription = caption;
        e.Relocate = false;
    }
    return out;
}

void fillComponentNumberXRef(VirtualTable& xref, const ImportedPlan& imported) {
    for (qsizetype i = 0; i < imported.componentNumbers.size(); ++i) {
        const auto& [source, created] = imported.componentNumbers.at(i);
        xref.append();
        xref.setValue("SourceNumber", source);
        xref.setValue("NewImportNumber", created);
        // Relies on components and componentNumbers having been appended together, so that one
        // index serves both.
        xref.setValue("ComponentTypeID", imported.components.at(i).ComponentTypeID);
        xref.post();
    }
}

QStringList mergeClientDetails(const QStringList& current,
                               const QVector<QPair<QString, QString>>& records, bool overwrite) {
    QStringList merged = current;
    while (merged.size() < ClientDetailKeyCount)
        merged.append(QString());
    for (const auto& [key, value] : records) {
        for (int i = 0; i < ClientDetailKeyCount; ++i) {
            if (key != QLatin1String(ClientDetailKeys[i]))
                continue;
            // Without overwrite, the first non-empty value of a repeated key stays; with it, the
            // last one wins. A record with an unknown key changes nothing.
            if (overwrite || merged[i].isEmpty())
                merged[i] = value;
            break;
        }
    }
    return merged;
}

QString memoWithLinesAdded(const QString& text, const QStringList& lines) {
    if (lines.isEmpty())
        return text;
    if (text.isEmpty())
        return lines.join(QLatin1Char('\n'));
    // A memo whose text ends with a line break holds no empty last line.
    const QString held = text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text;
    // One trailing break is dropped before the new one is added: "a\n" with line "b" gives "a\nb",
    // while "a\n\n" keeps its blank line and gives "a\n\nb".
    return held + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

QStringList unlinkedComponentLabels(const VirtualTable& placed, const VirtualTable& lines) {
    QSet<QString> named;
    const TableField linkField(lines, "ComponentLink");
    // The linked names are gathered first, so each label is checked by one lookup instead of a
    // scan of the lines.
    for (int r = 0, n = lines.recordCount(); r < n; ++r)
        named.insert(linkField.textAt(lines, r));
    QStringList labels;
    const TableField typeField(placed, "ComponentTypeID"), nameField(placed, "Name");
    for (int r = 0, n = placed.recordCount(); r < n; ++r) {
        const QString name = nameField.textAt(placed, r);
        if (typeField.intAt(placed, r) == ComponentLabelTypeId && !named.contains(name))
            labels.append(name);
    }
    return labels;
}

int newPlanNumber(const VirtualTable& planDetails, int counter) {
    const TableField field(planDetails, "TabSheetNumber");
    int highest = 0;
    for (int r = 0, n = planDetails.recordCount(); r < n; ++r)
        highest = std::max(highest, field.intAt(planDetails, r));
    // With the highest number at 5, a counter of 3 gives 6 and a counter of 9 gives 9; an empty
    // table gives the counter, or 1 if that is lower.
    return std::max(counter, highest + 1);
}
