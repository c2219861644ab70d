// Qt's image allocation limit is one setting for the whole program. A reader that needs more than
// the default (a plan picture, a print-resolution snapshot) raises it for its own read only, so
// every other reader (tips, symbols, glyphs, logos) still refuses a file whose header claims a
// picture of a gigabyte.
#pragma once

#include <QImageReader>

class ImageAllocationLimit {
public:
    // Lets the reads within this scope allocate at least megabytes; 0 (no limit) stays so.
    explicit ImageAllocationLimit(int megabytes) : before_(QImageReader::allocationLimit()) {
        if (before_ != 0 && before_ < megabytes)
            QImageReader::setAllocationLimit(megabytes);
    }
    ~ImageAllocationLimit() { QImageReader::setAllocationLimit(before_); }
    ImageAllocationLimit(const ImageAllocationLimit&) = delete;
    ImageAllocationLimit& operator=(const ImageAllocationLimit&) = delete;

private:
    int before_;
};
