// The tip file on any bytes: the tips read, and the file the start-up window writes back from
// them (their view counts changed) reads back as the same tips, line for line.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "project/tip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    const QString file = scratchFile(bytesOf(data, size), "TipData.TXT");
    QList<TipRecord> tips = readTipFiles(file, scratchFolder() + "/none.txt");
    // A tip shown counts one more view; one never to be seen again is never shown.
    for (TipRecord& tip : tips)
        if (tip.TipViews < TipNeverAgain)
            ++tip.TipViews;
    const QStringList written = textLinesOf(encodeTextLines(tipFileLines(tips)));
    const QList<TipRecord> again = parseTipLines(written);
    FUZZ_CHECK(again.size() == tips.size(), written.join('\n'));
    for (qsizetype i = 0; i < tips.size(); ++i) {
        const TipRecord& a = tips[i];
        const TipRecord& b = again[i];
        FUZZ_CHECK(a.TipTitle == b.TipTitle && a.TipGraphic == b.TipGraphic &&
                       a.WebsiteLink == b.WebsiteLink && a.TipViews == b.TipViews &&
                       a.TipText == b.TipText,
                   written.join('\n'));
    }
    FUZZ_CHECK(tipFileLines(again) == written, written.join('\n'));
    return 0;
}
