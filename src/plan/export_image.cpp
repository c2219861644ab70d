// Composing a plan's export image; see the header.
#include "plan/export_image.h"

#include "common/paths.h"
#include "plan/plan_frame.h"
#include "plan/plan_geometry.h"
#include "plan/plan_picture_file.h"
#include "plan/plan_pictures.h"
#include "plan/plan_view.h"
#include "platform/table/table_field.h"
#include "platform/table/virtual_table.h"

#include <QPainter>
#include <algorithm>

namespace {

int intField(const VirtualTable& t, const char* name) {
    // A table without the field yields 0 instead of being asked for it.
    return t.fieldIndex(name) >= 0 ? t.asInteger(name) : 0;
}

QString textField(const VirtualTable& t, const char* name) {
    return t.fieldIndex(name) >= 0 ? t.asString(name) : QString();
}

QString noImageText(const QString& caption) {
    return "The export image of plan: " + caption + " could not be made.";
}

} // namespace

// Takes the values out of the row, so the result no longer depends on where the table's cursor
// stands afterwards.
ExportPlanDetails ExportPlanDetails::fromCurrentRow(const VirtualTable& t) {
    ExportPlanDetails d;
    d.TabSheetNumber = intField(t, "TabSheetNumber");
    d.TabSheetCaption = textField(t, "TabSheetCaption");
    d.TabSheetImage = textField(t, "TabSheetImage");
    d.ImageZoom = textField(t, "ImageZoom");
    d.ImageWidth = intField(t, "ImageWidth");
    d.ImageHeight = intField(t, "ImageHeight");
    d.HorizontalOffset = intField(t, "HorizontalOffset");
    d.VerticalOffset = intField(t, "VerticalOffset");
    d.CornerTLX = intField(t, "CornerTLX");
    d.CornerTLY = intField(t, "CornerTLY");
    d.LegendColumns = intField(t, "LegendColumns");
    d.LegendHeight = intField(t, "LegendHeight");
    d.LegendTLX = intField(t, "LegendTLX");
    d.LegendTLY = intField(t, "LegendTLY");
    return d;
}

// Both points are top-left corners of handles, so one handle side is added to reach the far edge
// of the second: x from 100 to 500 gives 400 + FrameHandleSize. Handles the wrong way round can
// give a zero or negative size, which compileExportImage refuses.
QSize exportFrameSize(QPoint topLeftHandle, QPoint bottomRightHandle) {
    return QSize(bottomRightHandle.x() - topLeftHandle.x() + FrameHandleSize,
                 bottomRightHandle.y() - topLeftHandle.y() + FrameHandleSize);
}

QImage exportPlanPicture(const QImage& picture, const QString& imageZoom, int imageWidth,
                         int imageHeight) {
    // Without a stored size the picture keeps its own pixels, and the zoom is not applied either.
    if (imageWidth == 0 || imageHeight == 0)
        return picture;
    const double f = planZoomFactor(imageZoom);
    // At 32 bits, as the image it is drawn on: no converted copy is made while drawing.
    return smoothResized(picture, zoomedLength(imageWidth, f), zoomedLength(imageHeight, f),
                         QImage::Format_RGB32);
}

// The legend is not scaled: what exceeds width or height is cut off at the right and bottom, and a
// smaller legend leaves white there.
QImage exportLegendPicture(const QImage& legend, int width, int height) {
    if (width <= 0 || height <= 0 || legend.isNull())
        return QImage();
    QImage out(width, height, QImage::Format_RGB32);
    // QImage shows a failed allocation by being null, and a null legend is skipped when the parts
    // are composed.
    if (out.isNull())
        return out;
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(QPoint(0, 0), legend);
    return out;
}

