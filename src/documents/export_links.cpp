/*
 * Decides which stored texts may become links and puts them on the memos about to print. Addresses
 * of component types are gathered once into a hash, and applyExportLink then picks the source row
 * by the view's name. It reads the tables at their current record, so it must run while the report
 * stands on the row being printed.
 */
#include "documents/export_links.h"

#include "platform/report/report_model.h"
#include "platform/system/system_services.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QRegularExpression>

namespace {

// Sets all three properties in both cases, because the same memo prints row after row: a row
// without an address must lose the blue underline of the one before.
void setLink(MemoView& memo, const QString& address) {
    memo.url = address;
    memo.font.underline = !address.isEmpty();
    memo.colour = address.isEmpty() ? QColor(Qt::black) : QColor(0, 0, 255);
}

} // namespace

QString exportLinkAddress(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    if (isWebAddress(t))
        return t;
    // A host name with a dot and nothing a scheme or a path on this computer could start with.
    static const QRegularExpression bareHost(
        QStringLiteral(R"(^[A-Za-z0-9][A-Za-z0-9-]*(\.[A-Za-z0-9-]+)+(:\d+)?([/?#]\S*)?$)"));
    if (bareHost.match(t).hasMatch() && isWebAddress(QStringLiteral("http://") + t))
        return QStringLiteral("http://") + t;
    return QString();
}

QHash<int, QString> componentLinkAddresses(const VirtualTable& vtComponents) {
    QHash<int, QString> out;
    const TableField type(vtComponents, QStringLiteral("ComponentTypeID"));
    const TableField url(vtComponents, QStringLiteral("URL"));
    // With either column absent the hash is empty, and the component descriptions then print
    // without links.
    if (!type.exists() || !url.exists())
        return out;
    for (int row = 0; row < vtComponents.recordCount(); ++row) {
        const int id = type.intAt(vtComponents, row);
        // An empty result is stored too, so a type whose first row has no usable address stays
        // unlinked even if a later row has one.
        if (!out.contains(id)) // the first row of a type, as a locate finds it
            out.insert(id, exportLinkAddress(url.textAt(vtComponents, row)));
    }
    return out;
}

void applyExportLink(ReportView& view, const ProjectData& data,
                     const VirtualTable* projectNotesURLs,
                     const QHash<int, QString>& componentAddresses) {
    if (view.kind() != ReportView::Kind::Memo)
        return;
    auto& memo = static_cast<MemoView&>(view);
    const QString name = view.name();
    const auto componentLink = [&](const VirtualTable* rows) {
        const bool onRow = rows && !rows->isEmpty();
        // A type missing from the hash yields an empty string, which clears the link just as an
        // empty table does.
        setLink(memo,
                onRow ? componentAddresses.value(rows->asInteger("ComponentTypeID")) : QString());
    };
    if (name == QLatin1String("frxComponentListComponentDescriptionWithPrice"))
        componentLink(data.vtSumByTypeAndPrice);
    else if (name == QLatin1String("frxComponentListComponentDescription"))
        componentLink(data.vtListByTypeAndComment);
    else if (name == QLatin1String("frxReportParametersWebsite")) {
        // The website keeps the page's own look; only the link follows the row.
        const VirtualTable* parameters = data.vtReportParamaters;
        const bool onRow = parameters && !parameters->isEmpty();
        memo.url = onRow ? exportLinkAddress(parameters->asString("Website")) : QString();
    } else if (name == QLatin1String("frxProjectNotesURLsDescription")) {
        const bool onRow = projectNotesURLs && !projectNotesURLs->isEmpty();
        setLink(memo, onRow ? exportLinkAddress(projectNotesURLs->asString("URL")) : QString());
    }
}
