// The links of an exported PDF: each component's catalogue address on its description in the
// component lists, the company's website, and the addresses under the project notes. Only web
// addresses become links, so nothing in a suite or project file can make the document run a
// command or open a local file.
#pragma once

#include "model/project_data.h"

#include <QHash>
#include <QString>

class ReportView;
class VirtualTable;

// The address a link gets for a stored text: http(s) addresses as they stand, a bare host name
// ("www.example.com/x") with http:// before it, anything else none.
QString exportLinkAddress(const QString& text);

// The catalogue addresses by component type, read once for an export.
QHash<int, QString> componentLinkAddresses(const VirtualTable& vtComponents);

// Sets or clears the link of the view about to print from the current rows of the component
// lists (vtSumByTypeAndPrice, vtListByTypeAndComment), the report parameters and the export's
// notes links (any may be absent); componentAddresses are componentLinkAddresses. Views without
// links are left alone.
void applyExportLink(ReportView& view, const ProjectData& data,
                     const VirtualTable* projectNotesURLs,
                     const QHash<int, QString>& componentAddresses);
