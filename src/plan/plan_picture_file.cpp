// Plan picture files; see the header.
#include "plan/plan_picture_file.h"

#include "common/image_allocation_limit.h"
#include "common/paths.h"
#include "common/picture_cut_short.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <algorithm>
#include <limits>

bool planPictureTooLarge(QSize size) {
    // Each side on its own first, so the product below cannot overflow.
    const qint64 limit = qint64(PlanPictureAllocationLimitMB) * 1024 * 1024;
    if (size.width() < 0 || size.height() < 0 || size.width() > limit / 4 ||
        size.height() > limit / 4)
        return true;
    return qint64(size.width()) * size.height() * 4 > limit;
}

QSize planCanvasSize(QSize picture, QPoint offset) {
    const auto side = [](int length, int margin) {
        const qint64 sum = qint64(std::max(length, 0)) + std::max(margin, 0);
        return int(std::min<qint64>(sum, std::numeric_limits<int>::max()));
    };
    return QSize(side(picture.width(), offset.x()), side(picture.height(), offset.y()));
}

PlanPictureStamp planPictureStamp(const QString& path) {
    PlanPictureStamp stamp;
    const QFileInfo info(path.isEmpty() ? QString() : nativePath(path));
    if (!info.isFile())
        return stamp;
    stamp.file = info.absoluteFilePath();
    stamp.modified = info.lastModified();
    stamp.bytes = info.size();
    return stamp;
}

namespace {

// Reads the picture, or with decode false only its header.
PlanPictureLoad readPlanPicture(const QString& path, bool decode) {
    PlanPictureLoad out;
    // The name as found is kept for a message: finding a missing file's name again lists its
    // folders again.
    out.path = path;
    out.native = path.isEmpty() ? QString() : nativePath(path);
    if (path.isEmpty() || !QFileInfo(out.native).isFile()) {
        out.status = PlanPictureLoad::Status::Missing;
        return out;
    }
    // Before the read: a file changed while it is read gets a stamp of its own afterwards.
    out.stamp = planPictureStamp(path);
    const ImageAllocationLimit planPicture(PlanPictureAllocationLimitMB + 64);
    QImageReader reader(out.native);
    // By what the file holds: a reader chosen by the name alone decodes any bytes as its format.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    out.size = reader.size();
    if (out.size.isValid() && planPictureTooLarge(out.size)) {
        out.status = PlanPictureLoad::Status::TooLarge;
        return out;
    }
    // A few bytes claiming a picture of any size would be decoded into all of it; a file that
    // holds a fair part of its picture decodes with the rest filled in.
    if (pictureFileCut(path) == PictureCut::Hollow) {
        out.status = PlanPictureLoad::Status::Unreadable;
        out.reason = pictureCutShortReason();
        return out;
    }
    if (!decode) {
        if (!reader.canRead()) {
            out.status = PlanPictureLoad::Status::Unreadable;
            out.reason = reader.errorString();
            return out;
        }
        out.status = PlanPictureLoad::Status::Ok;
        return out;
    }
    if (!reader.read(&out.image) || out.image.isNull()) {
        out.status = PlanPictureLoad::Status::Unreadable;
        out.reason = reader.errorString();
        out.image = QImage();
        return out;
    }
    out.size = out.image.size();
    out.status = PlanPictureLoad::Status::Ok;
    return out;
}

} // namespace

PlanPictureLoad loadPlanPicture(const QString& path) {
    return readPlanPicture(path, true);
}

PlanPictureLoad probePlanPicture(const QString& path) {
    return readPlanPicture(path, false);
}

namespace {

QString tooLargeText(QSize size, const QString& native, const QString& caption) {
    return "Image file : " + native + "\n\nFor Plan: " + caption + " is too large to show (" +
           QString::number(size.width()) + " x " + QString::number(size.height()) + " pixels).";
}

} // namespace

QString planPictureTooLargeText(QSize size, const QString& path, const QString& caption) {
    return tooLargeText(size, nativePath(path), caption);
}

QString planPictureFailureText(const PlanPictureLoad& load, const QString& path,
                               const QString& caption) {
    // The name the load found, when it was of this path; found again otherwise.
    const QString native = load.path == path && !path.isEmpty() ? load.native : nativePath(path);
    switch (load.status) {
    case PlanPictureLoad::Status::TooLarge:
        return tooLargeText(load.size, native, caption);
    case PlanPictureLoad::Status::Unreadable:
        return "Image file : " + native + "\n\nFor Plan: " + caption + " could not be read (" +
               load.reason + ").";
    default:
        return "Image file : " + native + "\n\nFor Plan: " + caption + " not found";
    }
}

namespace {

struct NotedPicture {
    qint64 key = 0; // the picture's cache key, which changes whenever its pixels may change
    PlanPictureOrigin origin;
};

// One note per plan number, so the notes stay as many as the plans.
QHash<int, NotedPicture>& notedPictures() {
    static QHash<int, NotedPicture> noted;
    return noted;
}

} // namespace

void notePlanPagePicture(int plan, const QImage& picture, const PlanPictureOrigin& origin) {
    if (picture.isNull() || origin.stamp.isNull())
        notedPictures().remove(plan);
    else
        notedPictures().insert(plan, {picture.cacheKey(), origin});
}

bool hasPlanPagePictureNote(int plan) {
    return notedPictures().contains(plan);
}

bool isNotedPlanPagePicture(int plan, const QImage& picture, const PlanPictureOrigin& origin) {
    const auto noted = notedPictures().constFind(plan);
    return noted != notedPictures().constEnd() && !picture.isNull() &&
           noted->key == picture.cacheKey() && noted->origin == origin;
}
