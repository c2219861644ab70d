// The line renderer over plan and line records: a project file is read as opening reads it, its
// line ends become the plan's rows, and a small plan is painted from them, the view at the first
// end and at the plan's corner. Every record must paint within the run's time and memory budget
// (scripts/fuzz.sh gives this target a tighter memory limit), whatever positions, pens and fonts
// it holds.
#include "fuzz_support.h"

#include "../tests/support/project_data_fixture.h"
#include "cabling/line_renderer.h"
#include "common/text_file.h"
#include "platform/table/virtual_table.h"
#include "project/project_file_reader.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

const ProjectReadGeometry geometry{/*legendRightmost*/ 1200, /*planAreaWidth*/ 1000,
                                   /*planAreaHeight*/ 700, /*legendPanelWidth*/ 150};

// Fixed sizes: the fonts of the machine play no part in what is being tried here.
class FixedMeasure final : public TextMeasure {
public:
    int textWidth(const QFont&, const QString& text) const override { return 8 * text.size(); }
    int textHeight(const QFont&) const override { return 16; }
};

void putLine(VirtualTable& t, const LineEndRow& l) {
    t.append();
    t.setValue("TabLocationTag", l.TabLocationTag);
    t.setValue("LineTag", l.LineTag);
    t.setValue("OtherEndTag", l.OtherEndTag);
    t.setValue("LocationX", l.LocationX);
    t.setValue("LocationY", l.LocationY);
    t.setValue("LineWidth", l.LineWidth);
    t.setValue("LineColour", l.LineColour);
    t.setValue("LineStyle", l.LineStyle);
    t.setValue("LinePath", l.LinePath);
    t.setValue("Text", l.Text);
    t.setValue("TextFontName", l.TextFontName);
    t.setValue("TextFontSize", l.TextFontSize);
    t.setValue("ComponentLink", l.ComponentLink);
    t.setValue("CablePathID", l.CablePathID);
    if (l.MemoText)
        t.setValue("MemoText", *l.MemoText);
    t.post();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initFuzzing();
    // Texts are laid out with real fonts, which need a GUI application (off the screen).
    static int argc = 1;
    static char name[] = "fuzz_plan_render";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    StagedProject p;
    ProjectReadError error;
    if (!parseProjectFile(textLinesOf(bytesOf(data, size)), geometry, p, error) ||
        p.lineEnds.isEmpty())
        return 0;
    ProjectDataFixture tables;
    VirtualTable& lines = *tables.vtPlacedLines;
    // Every end the file holds, as opening puts them on the plan (the input's length bounds them).
    for (const LineEndRow& l : p.lineEnds)
        putLine(lines, l);

    static FixedMeasure measure;
    static PictureCache pictures;
    const int plan = p.lineEnds.first().TabLocationTag;
    const PlanLines planLines = PlanLines::read(lines, plan);
    QImage image(160, 120, QImage::Format_RGB32);
    for (const QPoint origin :
         {QPoint(), QPoint(p.lineEnds.first().LocationX, p.lineEnds.first().LocationY)}) {
        image.fill(Qt::white);
        QPainter painter(&image);
        LineRenderer(measure, pictures).paint(painter, planLines, origin);
    }
    return 0;
}
