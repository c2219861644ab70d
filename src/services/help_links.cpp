// The help site's address and the table of the help window's topic links.
#include "services/help_links.h"

#include <QAbstractButton>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

// The closing slash matters: helpTopicAddress joins the topic on without adding a separator.
QString helpSiteBaseAddress() {
    return QStringLiteral("http://www.quorvantide.example/");
}

// Plain joining, with no encoding or checking. The topic "upgrade/#upgrade-history" is appended as
// it stands, so the part after "#" remains an anchor within the page. A topic must not begin with
// a slash, or the address would have two in a row.
QString helpTopicAddress(const QString& topic) {
    return helpSiteBaseAddress() + topic;
}

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference. The entries hold pointers to string literals, which last as long.
const QList<HelpTopicLink>& helpTopicLinks() {
    using G = HelpLinkGroup;
    // The help window lays the links out in this order and starts a heading at each change of
    // group, so a new entry belongs among those of its own group. Names must be unique, because
    // the window finds its labels by name and a repeated one would replace the earlier label
    // there. Topics may repeat: lbProjectExport and Label19 both open "insights/#data-export".
    // Captions are read as UTF-8, which the curly quotes in some of them need.
    static const QList<HelpTopicLink> links = {
        {"lbHome", "Home", "", G::WebsitePages},
        {"lbFeatures", "Features", "features", G::WebsitePages},
        {"lbQuickStartGuide", "Quick Start Guide", "quick-start", G::WebsitePages},
        {"lbUpgrade", "Upgrade", "upgrade", G::WebsitePages},
        {"lbUpgradeHistory", "Upgrade History", "upgrade/#upgrade-history", G::WebsitePages},
        {"lbInsights", "Insights", "insights", G::WebsitePages},
        {"lbAdvancedInsights", "More Insights", "insights2", G::WebsitePages},
        {"lbContactUs", "Contact Us", "contact-us", G::WebsitePages},
        {"lbCloudOption", "Cloud Options", "cloud-option", G::WebsitePages},

        {"lbOpenProject", "Open a Project", "insights/#open-project", G::Projects},
        {"lbProjectInfo", "Project Information", "insights/#project-info", G::Projects},
        {"lbSaveProject", "Saving a Project", "insights/#save-project", G::Projects},
        {"lbProjectExport", "Project Export / Print", "insights/#data-export", G::Projects},
        {"Label19", "Data Export", "insights/#data-export", G::Projects},
        {"lbPrintPlan", "Printing a Plan", "insights/#print-plan", G::Projects},
        {"lbNewProject", "Creating a New Project", "insights/#new-project", G::Projects},

        {"lbAddComponent", "Add Component", "insights/#component-add", G::Configuration},
        {"lbEditCompionent", "Edit Component", "insights/#component-edit", G::Configuration},
        {"lbToolsSettings", "Tools and Settings", "insights/#tools-settings", G::Configuration},
        {"lbMultipleUsers", "Multiple Users", "insights/#multiple-users", G::Configuration},
        {"lbCircuitCounter", "Lighting Circuit Counter", "insights/#circuit-counter",
         G::Configuration},
        {"lbSampleDocuments", "Sample Documents", "features/#sample-documents", G::Configuration},

        {"lbPlacingComponents", "Placing Components", "insights/#placing-components", G::Plans},
        {"lbSelectingComponents", "Selecting Components ...", "insights/#circuit-counter",
         G::Plans},
        {"lbNewPlan", "Creating a New Plan", "insights/#new-plan", G::Plans},
        {"Label16", "Setting the Plan Frame", "insights/#setting-export-frame", G::Plans},
        {"lbPlanDetails", "Plan Details", "insights/#plan-details", G::Plans},
        {"lbCopyPlan", "Copying a Plan", "insights/#copy-plan", G::Plans},
        {"lbDeletePlan", "Deleting a Plan", "insights/#delete-plan", G::Plans},
        {"lbPlanLegend", "Plan Legend", "insights/#plan-legend", G::Plans},
        {"lbPlanGrid", "Grid Line Guide", "insights/#plan-grid", G::Plans},
        {"lbLineDrawing", "Line / Rectangle / Text Label / Image / Memo / Cable Path  Options",
         "insights/#line-drawing", G::Plans},
        {"lbPlanMeasurement", "Plan Measurements", "insights/#plan-measurement", G::Plans},
        {"lbCableCalculations", "Cable Path Calculations", "insights/#cable-calculations",
         G::Plans},
        {"lbLogoOnPlan", "Placing a Logo Image on a Plan", "insights/#logo-on-plan", G::Plans},
        {"lbDataProtection", "Protecting your Data / Moving Projects and Data between Computers",
         "insights/#data-protection", G::Plans},

        {"lbSimplePricingMode", "Simple Pricing Mode", "insights2/#simple-pricing", G::Pricing},
        {"lbCompCalc", "Pricing with Cost Items using the \u201cComponent Calculator\"",
         "insights2/#cost-item-pricing", G::Pricing},
        {"lbCompCalcAndData",
         "Pricing with Downloaded Supplier Price Data and Cost Items using the \u201cComponent "
         "Calculator\"",
         "insights2/#supplier-data-pricing", G::Pricing},
        {"lbCostItems", "Add or Edit a Cost Item", "insights2/#add-edit-cost-item", G::Pricing},
        {"lbCompCalcBuild",
         "Use the \u201cCost Calculator\u201d to build the Cost/Price of a Component",
         "insights2/#use-cost-calc", G::Pricing},
        {"lbProductRangeInCostCalc",
         "Use the Product Range in the \u201cCost Calculator\u201d for Price Comparisons",
         "insights2/#product-range-prices", G::Pricing},
        {"lbCompPriceUpdate", "Update All Component Prices from the Cost Calculator",
         "insights2/#update-comp-prices", G::Pricing},
        {"lbCataLogueDownload", "Catalogue a Supplier's Data File Download",
         "insights2/#catalogue-download", G::Pricing},
        {"lbImportAndMatch", "Import and Match Supplier's Product Data with Quorvantide Cost Items",
         "insights2/#import-match", G::Pricing},
        {"lbUpdateProductPrices", "Update all Product Prices with the latest Supplier Data",
         "insights2/#update-prod-prices", G::Pricing},
        {"lbUpdateCostItemPrices", "Update all Cost Items with the latest Supplier Prices",
         "insights2/#update-cost-item-prices", G::Pricing},
        {"lbViewCostItemQtys", "View / Edit / Export the Materials List for the Project",
         "insights2/#list-cost-item-quant", G::Pricing},
        {"lbTaxesAndExemptions", "Sales Taxes and Exemptions", "insights/#salestaxes", G::Pricing},
    };
    return links;
}

// Draws the icon in code, so no image file has to be supplied. Each call paints a new one. It goes
// through QPixmap, which needs the application object to exist first.
QIcon helpIcon() {
    QImage picture(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this the corners around the disc could show
    // anything.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x5f, 0xbf));
    // The disc runs from 0.5 to 15.5 in both directions. The half pixel left on each side gives
    // the smoothed edge room, so it is not cut off at the border of the image.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off to give the disc no outline; without
    // setting it again the question mark would not appear.
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    // Painting is finished before the image is read, so the conversion does not happen while a
    // painter is still active on it.
    painter.end();
    return QIcon(QPixmap::fromImage(picture));
}

// Sets only the icon and its size; the button's caption is left alone. The button must not be
// null.
void giveHelpIcon(QAbstractButton* button) {
    button->setIcon(helpIcon());
    // Matches the size of the painted picture, so the button does not fall back on the style's
    // default icon size.
    button->setIconSize(QSize(16, 16));
}
