// Pictures read from files, kept while each file stays the same, and their scaled copies within
// a byte budget.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

// Pictures read once and kept while the file's time of change and size stay the same; a file
// that cannot be read is remembered as such until it changes. Each file is looked at once per
// paint, however many items show it.
class PictureCache {
public:
    // Starts a paint: files are looked at again from here on.
    void beginPaint() { checked_.clear(); }
    // The picture of the file named as stored ("\" or "/"; relative to the current folder); a
    // null image when the file is missing or cannot be read as a picture.
    QImage picture(const QString& storedName);
    // True when the file exists but is no picture that can be read.
    bool unreadable(const QString& storedName);
    // The picture scaled to size, kept for later paints at the same size while the scaled copies
    // of all files stay within ScaledPictureBudget bytes; a null image for a size whose copy
    // alone would be larger (the caller then scales while painting).
    QImage scaledPicture(const QString& storedName, QSize size);
    void clear();
    int readCount() const { return reads_; }            // files decoded so far
    qint64 scaledBytes() const { return scaledBytes_; } // held in scaled copies now

    static constexpr qint64 ScaledPictureBudget = 128LL * 1024 * 1024;

private:
    struct Entry {
        QDateTime modified;
        qint64 bytes = -1;
        QImage image;
        QHash<quint64, QImage> scaled; // by width << 32 | height
        qint64 scaledBytes = 0;
    };
    Entry* entryFor(const QString& storedName);
    void dropScaled(Entry& entry);
    QHash<QString, Entry> entries_;   // by absolute file name
    QHash<QString, QString> checked_; // stored name -> absolute file name ("" missing), this paint
    int reads_ = 0;
    qint64 scaledBytes_ = 0;
};

// The cache both plan paints and export images share for the program's lifetime.
PictureCache& sharedPictures();
