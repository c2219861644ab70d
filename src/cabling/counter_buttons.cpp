/*
 * Turns one entry of a list into a tool button. The entry text is parsed as a type number and
 * looked up in the catalogue, and the record found supplies the picture, hint and caption. The
 * values start as those of an unknown component, so a failed parse or lookup leaves them in place.
 */
#include "cabling/counter_buttons.h"

#include "cabling/circuit_counters.h"
#include "catalogue/catalogue_symbols.h"
#include "catalogue/component_grid_cells.h"
#include "catalogue/fm_edit_component_details.h"
#include "catalogue/palette_layout.h"
#include "common/number_text.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>

QString fittedButtonCaption(const QString& caption, int width, int pictureWidth,
                            const QFontMetrics& metrics) {
    return fitPaletteCaption(caption, width, pictureWidth,
                             [&](const QString& s) { return metrics.horizontalAdvance(s); });
}

TSpeedButton* counterEntryButton(const VirtualTable& components, int position, const QString& entry,
                                 int width, const QFontMetrics& metrics, QString* fullCaption) {
    // Made without a parent, so the caller has to put it in a layout or widget, or delete it.
    auto* button = new TSpeedButton;
    int type = 0;
    const bool number = TryStrToInt(entry, type);
    button->Tag = type;
    QImage picture = defaultComponentSymbol();
    QString hint = QStringLiteral("Unknown Component");
    QString caption;
    // Text that is not a number skips the lookup and ends like a number the catalogue lacks.
    if (const std::optional<CatalogueType> known =
            number ? findCatalogueType(components, type) : std::nullopt) {
        picture = componentSymbol(known->glyphImageFile);
        hint = known->description;
        caption = QString::number(position) + " > " + known->description;
    }
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    button->setIconSize(picture.size());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setLayoutDirection(Qt::RightToLeft); // the picture to the right of the caption
    button->setAutoRaise(true);
    button->setFixedSize(width, picture.height() + 8);
    button->setToolTip(hint);
    if (!caption.isEmpty())
        button->setText(fittedButtonCaption(caption, width, picture.width(), metrics));
    // Lets the caller keep the whole text when the button shows a shortened one; it is empty for
    // an unknown type.
    if (fullCaption)
        *fullCaption = caption;
    return button;
}
