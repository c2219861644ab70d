// The component suite reader on any bytes, and its round trip: the suite composed from what was
// read is written, and that file reads with no failing line and composes to the same lines.
#include "fuzz_support.h"

#include "catalogue/catalogue_tables.h"
#include "catalogue/component_suite_file.h"

#include <QImage>
#include <QMap>

namespace {

struct Suite {
    Suite() { defineCatalogueTables(tables); }
    VirtualTable components{"vtComponents"}, search{"vtComponentSearch"}, items{"vtSubComponents"},
        bom{"vtSubComponentsBOM"}, categories{"vtSubComponentCategories"},
        ranges{"vtSubComponentProductRanges"}, prices{"vtSubComponentPrices"};
    CatalogueTables tables{&components, &search, &items, &bom, &categories, &ranges, &prices};
    QStringList failed;
    QString counterSubs;

    bool read(const QString& file) {
        static const QImage glyph = [] {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(Qt::white);
            return image;
        }();
        ComponentSuiteReader reader(tables, file, scratchFolder() + "/", glyph);
        reader.beforeComponent = [](const SuiteComponentLine&) { return true; };
        reader.lineFailed = [this](const QString& padded) { failed << padded; };
        const bool ok = reader.read();
        counterSubs = reader.counterSubs();
        return ok;
    }
};

// Each section's lines, sorted; sections without lines left out.
QString sections(const QStringList& lines) {
    QMap<QString, QStringList> bySection;
    QString section;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('~')))
            section = line;
        else
            bySection[section] << line;
    }
    QString out;
    for (auto it = bySection.begin(); it != bySection.end(); ++it) {
        it->sort();
        out += it.key() + "\n" + it->join("\n") + "\n";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    Suite first;
    if (!first.read(scratchFile(bytesOf(data, size), "Components.txt")))
        return 0;
    const QStringList composed = composeComponentSuite(first.tables, first.counterSubs, nullptr);
    const QString written = scratchFolder() + "/Written.txt";
    QString error;
    FUZZ_CHECK(writeComponentSuiteFile(written, composed, &error), error);
    Suite second;
    FUZZ_CHECK(second.read(written), written);
    FUZZ_CHECK(second.failed.isEmpty(), second.failed.join("\n"));
    // The same lines in each section. Their order may differ where blanks around a description
    // or category placed a row apart in the first table (the file holds them trimmed), and a
    // section whose rows all referred to missing types or items is written as a bare header.
    const QStringList again = composeComponentSuite(second.tables, second.counterSubs, nullptr);
    const QString before = sections(composed), after = sections(again);
    FUZZ_CHECK(before == after, before + "\n----\n" + after);
    return 0;
}
