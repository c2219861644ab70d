/*
 * Turns a picture source into a file and an image, and bundles this with the field and memo
 * lookups into the callbacks a design is drawn with.
 */
#include "documents/design_sources.h"

#include "common/paths.h"
#include "platform/report/report_picture.h"
#include "services/settings_face.h"

QString designSourceFile(const QString& source) {
    if (source == QLatin1String("STRIPLOGO"))
        return stripLogoFile();
    if (source == QLatin1String("BLOCKLOGO"))
        return blockLogoFile();
    if (source == QLatin1String("CERTIFICATELOGO"))
        return certificateLogo();
    // Anything but the three exact, upper-case keywords is taken as a path.
    return source;
}

QImage designSourcePicture(const QString& source, QString* problem) {
    const QString file = designSourceFile(source);
    if (file.isEmpty() || !fileExists(file))
        return QImage();
    const ReportPicture picture = loadReportPicture(file);
    if (picture.image.isNull() && problem)
        *problem = file + " : " + picture.error;
    return picture.image;
}

DesignSources programDesignSources(DesignatedTextMode mode, VirtualTable* memoStrings) {
    DesignSources s;
    s.fieldText = [mode](const QString& text) { return FieldText(text, mode); };
    // The mode is captured by value, but the table only by pointer, so it must outlive the
    // returned sources. It holds the rows of the latest call.
    s.memoText = [mode, memoStrings](const QString& text) {
        const QStringList rows = MemoText(text, mode);
        if (memoStrings)
            fillMemoStrings(*memoStrings, rows);
        return rows;
    };
    s.picture = designSourcePicture;
    return s;
}
