#include "documents/design_sources.h"

#include "common/paths.h"
#include "platform/report/report_picture.h"
#include "shell/fm_component_view.h"
#include "shell/main_form.h"

QString designSourceFile(const QString& source) {
    const TfmComponentView& v = *fmComponentView;
    if (source == QLatin1String("STRIPLOGO"))
        return v.edStripLogoFileFilename->text();
    if (source == QLatin1String("BLOCKLOGO"))
        return v.edBlockLogoFileFilename->text();
    if (source == QLatin1String("CERTIFICATELOGO"))
        return v.edCertificateLogo->text();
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
    s.fieldText = [mode](const QString& text) {
        return FieldText(text, mode, *fmMainForm, *fmComponentView);
    };
    s.memoText = [mode, memoStrings](const QString& text) {
        const QStringList rows = MemoText(text, mode, *fmMainForm);
        if (memoStrings)
            fillMemoStrings(*memoStrings, rows);
        return rows;
    };
    s.picture = designSourcePicture;
    return s;
}
