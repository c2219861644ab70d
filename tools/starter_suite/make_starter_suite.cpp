// One-off tool: draws the starter component suite's symbols and writes its suite file into
// resources/program/Components/. Its output is committed; the build does not run it.
//   g++ -std=c++20 -fPIC make_starter_suite.cpp $(pkg-config --cflags --libs Qt6Gui) -o make
//   QT_QPA_PLATFORM=offscreen ./make <resources/program/Components>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cmath>
#include <functional>

namespace {

using Draw = std::function<void(QPainter&, int)>; // painter, size (16 or 25)

// Runs a draw callback on a white square of the given size. The callback gets the same size, so
// one face routine can place its parts in proportion at 16 and at 25 pixels.
QImage symbol(int size, const Draw& draw) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    draw(p, size);
    return image;
}

// Draws the frame, then for each outlet two slots side by side and one below them. The frame is s
// - 1 wide because a one-pixel outline covers one pixel more than its width: 15 reaches columns 0
// to 15 of a 16-pixel symbol.
void socketFace(QPainter& p, int s, int outlets, QColor colour = QColor(0, 0, 0)) {
    p.setPen(QPen(colour, 1));
    p.drawRect(0, 0, s - 1, s - 1);
    // The inner width is shared out in whole pixels. At size 16, two outlets get 7 each and centre
    // on columns 4 and 11; one outlet gets 14 and centres on column 8.
    const int w = (s - 2) / outlets;
    for (int i = 0; i < outlets; ++i) {
        const int x = 1 + i * w + w / 2;
        p.drawLine(x - 2, s / 3, x - 2, s / 3 + 2);
        p.drawLine(x + 2, s / 3, x + 2, s / 3 + 2);
        p.drawLine(x, 2 * s / 3, x, 2 * s / 3 + 2);
    }
}

void switchFace(QPainter& p, int s, int gangs) {
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, s - 1, s - 1);
    // At size 16, two gangs get 6 pixels each, so the rockers start at columns 3 and 9 and, with
    // their outline, end at 6 and 12. One gang gets 12, and its rocker covers columns 5 to 11.
    const int w = (s - 4) / gangs;
    p.setBrush(Qt::black);
    for (int i = 0; i < gangs; ++i)
        p.drawRect(2 + i * w + w / 4, 3, w / 2, s - 8);
    // The brush is cleared so that shapes a caller adds on the same painter stay unfilled. The
    // black pen is left set, and the two-way switch draws its extra line with it.
    p.setBrush(Qt::NoBrush);
}

// The circle keeps one white pixel free on every side: at size 25 it covers 1 to 23. The cross is
// drawn over the fill, from 6 to 18 in both directions.
void lamp(QPainter& p, int s, QColor fill) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    p.drawEllipse(1, 1, s - 3, s - 3);
    p.setBrush(Qt::NoBrush);
    p.drawLine(s / 4, s / 4, 3 * s / 4, 3 * s / 4);
    p.drawLine(3 * s / 4, s / 4, s / 4, 3 * s / 4);
}

// Centres the text over the whole symbol and leaves the pen in the text's colour, so a caller
// draws its frame first or sets the pen again.
void letters(QPainter& p, int s, const QString& text, QColor colour) {
    QFont font("DejaVu Sans");
    // The size is set in pixels, not points, so that it does not follow the screen's resolution.
    // Without antialiasing the strokes keep the one solid colour at these small sizes. Qt
    // substitutes another font where this one is not installed, which changes the drawn symbols.
    font.setPixelSize(s >= 25 ? 10 : 7);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, text);
}