QVector<ExportComponentPicture> exportComponentPictures(const VirtualTable& t, int plan,
                                                        const PlanView& page) {
    QVector<ExportComponentPicture> out;
    const int count = t.recordCount();
    const TableField tabColumn(t, "TabLocationTag");
    const TableField tagColumn(t, "ComponentTag");
    const TableField nameColumn(t, "Name");
    const TableField xColumn(t, "LocationX");
    const TableField yColumn(t, "LocationY");
    // Without the plan or the name column no row can be matched to a picture on the page.
    if (count == 0 || !tabColumn.exists() || !nameColumn.exists())
        return out;
    for (int p = 0; p < count; ++p) {
        if (tabColumn.intAt(t, p) != plan)
            continue;
        const QString name = nameColumn.textAt(t, p);
        // The pictures come from the page, so a component without an item there has nothing to
        // draw.
        if (!page.hasItem(name))
            continue;
        out.append({tagColumn.intAt(t, p), QPoint(xColumn.intAt(t, p), yColumn.intAt(t, p)),
                    page.itemPicture(name)});
    }
    // A component placed later is drawn over an earlier one whatever order the table stands in.
    std::stable_sort(out.begin(), out.end(),
                     [](const ExportComponentPicture& a, const ExportComponentPicture& b) {
                         // Rows with equal tags keep the table's order, because the sort is
                         // stable.
                         return a.ComponentTag < b.ComponentTag;
                     });
    return out;
}

ExportImage composeExportImage(const ExportImageParts& parts) {
    ExportImage out;
    if (parts.frame.isEmpty())
        return out;
    out.image = QImage(parts.frame, QImage::Format_RGB32);
    if (out.image.isNull())
        return out;
    out.image.fill(Qt::white);
    // The image is the frame's part of a white surface of the plan's scrollable size: drawing
    // into the frame directly, clipped to the surface, gives the same pixels without the surface.
    const QRect surface = QRect(QPoint(0, 0), parts.surface).translated(-parts.frameTopLeft);
    // With a surface 1000 wide and the frame's corner at x 800, the surface spans -800 to 200 in
    // the frame. A frame 400 wide then shows the plan in its first 200 pixels and stays white in
    // the rest.
    const QRect visible = surface & out.image.rect();
    // A frame wholly off the surface gives a white image, not a null one, so the caller does not
    // take it for a failure. The lines callback is not run in that case.
    if (visible.isEmpty())
        return out;
    QPainter painter(&out.image);
    painter.setClipRect(visible);
    const QPoint origin = parts.frameTopLeft;
    // The order of drawing decides what covers what: plan picture, lines, components, then the
    // legend on top. Positions are in plan coordinates, so each has the frame's corner subtracted;
    // the lines callback is handed that corner to do the same.
    if (!parts.planPicture.isNull())
        painter.drawImage(parts.planPictureAt - origin, parts.planPicture);
    if (parts.lines)
        out.lines = parts.lines(painter, origin);
    for (const ExportComponentPicture& c : parts.components)
        if (!c.picture.isNull())
            painter.drawImage(c.location - origin, c.picture);
    if (!parts.legend.isNull())
        painter.drawImage(parts.legendAt - origin, parts.legend);
    return out;
}

QString exportItemPictureFailureText(const QString& file, const QString& caption) {
    return "Image file : " + nativePath(file) + "\n\nFor an Image item on Plan: " + caption +
           " could not be read.";
}

