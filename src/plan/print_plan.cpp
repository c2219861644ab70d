#include "plan/print_plan.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <cmath>

PrintPlanLayout printPlanLayout(QSize page, QSize image) {
    PrintPlanLayout layout;
    if (image.width() <= 0 || image.height() <= 0)
        return layout;
    const long double byWidth = (long double)(page.width() - 100) / image.width();
    const long double byHeight = (long double)(page.height() - 350) / image.height();
    layout.scale = std::min(byWidth, byHeight);
    if (layout.scale < 0)
        layout.scale = 0;
    const int w = int(std::trunc(image.width() * layout.scale));
    const int h = int(std::trunc(image.height() * layout.scale));
    layout.image = QRect(25, 320, w, h);
    return layout;
}

void paintPrintedPlan(QPainter& painter, QSize page, const PrintPlanTexts& texts,
                      const QImage& image) {
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // A stroked rectangle reaches one pixel past its size: the outer border's right and bottom
    // edges fall on the page's last pixels, the inner one 20 pixels in from every side.
    painter.drawRect(QRect(0, 0, page.width() - 1, page.height() - 1));
    painter.drawRect(QRect(20, 20, page.width() - 40, page.height() - 40));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(true);
    painter.setFont(font);
    // Texts stand with their top at the given point, as the printer canvas writes them.
    const auto write = [&](int x, int y, const QString& text) {
        painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
    };
    write(50, 50, texts.projectName + QStringLiteral(" : ") + texts.planName);
    write(4000, 50, texts.companyName);
    write(4000, 150, texts.contactPerson);
    const PrintPlanLayout layout = printPlanLayout(page, image.size());
    if (!layout.image.isEmpty())
        painter.drawImage(layout.image, image);
    painter.restore();
}

QPrinter& planPrinter() {
    // Never destroyed: a printer must not outlive the application object's print support.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

void preparePlanPrinter(QPrinter& printer) {
    printer.setResolution(printPlanResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(1);
}

bool printPlanPage(QPrinter& printer, const PrintPlanTexts& texts, const QImage& image,
                   QString* error) {
    // The dialog may have changed the printer; the layout needs its own resolution back.
    printer.setResolution(printPlanResolution);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("The printer could not be started");
        return false;
    }
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    paintPrintedPlan(painter, area.size(), texts, image);
    painter.end(); // the page is sent whatever happened while it was drawn
    return true;
}
