// The component suite reader on any bytes, and its round trip: the suite composed from what was
// read is written, and a written suite reads with no failing line and composes to the same lines.
#include "fuzz_support.h"

#include "../tests/support/project_data_fixture.h"
#include "catalogue/catalogue_tables.h"
#include "catalogue/component_suite_file.h"

#include <QImage>

namespace {

struct Suite {
    Suite() { defineSubComponentPricesTable(prices); }
    ProjectDataFixture tables;
    VirtualTable prices{"vtSubComponentPrices"};
    QStringList failed;
    QString counterSubs;

    bool read(const QString& file) {
        static const QImage glyph = [] {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(Qt::white);
            return image;
        }();
        ComponentSuiteReader reader(tables, &prices, file, scratchFolder() + "/", glyph);
        reader.beforeComponent = [](const SuiteComponentLine&) { return true; };
        reader.lineFailed = [this](const QString& padded) { failed << padded; };
        const bool ok = reader.read();
        counterSubs = reader.counterSubs();
        return ok;
    }
};

// Writes the composed lines as a suite and reads them back; every line must read.
QStringList writtenAndRead(const QStringList& composed, const char* name) {
    const QString written = scratchFolder() + "/" + name;
    QString error;
    FUZZ_CHECK(writeComponentSuiteFile(written, composed, &error), error);
    Suite suite;
    FUZZ_CHECK(suite.read(written), written);
    FUZZ_CHECK(suite.failed.isEmpty(), suite.failed.join("\n"));
    return composeComponentSuite(suite.tables, &suite.prices, suite.counterSubs, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    Suite first;
    if (!first.read(scratchFile(bytesOf(data, size), "Components.txt")))
        return 0;
    const QStringList composed =
        composeComponentSuite(first.tables, &first.prices, first.counterSubs, nullptr);
    // The first file the program writes may still differ from what it read (rows out of their
    // sections, blanks around names); from then on a suite reads back exactly as it was written.
    const QStringList second = writtenAndRead(composed, "Written.txt");
    const QStringList third = writtenAndRead(second, "Again.txt");
    if (third != second) {
        qsizetype at = 0;
        while (at < second.size() && at < third.size() && second[at] == third[at])
            ++at;
        fuzzFailure("a written suite reads back differently",
                    second.value(at) + "\n----\n" + third.value(at));
    }
    return 0;
}