// Settles the plan picture first, then the frame, then gathers the remaining parts and draws them.
// Each failure returns at once with only the error text set, so a caller never gets a half-made
// image.
ExportImageOutcome compileExportImage(const ExportImageRequest& r) {
    ExportImageOutcome out;
    const ExportPlanDetails& d = r.details;
    if (!r.page) {
        out.error = noImageText(d.TabSheetCaption);
        return out;
    }
    const PlanView& page = *r.page;

    // The plan picture, or the white square of a plan without one.
    QImage picture = whiteSpacePicture();
    QPoint pictureAt(d.HorizontalOffset, d.VerticalOffset);
    const QString file = planPicturePath(r.tabImageFolder, d.TabSheetImage);
    QSize zoomed; // invalid: the picture is drawn at its own size
    if (d.ImageWidth != 0 && d.ImageHeight != 0) {
        const double f = planZoomFactor(d.ImageZoom);
        zoomed = QSize(zoomedLength(d.ImageWidth, f), zoomedLength(d.ImageHeight, f));
    }
    // The page's picture, when it was made from this file as it stands, at this size and offset,
    // is what reading and resampling the file again would give, white margins included: it is
    // drawn as it is.
    // (A page with no note, as one whose picture is missing, is not asked for its pixels.)
    const QImage shown =
        !file.isEmpty() && hasPlanPagePictureNote(d.TabSheetNumber)
            ? page.itemPicture(QStringLiteral("PlanImage") + QString::number(d.TabSheetNumber))
            : QImage();
    // The file's stamp is taken now, so the page's picture is compared with the file's present
    // state, not with that at the time it was loaded.
    const bool asShown =
        !shown.isNull() &&
        isNotedPlanPagePicture(d.TabSheetNumber, shown,
                               PlanPictureOrigin{planPictureStamp(file), zoomed, pictureAt});
    if (asShown) {
        picture = shown;
        // The offset is already part of the page's picture as white margins; keeping it here would
        // shift the plan twice.
        pictureAt = QPoint(0, 0);
    } else if (!file.isEmpty()) {
        const PlanPictureLoad loaded = loadPlanPicture(file);
        if (!loaded.ok()) {
            out.error = planPictureFailureText(loaded, file, d.TabSheetCaption);
            return out;
        }
        picture = loaded.image;
    }
    // Tested before exportPlanPicture resamples to this size. A plan without a stored size leaves
    // zoomed invalid and skips the test.
    if (zoomed.isValid() && planPictureTooLarge(zoomed)) {
        out.error = planPictureTooLargeText(zoomed, file, d.TabSheetCaption);
        return out;
    }

    ExportImageParts parts;
    // Only the size comes from the handles on the page. The frame's corner is read from the
    // details row below, so that row must agree with the handles for the image to show the framed
    // part.
    parts.frame = exportFrameSize(page.itemRect("ExportTopLeft").topLeft(),
                                  page.itemRect("ExportBottomRight").topLeft());
    // Caught here to tell the user what to move; composeExportImage would only return a null
    // image, which ends in the general text.
    if (parts.frame.width() <= 0 || parts.frame.height() <= 0) {
        out.error = "The Plan Frame of plan: " + d.TabSheetCaption +
                    " has no area.\n\nMove its Bottom Right corner below and to the right of its "
                    "Top Left corner.";
        return out;
    }
    if (planPictureTooLarge(parts.frame)) {
        out.error = "The Plan Frame of plan: " + d.TabSheetCaption + " is too large to export (" +
                    QString::number(parts.frame.width()) + " x " +
                    QString::number(parts.frame.height()) + " pixels).";
        return out;
    }
    parts.surface = page.rangeSize();
    parts.frameTopLeft = QPoint(d.CornerTLX, d.CornerTLY);
    // The page's picture is already at its zoomed size and must not be resampled again.
    parts.planPicture =
        asShown ? picture : exportPlanPicture(picture, d.ImageZoom, d.ImageWidth, d.ImageHeight);
    // Drops this reference to the unscaled picture before the export image is allocated, so that a
    // large plan need not be held in memory twice for its sake.
    picture = QImage();
    parts.planPictureAt = pictureAt;
    parts.lines = r.lines;
    if (r.vtPlacedComponents)
        parts.components = exportComponentPictures(*r.vtPlacedComponents, d.TabSheetNumber, page);
    // A page without this item leaves the legend null and the image is made without one. The width
    // follows from the columns: 3 columns at 120 pixels give 360.
    if (page.hasItem("LegendCorner"))
        parts.legend = exportLegendPicture(page.itemPicture("LegendCorner"),
                                           d.LegendColumns * r.legendColumnWidth, d.LegendHeight);
    parts.legendAt = QPoint(d.LegendTLX, d.LegendTLY);

    ExportImage composed = composeExportImage(parts);
    // An unreadable item picture comes to light only while the lines are drawn, so the finished
    // image is discarded here. The message names the first such file only.
    if (!composed.lines.unreadablePictures.isEmpty()) {
        out.error = exportItemPictureFailureText(composed.lines.unreadablePictures.first(),
                                                 d.TabSheetCaption);
        return out;
    }
    // The frame is known to have an area by now, so a null image means that its memory could not
    // be allocated.
    if (composed.image.isNull()) {
        out.error = noImageText(d.TabSheetCaption);
        return out;
    }
    out.image = std::move(composed.image);
    out.lines = std::move(composed.lines);
    return out;
}
