// The export image of a plan: one bitmap of the framed part of a plan, composed from its rows and
// its page's item pictures (plan picture at the plan's zoom, lines and items, component pictures,
// legend), never captured from the screen, so it holds no grid, frame outline, handles or markers.
// The functions here work over rows, a PlanView and plain values, so tests need no main window.
#pragma once

#include "cabling/line_renderer.h"
#include "plan/plan_legend.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

class PlanView;
class QPainter;
class VirtualTable;

// The fields of the plan's vtPlanDetails row that the composition reads.
struct ExportPlanDetails {
    int TabSheetNumber = 0;
    QString TabSheetCaption;
    QString TabSheetImage;
    QString ImageZoom;
    int ImageWidth = 0;
    int ImageHeight = 0;
    int HorizontalOffset = 0;
    int VerticalOffset = 0;
    int CornerTLX = 0;
    int CornerTLY = 0;
    int LegendColumns = 0;
    int LegendHeight = 0;
    int LegendTLX = 0;
    int LegendTLY = 0;

    static ExportPlanDetails fromCurrentRow(const VirtualTable& vtPlanDetails);
};

// The size of the framed area: from the top-left handle's top-left pixel to the bottom-right
// handle's bottom-right pixel (both handles 25 x 25).
QSize exportFrameSize(QPoint topLeftHandle, QPoint bottomRightHandle);

// The plan picture as the export shows it: resampled to the stored size at the plan's zoom when
// both stored sides are not 0, otherwise at the picture's own size.
QImage exportPlanPicture(const QImage& picture, const QString& imageZoom, int imageWidth,
                         int imageHeight);

// The legend picture cut to (or padded with white to) width x height from its top-left corner;
// a null image when either side is not above 0.
QImage exportLegendPicture(const QImage& legend, int width, int height);

// A placed component's picture as the page shows it, at its row's location.
struct ExportComponentPicture {
    int ComponentTag = 0;
    QPoint location;
    QImage picture;
};

// The components of plan in ComponentTag order (a later one covers an earlier one), each with the
// current picture of the page's control of its Name, shown or hidden; rows without a control are
// left out. The table's cursor does not move.
QVector<ExportComponentPicture> exportComponentPictures(const VirtualTable& vtPlacedComponents,
                                                        int plan, const PlanView& page);

// Draws the plan's lines and items in plan coordinates; origin is the plan point at the device's
// top-left.
using ExportLinePainter = std::function<LinePaintResult(QPainter& painter, QPoint origin)>;

// Everything the image is made of, in plan coordinates.
struct ExportImageParts {
    QSize surface;        // the plan's whole scrollable area; nothing shows beyond it
    QPoint frameTopLeft;  // the plan point at the image's top-left (CornerTLX, CornerTLY)
    QSize frame;          // the image's size
    QImage planPicture;   // as zoomed
    QPoint planPictureAt; // (HorizontalOffset, VerticalOffset)
    ExportLinePainter lines;
    QVector<ExportComponentPicture> components;
    QImage legend; // as cut; null: none
    QPoint legendAt;
};

struct ExportImage {
    QImage image;
    LinePaintResult lines; // what drawing the lines worked out, for the caller to apply
};

// The image, white where nothing is drawn and wherever the frame reaches beyond the surface.
// The order decides what covers what: plan picture, lines and items, components, legend.
ExportImage composeExportImage(const ExportImageParts& parts);

// The whole composition of one plan from its rows and its page, or the message that ends it.
struct ExportImageRequest {
    ExportPlanDetails details;
    const PlanView* page = nullptr;
    const VirtualTable* vtPlacedComponents = nullptr;
    QString tabImageFolder; // the plan image folder setting, ending with "\"
    int legendColumnWidth = LegendColumnWidth;
    ExportLinePainter lines;
};

struct ExportImageOutcome {
    QImage image;
    LinePaintResult lines;
    QString error; // the message to show when no image was made
    bool ok() const { return error.isEmpty(); }
};

ExportImageOutcome compileExportImage(const ExportImageRequest& request);

// The message for an image item whose picture file exists but cannot be read.
QString exportItemPictureFailureText(const QString& file, const QString& caption);