// One component of the suite. The type ties it to its rows in the bill of materials, and the file
// name serves both for saving the symbol and for the suite line, so the two agree.
struct Item {
    QString category;
    int type;
    QString description;
    QString file;
    int size;
    Draw draw;
};

} // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before any font is used, and the letters on some symbols use
    // one.
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The result is not looked at here: a folder that cannot be made shows when the first picture
    // fails to save.
    QDir().mkpath(out);

    // Many of the draw functions below hold these colours by reference, so the items may be drawn
    // only while main is running.
    const QColor amber(255, 220, 120), blue(0, 70, 170), green(0, 120, 0), red(180, 0, 0);
    // Each type must be unique, since rates are summed by type. A new item also needs rows in the
    // bill of materials below; without them its rate comes out as 0.
    const QList<Item> items = {
        {"SOCKETS", 1001, "Single Socket", "Single Socket.bmp", 16,
         [](QPainter& p, int s) { socketFace(p, s, 1); }},
        {"SOCKETS", 1002, "Double Socket", "Double Socket.bmp", 16,
         [](QPainter& p, int s) { socketFace(p, s, 2); }},
        {"SOCKETS", 1003, "Double Socket with USB", "Double Socket USB.bmp", 16,
         [&](QPainter& p, int s) {
             // A solid blue band along the bottom: the USB outlets.
             socketFace(p, s, 2);
             // The band fills rows 11 to 14, just inside the frame. It goes on last and covers all
             // but the top row of the lower slots, which start at row 10.
             p.fillRect(1, s - 5, s - 2, 4, blue);
         }},
        {"SOCKETS", 1004, "Weatherproof Socket", "Weatherproof Socket.bmp", 16,
         [&](QPainter& p, int s) {
             // A blue face under a solid blue lid.
             socketFace(p, s, 1, blue);
             // The lid ends at row 4 and the upper slots start at row 5, so it hides none of them.
             p.fillRect(1, 1, s - 2, 4, blue);
         }},
        {"SOCKETS", 1005, "Cooker Connection", "Cooker Connection.bmp", 16,
         [&](QPainter& p, int s) {
             p.setPen(Qt::black);
             p.drawRect(0, 0, s - 1, s - 1);
             letters(p, s, "C", red);
         }},
        {"SWITCHES", 1011, "One Gang Switch", "One Gang Switch.bmp", 16,
         [](QPainter& p, int s) { switchFace(p, s, 1); }},
        {"SWITCHES", 1012, "Two Gang Switch", "Two Gang Switch.bmp", 16,
         [](QPainter& p, int s) { switchFace(p, s, 2); }},
        {"SWITCHES", 1013, "Two Way Switch", "Two Way Switch.bmp", 16,
         [](QPainter& p, int s) {
             switchFace(p, s, 1);
             // Row 13 lies between the rocker, which ends at row 11, and the frame at row 15.
             p.drawLine(2, s - 3, s - 3, s - 3);
         }},
        {"SWITCHES", 1014, "Dimmer Switch", "Dimmer Switch.bmp", 16,
         [](QPainter& p, int s) {
             p.setPen(Qt::black);
             p.drawRect(0, 0, s - 1, s - 1);
             p.drawEllipse(3, 3, s - 7, s - 7);
             // The pointer runs from the middle of the knob straight up.
             p.drawLine(s / 2, s / 2, s / 2, 4);
         }},
        {"SWITCHES", 1015, "Fan Switch", "Fan Switch.bmp", 16,
         [&](QPainter& p, int s) {
             // A narrow rocker on the left, a blue fan disc on the right.
             p.setPen(QPen(Qt::black, 1));
             p.drawRect(0, 0, s - 1, s - 1);
             // A filled rectangle without outline is exactly as large as asked, here columns 3 to
             // 5, which leaves the right half to the disc.
             p.fillRect(3, 3, 3, s - 6, Qt::black);
             p.setPen(blue);
             p.setBrush(blue);
             p.drawEllipse(s / 2, s / 2 - 3, 5, 6);
             p.setBrush(Qt::NoBrush);
         }},
        {"LIGHTS", 1021, "LED Downlight", "LED Downlight.bmp", 25,
         [&](QPainter& p, int s) { lamp(p, s, amber); }},
        {"LIGHTS", 1022, "Ceiling Light", "Ceiling Light.bmp", 25,
         [](QPainter& p, int s) { lamp(p, s, Qt::white); }},
        {"LIGHTS", 1023, "Wall Light", "Wall Light.bmp", 25,
         [&](QPainter& p, int s) {
             lamp(p, s, amber);
             // Drawn after the lamp, so the thick line lies over the bottom edge of the circle.
             p.setPen(QPen(Qt::black, 2));
             p.drawLine(0, s - 2, s - 1, s - 2);
         }},
        {"LIGHTS", 1024, "Outdoor Flood Light", "Outdoor Flood Light.bmp", 25,
         [&](QPainter& p, int s) {
             p.setPen(Qt::black);
             p.setBrush(amber);
             // The right side is taller than the left, rows 1 to 23 against 4 to 20, which gives
             // the flared shape.
             p.drawPolygon(QPolygon(
                 {QPoint(2, 4), QPoint(s - 3, 1), QPoint(s - 3, s - 2), QPoint(2, s - 5)}));
         }},
        {"LIGHTS", 1025, "Exhaust Fan", "Exhaust Fan.bmp", 25,
         [&](QPainter& p, int s) {
             // A square grille with three solid blue blades.
             p.setPen(Qt::black);
             p.drawRect(0, 0, s - 1, s - 1);
             p.setPen(blue);
             p.setBrush(blue);
             const QRect disc(3, 3, s - 7, s - 7);
             // Pie angles are in sixteenths of a degree, counter-clockwise from three o'clock. The
             // blades start 120 degrees apart and span 50, leaving gaps of 70; the last one runs
             // on past 0.
             for (int start : {90, 210, 330})
                 p.drawPie(disc, start * 16, 50 * 16);
             p.setBrush(Qt::NoBrush);
         }},
        {"LIGHTS", 1026, "Smoke Alarm", "Smoke Alarm.bmp", 25,
         [&](QPainter& p, int s) {
             p.setPen(Qt::black);
             p.drawEllipse(1, 1, s - 3, s - 3);
             letters(p, s, "SA", red);
         }},
        {"DATA", 1031, "Data Point", "Data Point.bmp", 16,
         [&](QPainter& p, int s) {
             p.setPen(blue);
             p.drawRect(0, 0, s - 1, s - 1);
             p.fillRect(4, 5, s - 8, s - 9, blue);
             // A tab four pixels wide under the body: it shares row 11 with it and sticks out in
             // row 12.
             p.fillRect(6, s - 5, s - 12, 2, blue);
         }},
        {"DATA", 1032, "TV Point", "TV Point.bmp", 16,
         [&](QPainter& p, int s) {
             p.setPen(blue);
             p.drawRect(0, 0, s - 1, s - 1);
             letters(p, s, "TV", blue);
         }},
        {"DATA", 1033, "Phone Point", "Phone Point.bmp", 16,
         [&](QPainter& p, int s) {
             p.setPen(blue);
             p.drawRect(0, 0, s - 1, s - 1);
             letters(p, s, "T", blue);
         }},
        {"DISTRIBUTION", 1041, "Switchboard", "Switchboard.bmp", 25,
         [&](QPainter& p, int s) {
             p.setPen(Qt::black);
             p.setBrush(QColor(210, 210, 210));
             p.drawRect(0, 0, s - 1, s - 1);
             // The bars are two pixels wide with gaps of two. At size 25 they start at 3, 7, 11,
             // 15 and 19, five in all.
             for (int x = 3; x < s - 3; x += 4)
                 p.fillRect(x, 8, 2, 8, Qt::black);
         }},
        {"DISTRIBUTION", 1042, "Sub Board", "Sub Board.bmp", 25,
         [&](QPainter& p, int s) {
             p.setPen(Qt::black);
             p.setBrush(QColor(210, 210, 210));
             p.drawRect(3, 3, s - 7, s - 7);
             // The smaller box leaves room for four bars, starting at 6, 10, 14 and 18.
             for (int x = 6; x < s - 6; x += 4)
                 p.fillRect(x, 9, 2, 6, Qt::black);
         }},
        {"DISTRIBUTION", 1043, "Isolating Switch", "Isolating Switch.bmp", 25,
         [&](QPainter& p, int s) {
             p.setPen(Qt::black);
             p.drawRect(0, 0, s - 1, s - 1);
             p.setPen(QPen(red, 3));
             p.drawLine(6, s - 7, s - 7, 6);
         }},
    };

    // The picture that stands in for a missing symbol.
    const QImage missing = symbol(16, [](QPainter& p, int) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawRect(0, 0, 15, 15);
        p.setPen(QPen(Qt::black, 2));
        // Four strokes and a separate dot form a question mark.
        p.drawLine(5, 5, 8, 3);
        p.drawLine(8, 3, 11, 5);
        p.drawLine(11, 5, 8, 9);
        p.drawLine(8, 9, 8, 10);
        p.drawPoint(8, 13);
    });
    if (!missing.save(out + "/Default Component Image.bmp", "BMP"))
        return 1;
    for (const Item& item : items) {
        // Symbols are drawn and saved one at a time; the first failure ends the run before the
        // suite file is written.
        if (!symbol(item.size, item.draw).save(out + "/" + item.file, "BMP"))
            return 1;
    }

    // Cost items in code order: code, description, category, unit, cost, margin, range.
    QStringList costItems = {
        "BATTEN,Batten holder,LIGHTING,each,4.5,30,",
        "CAB-15,TPS cable 1.5mm,CABLE,m,1.3,20,",
        "CAB-25,TPS cable 2.5mm,CABLE,m,1.8,20,",
        "CAB-6MM,TPS cable 6mm,CABLE,m,4.6,20,",
        "CAB-3C15,TPS cable 1.5mm 3 core + earth,CABLE,m,2.1,20,",
        "CAT6,Cat6 data cable,CABLE,m,0.9,25,",
        "COAX,RG6 coax cable,CABLE,m,1.1,25,",
        "COOKER,Cooker connection unit,SOCKETS,each,38,30,",
        "DATA-RJ45,Cat6 RJ45 outlet,DATA,each,12,35,",
        "DIMMER,LED dimmer mechanism,SWITCHES,each,32,30,",
        "DOWNLIGHT,LED downlight 10W,LIGHTING,each,18,35,",
        "FAN-150,Exhaust fan 150mm,LIGHTING,each,55,30,",
        "FLOOD-30,LED flood light 30W,LIGHTING,each,45,30,",
        "GPO-DBL,Double socket outlet,SOCKETS,each,8.5,30,",
        "GPO-SGL,Single socket outlet,SOCKETS,each,6.5,30,",
        "GPO-USB,Double socket with USB,SOCKETS,each,28,30,",
        "GPO-WP,Weatherproof socket,SOCKETS,each,22,30,",
        "ISO-20A,Isolating switch 20A,DISTRIBUTION,each,24,30,",
        "MCB-20A,Circuit breaker 20A,DISTRIBUTION,each,14,30,",
        "MOUNT,Mounting block,SUNDRY,each,1.2,40,",
        "PHONE,Phone outlet,DATA,each,7.5,35,",
        "RCD-40A,RCD 40A 30mA,DISTRIBUTION,each,65,30,",
        "SMOKE,Smoke alarm 240V,LIGHTING,each,38,30,",
        "SWB-12,Switchboard enclosure 12 way,DISTRIBUTION,each,180,25,",
        "SWB-6,Sub board enclosure 6 way,DISTRIBUTION,each,95,25,",
        "SW-1G,One gang switch,SWITCHES,each,5.5,30,",
        "SW-2G,Two gang switch,SWITCHES,each,7.2,30,",
        "SW-2W,Two way switch,SWITCHES,each,6,30,",
        "TIME-HR,Electrician labour,TIME,hr,65,20,",
        "TV-PT,TV coax outlet,DATA,each,9,35,",
        "WALL-LT,Wall light fitting,LIGHTING,each,35,30,",
    };
    // The list above is only roughly in order: "SWB-12" stands before "SW-1G", yet "-" sorts
    // before "B". Whole lines can be compared because the code comes first and the comma after it
    // sorts before any character used in the codes.
    std::sort(costItems.begin(), costItems.end());

    // Bills of materials: type, code, quantity, range; written in code order.
    QStringList bom = {
        "1001,GPO-SGL,1,",   "1001,MOUNT,1,",      "1001,CAB-25,6,",     "1001,TIME-HR,0.5,",
        "1002,GPO-DBL,1,",   "1002,MOUNT,1,",      "1002,CAB-25,6,",     "1002,TIME-HR,0.5,",
        "1003,GPO-USB,1,",   "1003,MOUNT,1,",      "1003,CAB-25,6,",     "1003,TIME-HR,0.6,",
        "1004,GPO-WP,1,",    "1004,CAB-25,8,",     "1004,TIME-HR,0.75,", "1005,COOKER,1,",
        "1005,CAB-6MM,8,",   "1005,TIME-HR,1,",    "1011,SW-1G,1,",      "1011,MOUNT,1,",
        "1011,CAB-15,5,",    "1011,TIME-HR,0.4,",  "1012,SW-2G,1,",      "1012,MOUNT,1,",
        "1012,CAB-15,8,",    "1012,TIME-HR,0.5,",  "1013,SW-2W,1,",      "1013,MOUNT,1,",
        "1013,CAB-3C15,8,",  "1013,TIME-HR,0.5,",  "1014,DIMMER,1,",     "1014,MOUNT,1,",
        "1014,CAB-15,5,",    "1014,TIME-HR,0.5,",  "1015,SW-1G,1,",      "1015,MOUNT,1,",
        "1015,CAB-15,5,",    "1015,TIME-HR,0.4,",  "1021,DOWNLIGHT,1,",  "1021,CAB-15,3,",
        "1021,TIME-HR,0.3,", "1022,BATTEN,1,",     "1022,CAB-15,3,",     "1022,TIME-HR,0.3,",
        "1023,WALL-LT,1,",   "1023,CAB-15,4,",     "1023,TIME-HR,0.5,",  "1024,FLOOD-30,1,",
        "1024,CAB-15,6,",    "1024,TIME-HR,0.75,", "1025,FAN-150,1,",    "1025,CAB-15,4,",
        "1025,TIME-HR,1,",   "1026,SMOKE,1,",      "1026,CAB-15,4,",     "1026,TIME-HR,0.4,",
        "1031,DATA-RJ45,1,", "1031,CAT6,15,",      "1031,TIME-HR,0.5,",  "1032,TV-PT,1,",
        "1032,COAX,15,",     "1032,TIME-HR,0.5,",  "1033,PHONE,1,",      "1033,CAT6,15,",
        "1033,TIME-HR,0.4,", "1041,SWB-12,1,",     "1041,MCB-20A,6,",    "1041,RCD-40A,2,",
        "1041,TIME-HR,4,",   "1042,SWB-6,1,",      "1042,MCB-20A,3,",    "1042,RCD-40A,1,",
        "1042,CAB-6MM,10,",  "1042,TIME-HR,2.5,",  "1043,ISO-20A,1,",    "1043,CAB-25,6,",
        "1043,TIME-HR,0.5,",
    };
    // Only the code is compared, since a row begins with its type. The stable sort keeps rows of
    // one code as listed, so the MOUNT rows still run 1001, 1002, 1003 and on.
    std::stable_sort(bom.begin(), bom.end(), [](const QString& a, const QString& b) {
        return a.section(',', 1, 1) < b.section(',', 1, 1);
    });

    // Each standard rate is its bill of materials at the cost items' own margins, rounded up to
    // whole five dollars, so a first quote covers what the job costs.
    QMap<QString, double> markedUp; // cost item code -> marked-up unit price
    // Cost is field 4 and margin field 5, a percentage added to the cost: GPO-SGL gives 6.5 * 1.30
    // = 8.45. A comma inside a description would shift both fields.
    for (const QString& item : costItems)
        markedUp[item.section(',', 0, 0)] =
            item.section(',', 4, 4).toDouble() * (1 + item.section(',', 5, 5).toDouble() / 100);
    QMap<int, double> bomTotal;
    // Type 1001 adds 8.45 for the socket, 1.68 for the block, 12.96 for the cable and 39 for
    // labour, 62.09 in all. Codes must match the cost items exactly: an unknown one counts as 0
    // and lowers the rate without any message.
    for (const QString& row : bom)
        bomTotal[row.section(',', 0, 0).toInt()] +=
            row.section(',', 2, 2).toDouble() * markedUp.value(row.section(',', 1, 1));
    auto rateOf = [&](int type) {
        // For 62.09 this is 12.418 fives, rounded up to 13, so the rate is 65. The tiny amount
        // taken off keeps a total that should be an exact multiple of five, but came out a hair
        // above it through floating point, from being raised by another five dollars.
        return QString::number(int(std::ceil(bomTotal.value(type) / 5 - 1e-9)) * 5);
    };

    // The suite in the order the program writes it: categories sorted, then the reserved ones.
    QStringList lines{"// TabName,UniqueID,Description,ImageFile.bmp,StdRate,ShowList,ShowLegend",
                      "// Note - components on the same tab must be listed together", ""};
    // Sorting by category first keeps the components of one tab together, as the note in the
    // file's heading demands.
    QList<Item> sorted = items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) {
        if (a.category != b.category)
            return a.category < b.category;
        return a.description < b.description;
    });
    // Nine fields are written though the heading names seven; the two empty ones give the closing
    // ",,". The first socket of the bill of materials becomes "SOCKETS,1001,Single Socket,Single
    // Socket.bmp,65,1,1,,".
    for (const Item& i : sorted)
        lines << QStringList{i.category,
                             QString::number(i.type),
                             i.description,
                             i.file,
                             rateOf(i.type),
                             "1",
                             "1",
                             "",
                             ""}
                     .join(",");
    // These come after the sorted lines and have a rate of 0 and no place in the list, only in the
    // legend. Their three pictures are not drawn by this tool.
    lines << "CABLE CALCULATIONS,902,Cable Path Junction,Cable Path Junction 16x16.bmp,0,0,1,,"
          << "CABLE CALCULATIONS,901,Measurement Marker,Measurement Marker 16x16.bmp,0,0,1,,"
          << "CIRCUIT COUNTER,900,Circuit Counter,Circuit Counter 16x16.bmp,0,0,1,,";

    // A marker line opens each of the two sections after the components; the rows follow in the
    // order sorted above.
    lines << "~SubComponents~" << costItems;

    lines << "~SubComponentsBOM~" << bom;

    QFile file(out + "/Components.txt");
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // Lines end in CR LF, the last one included. Names and descriptions must stay within Latin-1,
    // since other characters are lost in this conversion.
    file.write((lines.join("\r\n") + "\r\n").toLatin1());
    // Flushing pushes out the buffered text before the exit code is chosen, so a failure at that
    // point is reported as 1.
    return file.flush() ? 0 : 1;
}
