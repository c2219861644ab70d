// Reading a plan picture file: any format Qt reads, under a raised allocation limit (a large plan
// at 300 dpi is over Qt's default), with a refusal that names the reason instead of a crash.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The largest picture a plan takes, in megabytes of 32-bit pixels.
inline constexpr int PlanPictureAllocationLimitMB = 1024;

struct PlanPictureLoad {
    enum class Status { Ok, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    QImage image;
    QSize size;     // the file's picture size, when known
    QString reason; // why it could not be read
    bool ok() const { return status == Status::Ok; }
};

// path in stored form ("\" separators), full or relative to the working folder.
PlanPictureLoad loadPlanPicture(const QString& path);
// The same checks from the file's header alone, without decoding it: Ok when the picture looks
// readable (its image is null; a body that cannot be decoded still fails when it is loaded).
PlanPictureLoad probePlanPicture(const QString& path);
// True when a picture of this size is over the allocation limit.
bool planPictureTooLarge(QSize size);

// The message for a picture that could not be used on the plan named caption.
QString planPictureFailureText(const PlanPictureLoad& load, const QString& path,
                               const QString& caption);
QString planPictureTooLargeText(QSize size, const QString& path, const QString& caption);
