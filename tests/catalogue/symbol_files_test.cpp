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

// Every list and plan takes a type's symbol from one loader: the file as stored, the placed size,
// and the one default symbol for a file that is missing, damaged or has no glyph size.
TEST_F(SymbolFiles, TypeSymbolsComeFromTheirFileOrTheOneDefault) {
    QDir(folder()).mkdir("Components");
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(pathOf("Components/Red.bmp"), "BMP"));
    ASSERT_TRUE(writeFile("Components\\Damaged.bmp", QByteArray("BM garbage")));
    const QImage fallback = defaultComponentSymbol();
    const struct {
        const char* name;
        QImage symbol;
        QSize size;
        bool own; // the file's red, else the default symbol
    } cases[] = {
        {"as stored", componentSymbol("Components\\Red.bmp"), {16, 16}, true},
        {"missing", componentSymbol("Components\\Gone.bmp"), {16, 16}, false},
        {"damaged", componentSymbol("Components\\Damaged.bmp"), {16, 16}, false},
        {"no name", componentSymbol(QString()), {16, 16}, false},
        {"placed at its size", placedComponentSymbol("Components\\Red.bmp", 25), {25, 25}, true},
        {"placed, no glyph size", placedComponentSymbol("Components\\Red.bmp", 0), {16, 16}, false},
        {"placed, missing", placedComponentSymbol("Components\\Gone.bmp", 25), {16, 16}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.symbol.size(), c.size);
        if (c.own)
            EXPECT_EQ(QColor(c.symbol.pixel(8, 8)), QColor(Qt::red));
        else
            EXPECT_EQ(c.symbol.convertToFormat(fallback.format()), fallback);
    }

    // A file written again is read anew once a new batch of symbols starts.
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(pathOf("Components/Red.bmp"), "BMP"));
    refreshComponentSymbols();
    EXPECT_EQ(QColor(componentSymbol("Components\\Red.bmp").pixel(8, 8)), QColor(Qt::blue));
}
