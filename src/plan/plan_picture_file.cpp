// Plan picture files; see the header.
#include "plan/plan_picture_file.h"

#include "common/paths.h"

#include <QImageReader>

bool planPictureTooLarge(QSize size) {
    // Each side on its own first, so the product below cannot overflow.
    const qint64 limit = qint64(PlanPictureAllocationLimitMB) * 1024 * 1024;
    if (size.width() < 0 || size.height() < 0 || size.width() > limit / 4 ||
        size.height() > limit / 4)
        return true;
    return qint64(size.width()) * size.height() * 4 > limit;
}

namespace {

// Reads the picture, or with decode false only its header.
PlanPictureLoad readPlanPicture(const QString& path, bool decode) {
    PlanPictureLoad out;
    if (path.isEmpty() || !fileExists(path)) {
        out.status = PlanPictureLoad::Status::Missing;
        return out;
    }
    QImageReader::setAllocationLimit(PlanPictureAllocationLimitMB + 64);
    QImageReader reader(nativePath(path));
    reader.setAutoTransform(false);
    out.size = reader.size();
    if (out.size.isValid() && planPictureTooLarge(out.size)) {
        out.status = PlanPictureLoad::Status::TooLarge;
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

QString planPictureTooLargeText(QSize size, const QString& path, const QString& caption) {
    return "Image file : " + path + "\n\nFor Plan: " + caption + " is too large to show (" +
           QString::number(size.width()) + " x " + QString::number(size.height()) + " pixels).";
}

QString planPictureFailureText(const PlanPictureLoad& load, const QString& path,
                               const QString& caption) {
    switch (load.status) {
    case PlanPictureLoad::Status::TooLarge:
        return planPictureTooLargeText(load.size, path, caption);
    case PlanPictureLoad::Status::Unreadable:
        return "Image file : " + path + "\n\nFor Plan: " + caption + " could not be read (" +
               load.reason + ").";
    default:
        return "Image file : " + path + "\n\nFor Plan: " + caption + " not found";
    }
}
