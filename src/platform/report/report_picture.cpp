#include "platform/report/report_picture.h"

#include "common/image_allocation_limit.h"
#include "common/paths.h"
#include "common/picture_cut_short.h"

#include <QImageReader>

ReportPicture loadReportPicture(const QString& path) {
    ReportPicture out;
    if (path.isEmpty()) {
        out.error = QStringLiteral("No picture file named");
        return out;
    }
    const QString native = nativePath(path);
    // A file cut short is refused before decoding: its header may claim a picture of any size,
    // which the decoder would allocate and fill from a few bytes.
    if (pictureFileCutShort(path)) {
        out.error = QStringLiteral("%1: %2").arg(path, pictureCutShortReason());
        return out;
    }
    // Plan snapshots at print resolution pass Qt's default limit of 128 MB.
    const ImageAllocationLimit snapshot(1024);
    QImageReader reader(native);
    // By what the file holds: a reader chosen by the name alone decodes any bytes as its format.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    out.image = reader.read();
    if (out.image.isNull())
        out.error = QStringLiteral("%1: %2").arg(path, reader.errorString());
    return out;
}
