/*
 * Lists the symbol pictures in a folder, decides when one's file may be deleted, and sorts out
 * which web links may be opened. The reserved names sit in one string delimited by "~", which the
 * listing and the exact-name test search differently. The test of a link and the building of the
 * address to open are separate steps, and the second does not repeat the first.
 */
#include "catalogue/symbol_image_list.h"

#include "catalogue/catalogue_tables.h"
#include "common/paths.h"
#include "platform/table/table_field.h"

#include <QUrl>
#include <algorithm>

namespace {

// The reserved symbols, never listed; a plain substring test keeps names such as "Image" and
// "Checked" out as well.
const QString ReservedSymbolNames =
    QStringLiteral("~Default Component Image~CoC Checked~CoC Unchecked~");

} // namespace

bool isReservedSymbolName(const QString& name) {
    // The added "~" on both sides makes this a whole-name match, so "Image" is not reserved here.
    // A name holding "~" itself is refused first, or "CoC Checked~CoC Unchecked" would match
    // across two entries.
    return !name.isEmpty() && !name.contains('~') &&
           ReservedSymbolNames.contains("~" + name + "~", Qt::CaseInsensitive);
}

QStringList symbolImageNames(const QString& folder) {
    QStringList names;
    for (const QString& file : listFiles(folder, QStringLiteral("*.bmp"))) {
        const QString name = extractFileName(file);
        // "Pump.old.bmp" gives "Pump", which is listed only if "Pump.bmp" exists too, and then
        // once for both files.
        const QString base = name.left(name.indexOf('.'));
        if (ReservedSymbolNames.contains(base))
            continue;
        if (fileExists(folder + base + ".bmp") && !names.contains(base))
            names.append(base);
    }
    return names;
}

QString symbolImageEntry(const QString& glyphImageFile) {
    // A negative count would make left() return the whole name, so names under four characters are
    // held to 0 and give an empty entry.
    return glyphImageFile.left(std::max<qsizetype>(0, glyphImageFile.size() - 4));
}

QList<int> otherRowsWithSymbol(const VirtualTable& components, const QString& glyphImageFile,
                               Qt::CaseSensitivity cs) {
    QList<int> rows;
    const TableField field(components, "GlyphImageFile");
    const Bookmark current = components.bookmark();
    for (int row = 0; row < components.recordCount(); ++row)
        if (components.bookmarkAt(row) != current &&
            field.textAt(components, row).compare(glyphImageFile, cs) == 0)
            rows.append(row);
    return rows;
}

bool symbolFileFreeAfterDelete(const VirtualTable& components, const QString& glyphImageFile) {
    // Files are found without regard to case, so the default image goes by any spelling.
    if (glyphImageFile.isEmpty() ||
        glyphImageFile.compare(DefaultComponentImageFile, Qt::CaseInsensitive) == 0)
        return false;
    // Only another row naming the file in the same letters keeps it.
    return otherRowsWithSymbol(components, glyphImageFile, Qt::CaseSensitive).isEmpty();
}

bool isOpenableComponentLink(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QUrl componentLinkToOpen(const QString& address) {
    QUrl url(address.trimmed(), QUrl::StrictMode);
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0 || !url.hasQuery())
        return url;
    // The query's items as they stand (encoded), so the ones kept go back unchanged.
    QStringList kept;
    for (const QString& item : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        // Decoding the key first lets an escaped spelling such as "%61ttach" be recognised as
        // "attach".
        const QString key =
            QUrl::fromPercentEncoding(item.section(QLatin1Char('='), 0, 0).toLatin1());
        const QString name = key.trimmed().toLower();
        if (name != QLatin1String("attach") && name != QLatin1String("attachment"))
            kept << item;
    }
    if (kept.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(kept.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}
