/*
 * Serves pictures read from files, at full size or scaled, from memory. Requests go through
 * entryFor, which turns a stored name into an absolute file name and decodes the file only when
 * its time or size differs from what the entry holds. The outcome is noted in checked_, so that
 * name is not looked up on disk again until beginPaint empties the table. Scaled copies belong to
 * their file's entry but count against one byte total for all files.
 */
#include "common/picture_cache.h"

#include "common/image_allocation_limit.h"
#include "common/paths.h"

#include <QFileInfo>
#include <QImageReader>

PictureCache& sharedPictures() {
    static PictureCache cache;
    return cache;
}

// The pointer leads into entries_, so it must be used before another entry is added or removed.
// Null means the name leads to no regular file.
PictureCache::Entry* PictureCache::entryFor(const QString& storedName) {
    const auto seen = checked_.constFind(storedName);
    if (seen != checked_.constEnd())
        return seen.value().isEmpty() ? nullptr : &entries_[seen.value()];
    const QFileInfo info(storedName.trimmed().isEmpty() ? QString() : nativePath(storedName));
    if (!info.isFile()) {
        checked_.insert(storedName, QString());
        return nullptr;
    }
    const QString key = info.absoluteFilePath();
    checked_.insert(storedName, key);
    Entry& entry = entries_[key];
    const QDateTime modified = info.lastModified();
    // A new entry has bytes at -1, which no file size equals, so its first visit decodes.
    if (entry.bytes != info.size() || entry.modified != modified) {
        entry.modified = modified;
        entry.bytes = info.size();
        dropScaled(entry);
        // Large plan pictures are over Qt's default allocation limit; pictures of items are
        // allowed as much as plan pictures are.
        const ImageAllocationLimit itemPicture(1024);
        QImageReader reader(key);
        reader.setAutoTransform(true);
        entry.image = reader.read(); // null when it cannot be read: remembered until it changes
        ++reads_;
    }
    return &entry;
}

QImage PictureCache::picture(const QString& storedName) {
    const Entry* entry = entryFor(storedName);
    return entry ? entry->image : QImage();
}

bool PictureCache::unreadable(const QString& storedName) {
    const Entry* entry = entryFor(storedName);
    return entry && entry->image.isNull();
}

QImage PictureCache::scaledPicture(const QString& storedName, QSize size) {
    Entry* entry = entryFor(storedName);
    if (!entry || entry->image.isNull() || size.isEmpty())
        return QImage();
    if (entry->image.size() == size)
        return entry->image;
    // 200 x 100 gives 200 << 32 | 100. Empty sizes were turned away above, so both halves are
    // positive and two sizes never share a key.
    const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
    const auto known = entry->scaled.constFind(key);
    if (known != entry->scaled.constEnd())
        return known.value();
    // A copy larger than the budget is never made: the caller scales while painting, which
    // touches only the pixels in view.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (bytes > ScaledPictureBudget)
        return QImage();
    if (entry->scaled.size() >= 256) // items resized many times: keep only the sizes now in use
        dropScaled(*entry);
    // Two copies of 4096 x 4096 take 67108864 bytes each and just fill the budget; a third first
    // drops the copies of every file.
    if (scaledBytes_ + bytes > ScaledPictureBudget)
        for (Entry& other : entries_)
            dropScaled(other);
    const QImage scaled =
        entry->image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    entry->scaled.insert(key, scaled);
    entry->scaledBytes += scaled.sizeInBytes();
    scaledBytes_ += scaled.sizeInBytes();
    return scaled;
}

// The total must fall before the entry's own count is zeroed, or these bytes would stay counted.
void PictureCache::dropScaled(Entry& entry) {
    scaledBytes_ -= entry.scaledBytes;
    entry.scaledBytes = 0;
    entry.scaled.clear();
}

void PictureCache::forget(const QString& storedName) {
    const QString key = QFileInfo(nativePath(storedName)).absoluteFilePath();
    const auto entry = entries_.find(key);
    if (entry != entries_.end()) {
        dropScaled(entry.value());
        entries_.erase(entry);
    }
    for (auto seen = checked_.begin(); seen != checked_.end();)
        seen = seen.value() == key ? checked_.erase(seen) : std::next(seen);
    checked_.remove(storedName);
}

// reads_ runs on, as it counts decodes and not what is held.
void PictureCache::clear() {
    entries_.clear();
    checked_.clear();
    scaledBytes_ = 0;
}
