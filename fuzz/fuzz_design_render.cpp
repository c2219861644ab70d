// The document design renderer over any design file: every item of the editor's layout and of the
// preview's older layout is turned into display items and painted on its page, picked, moved and
// sized as the editor's handles do, whatever positions, sizes, fonts and colours it holds.
#include "fuzz_support.h"

#include "common/text_file.h"
#include "documents/document_design_file.h"
#include "documents/document_design_render.h"

#include <QGuiApplication>
#include <QImage>

namespace {

// Sources as the documents give them: a text per field, a few memo lines, a small picture for
// every source but one that cannot be read.
const DesignSources& sources() {
    static const QImage picture = [] {
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }();
    static const DesignSources s{
        [](const QString& field) { return QStringLiteral("Text of ") + field; },
        [](const QString&) {
            return QStringList{"first line", QString(), "third, longer line"};
        },
        [](const QString& source, QString* problem) {
            if (source.isEmpty()) {
                if (problem)
                    *problem = QStringLiteral("no such file");
                return QImage();
            }
            return picture;
        }};
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    // Texts are measured and drawn with real fonts, which need a GUI application (off the screen).
    static int argc = 1;
    static char name[] = "fuzz_design_render";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const TextLines lines(bytesOf(data, size));

    // The editor: what was decoded up to a refused line is drawn as the editor shows it.
    DesignReadResult read = readDesignLines(lines);
    const QSize page = designPageSize(read.design.landscape);
    QImage picture = blankDesignPage(page);
    QVector<DisplayItem> display;
    for (DesignItem& item : read.design.items) {
        QString problem;
        display += designItemDisplay(item, sources(), page, &problem);
        display += designItemErasure(item);
    }
    paintOnDesignPage(picture, display);
    FUZZ_CHECK(picture.size() == page, QString());
    for (DesignItem& item : read.design.items) {
        designItemAt(read.design.items, item.X, item.Y);
        DesignItem moved = item;
        moveDesignItem(moved, item.X1 - item.X, item.Y1 - item.Y, page);
        DesignItem sized = item;
        sizeDesignItem(sized, item.X - item.X1, item.Y - item.Y1, page, 10);
    }

    // The preview's layout.
    const PreviewReadResult preview = readPreviewLines(lines);
    display.clear();
    for (const PreviewItem& item : preview.items) {
        QString problem;
        display += previewItemDisplay(item, sources(), &problem);
    }
    picture = blankDesignPage(designPageSize(false));
    paintOnDesignPage(picture, display);
    return 0;
}
