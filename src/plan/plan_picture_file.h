// Reading a plan picture file: any format Qt reads, under a raised allocation limit (a large plan
// at 300 dpi is over Qt's default), with a refusal that names the reason instead of a crash.
#pragma once

#include "common/picture_cut_short.h"

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class PlanPage;

// The largest picture a plan takes, in megabytes of 32-bit pixels.
inline constexpr int PlanPictureAllocationLimitMB = 1024;

// A picture file as it stood: two stamps alike mean the file was not changed in between.
struct PlanPictureStamp {
    QString file; // absolute; empty when there is no such file
    QDateTime modified;
    qint64 bytes = -1;
    bool isNull() const { return file.isEmpty(); }
    bool operator==(const PlanPictureStamp& other) const = default;
};
// The stamp of the file at path (stored form) now.
PlanPictureStamp planPictureStamp(const QString& path);

struct PlanPictureLoad {
    enum class Status { Ok, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    QImage image;
    PlanPictureStamp stamp; // taken before the file was read
    QSize size;             // the file's picture size, when known
    QString reason;         // why it could not be read
    QString path;           // the path as given (stored form)
    QString native;         // that path as found on disk (or as near as it could be found)
    bool ok() const { return status == Status::Ok; }
};

// path in stored form ("\" separators), full or relative to the working folder.
PlanPictureLoad loadPlanPicture(const QString& path);
// The same checks from the file's header alone, without decoding it: Ok when the picture looks
// readable (its image is null; a body that cannot be decoded still fails when it is loaded).
PlanPictureLoad probePlanPicture(const QString& path);
// True when a picture of this size is over the allocation limit.
bool planPictureTooLarge(QSize size);
// The plan's canvas: a picture of this size with blank margins of offset left of and above it,
// clamped so that no sum can overflow. Check it with planPictureTooLarge before it is made.
QSize planCanvasSize(QSize picture, QPoint offset);

// The message for a picture that could not be used on the plan named caption.
QString planPictureFailureText(const PlanPictureLoad& load, const QString& path,
                               const QString& caption);
QString planPictureTooLargeText(QSize size, const QString& path, const QString& caption);

// What a plan page's picture was made of: a white canvas with the picture of the file, resampled
// to resampledTo (invalid: as read), drawn at offset. Two pictures of one origin hold the same
// pixels wherever the plan shows.
struct PlanPictureOrigin {
    PlanPictureStamp stamp;
    QSize resampledTo;
    QPoint offset;
    bool operator==(const PlanPictureOrigin& other) const = default;
};

// Notes that plan's page now shows picture, made from origin. The note holds no pixels: it lasts
// while the picture's pixels stay as they are, so an export can draw the page's picture instead
// of reading and resampling the file again.
void notePlanPagePicture(int plan, const QImage& picture, const PlanPictureOrigin& origin);
// The same for the picture a page shows now. A picture made of no file leaves no note, so its
// pixels are not asked for (a missing picture's white is never filled for it). Defined with the
// page, so the file readers and writers link without the plan's widgets.
void notePlanPagePicture(int plan, const PlanPage& page, const PlanPictureOrigin& origin);
// True when a picture is noted for plan.
bool hasPlanPagePictureNote(int plan);
// True when picture is the one last noted for plan, unchanged since, and made from origin.
bool isNotedPlanPagePicture(int plan, const QImage& picture, const PlanPictureOrigin& origin);
