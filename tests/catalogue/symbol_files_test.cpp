// The reserved symbol files: written whole through the atomic writer, and a file that does not
// load (left empty by a full disk) is written again instead of being kept for good.
#include "catalogue/catalogue_symbols.h"

#include "common/text_file.h"
#include "support/program_folder_fixture.h"

#include <QDir>
#include <QImage>

namespace {

class SymbolFiles : public ProgramFolderFixture {
protected:
    void TearDown() override {
        setWriteFailureAfterBytesForTesting(-1);
        ProgramFolderFixture::TearDown();
    }
    QStringList entries() const {
        return QDir(pathOf("Components")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(SymbolFiles, MissingEmptyOrDamagedFilesAreWrittenAndGoodOnesKept) {
    const QString file = QStringLiteral("Components\\") + CircuitCounterSymbolFile;
    const QImage symbol = circuitCounterSymbol();
    QDir(folder()).mkdir("Components");
    for (const QByteArray& before : {QByteArray(), QByteArray(""), QByteArray("BM garbage")}) {
        if (!before.isNull()) {
            ASSERT_TRUE(writeFile(file, before));
        }
        ASSERT_TRUE(ensureSymbolFile(file, symbol));
        const QImage read(pathOf(file));
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.size(), QSize(16, 16));
        EXPECT_EQ(read.pixel(8, 8), symbol.pixel(8, 8));
    }
    // A file that loads is left as it is, whatever it shows.
    QImage other(16, 16, QImage::Format_RGB32);
    other.fill(Qt::red);
    ASSERT_TRUE(other.save(pathOf(file), "BMP"));
    const QByteArray kept = readFile(file);
    ASSERT_TRUE(ensureSymbolFile(file, symbol));
    EXPECT_EQ(readFile(file), kept);
    EXPECT_EQ(entries(), QStringList{CircuitCounterSymbolFile});
}

TEST_F(SymbolFiles, FullDiskLeavesNoHalfFileAndReportsTheReason) {
    QDir(folder()).mkdir("Components");
    const QString file = QStringLiteral("Components\\") + MeasurementMarkerSymbolFile;
    setWriteFailureAfterBytesForTesting(20);
    QString error;
    EXPECT_FALSE(ensureSymbolFile(file, measurementMarkerSymbol(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(entries().isEmpty());
    // The next start finds no file and writes it.
    setWriteFailureAfterBytesForTesting(-1);
    EXPECT_TRUE(ensureSymbolFile(file, measurementMarkerSymbol()));
    EXPECT_FALSE(QImage(pathOf(file)).isNull());
}

} // namespace
