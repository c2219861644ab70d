// The picture cache keeps a file's picture while its time of change and size stay, so a file the
// program rewrites within one tick of the file system's clock must be forgotten to be read anew.
#include "common/picture_cache.h"

#include "support/program_folder_fixture.h"

#include <QDateTime>
#include <QFile>
#include <QImage>

namespace {

class PictureCacheFiles : public ProgramFolderFixture {
protected:
    // A one-colour picture at name whose time of change is always the same.
    void writePicture(const QString& name, Qt::GlobalColor colour) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(pathOf(name), "BMP"));
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)),
                                     QFileDevice::FileModificationTime));
    }
};

} // namespace

TEST_F(PictureCacheFiles, AForgottenFileIsReadAnewThoughItsTimeAndSizeStay) {
    PictureCache cache;
    writePicture("Glyph.bmp", Qt::red);
    EXPECT_EQ(QColor(cache.picture("Glyph.bmp").pixel(0, 0)), QColor(Qt::red));
    writePicture("Glyph.bmp", Qt::blue);
    cache.beginPaint();
    // Same time of change, same size: the cache cannot tell.
    EXPECT_EQ(QColor(cache.picture("Glyph.bmp").pixel(0, 0)), QColor(Qt::red));
    cache.forget("Glyph.bmp");
    EXPECT_EQ(QColor(cache.picture("Glyph.bmp").pixel(0, 0)), QColor(Qt::blue));
    EXPECT_EQ(cache.readCount(), 2);
    // Forgetting a file the cache never held changes nothing.
    cache.forget("Other.bmp");
    EXPECT_EQ(QColor(cache.picture("Glyph.bmp").pixel(0, 0)), QColor(Qt::blue));
    EXPECT_EQ(cache.readCount(), 2);
}
