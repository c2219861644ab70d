// The printed plan: one page with a double border, a heading with the project and plan names,
// the company and the contact person, and the plan's export image scaled to fill the rest. The
// positions are device pixels of the printable area, so the page is laid out for the printer's
// resolution before it is drawn.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QPrinter;

struct PrintPlanLayout {
    long double scale = 0;
    QRect image; // where the export image is stretched to
};

// The image keeps its proportions, limited by the page's width less 100 and its height less 350
// pixels, with its top-left corner at (25, 320).
PrintPlanLayout printPlanLayout(QSize page, QSize image);

struct PrintPlanTexts {
    QString projectName, planName, companyName, contactPerson;
};

// Draws the page on painter, whose device is page pixels large.
void paintPrintedPlan(QPainter& painter, QSize page, const PrintPlanTexts& texts,
                      const QImage& image);

// The printer resolution at which the layout's fixed pixel positions fit the paper: the texts
// sit where they were designed for a 600 dpi printer, whatever the printer's own resolution.
inline constexpr int printPlanResolution = 600;

// The printer of "Print Plan", one for the program's run: it keeps what the user chose in its
// dialog.
QPrinter& planPrinter();

// Sets up the printer for the plan page: landscape, one copy, the layout's resolution.
void preparePlanPrinter(QPrinter& printer);

// Prints the page on the printer; false, with the reason, when the printer could not start.
bool printPlanPage(QPrinter& printer, const PrintPlanTexts& texts, const QImage& image,
                   QString* error = nullptr);
