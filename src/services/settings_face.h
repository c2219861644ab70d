// The program's settings as typed values. The settings window's controls hold them (the window
// and the settings file read and write them there); each function here is the one place that
// reads its control, and gives the control's empty value (or the stated default) while the window
// does not exist.
#pragma once

#include <QString>
#include <QVector>

class VirtualTable;

// Whether the settings window exists yet (its values are read from it once it does).
bool settingsAvailable();

// The snap step: the grid size text while the grid is shown, else 1 (an unreadable or
// non-positive size also gives 1).
int snapStepOf(bool gridVisible, const QString& gridSizeText);

// Folders and files. Folder settings end in "\".
QString projectFolder();          // edLocationOfProjectFiles
QString planImageFolder();        // edLocationOfTabImageFiles
QString documentFolder();         // edDocumentFilesLocation
QString quoteFolder();            // edLocationOfQuoteFiles, where exports are offered
QString defaultNotesFile();       // edDefaultNotesFilespec
QString planImageEditor();        // edPlanImageEditApplication
QString krxResolution();          // edKRXResolution, "110" without the window
int saveOption();                 // cbSaveOptions
bool recycleDeletedFiles();       // cbRecycleDeletedFiles
QString componentSuiteFileName(); // edComponentConfigurationFilename
QString componentImageFolder();   // edLocationOfComponentImageFiles

// Pictures.
QString certificateLogo(); // edCertificateLogo
QString cocSignature();    // edCoCSignature

// The user.
QString contactPerson(); // edContactPerson
QString companyName();   // edCompanyName
QString phoneNumber();   // edPhoneNumber
QString mobilePhone();   // edMobilePhone
QString emailAddress();  // edEmailAddress

// The company as the documents show it. Numbered lines are 1 to 3.
QString companyDescription();    // edCompanyDescription
QString companyIdLabel();        // edCompanyIDLabel
QString taxNumber();             // edGSTNumber
QString webSite();               // edWebSite
QString bankAccount();           // edBankAccount
QString postalAddress(int line); // edPostalAddress1..3
QString paymentTerms(int line);  // edPaymentTerms1..3
QString quoteValidity(int line); // edQuoteValidity1..3

// The documents' text files and logos.
QString certificateTextFile();    // edCertificateTextFilespec
QString termsAndConditionsFile(); // edTermsAndConditionsFilespec
QString acceptanceTextFile();     // edAcceptanceTextFilespec
QString stripLogoFile();          // edStripLogoFileFilename
QString blockLogoFile();          // edBlockLogoFileFilename
QString leftTitleLogoFile();      // edLeftHandLogoFileFilename
QString rightTitleLogoFile();     // edRightHandLogoFileFilename

// The exported documents.
// The default tick of each document section, in the export list's order (price, components,
// additional items, notes, certificate, order, plans, terms, acceptance).
QVector<bool> documentSectionDefaults();
void setPlansSectionDefault(bool on); // cbPlans
int planLayoutOption();               // rgPlanLayoutOption: 0 as defined here, 1 classic
QString titleBlockHeightText();       // edTitleBlockHeight
QString titleLineWidthText();         // edLineWidth
qint64 titleLineColour();             // cbLineColour's stored colour
bool leftTitleLogoActive();           // cbLeftLogoActive
bool rightTitleLogoActive();          // cbRightLogoActive
int titlesPosition();                 // rgTitlesPosition: 0 left, 1 centre, 2 right
// The title designer's items, one row each (null without the window).
VirtualTable* planTitleSettings(); // vtPlanTitleSettings

// The catalogue.
bool componentHintsShown();        // cbComponentHints, shown without the window
bool pricingSuppressed();          // cbSuppressPricing
bool componentImagesUserManaged(); // rgComponentIconManagement on its second item

// Plans.
bool gridVisible();            // cbGridVisible
void setGridVisible(bool on);  // the grid button's toggle
int gridSize();                // edGridSize as a number (0 when unreadable)
int gridOffset();              // edGridOffset as a number
qint64 gridColour();           // cbGridColour's stored colour
int gridStyle();               // cbGridStyle
int snapStep();                // edSnapToGridSize while the grid is shown, else 1
int cursorLook();              // rgCursorOverPlans: 0 none, 1 solid, 2 outline, 3 the picture
bool confirmComponentDelete(); // cbConfirmComponentDelete
int legendSortOption();        // rgLegendSortOption
void setLegendSortOption(int option);
bool removeGridForExport(); // cbRemoveGridForExport

// Costing.
bool specialPricesInMarkup();   // cbIncludeSpecialPricesInMarkupCalcs
QString taxRateText();          // edGSTRate
bool exemptAdditionalItems();   // cbExemptAdditionalItems
bool exemptTimeFromTax();       // cbExemptTimeFromTaxCalc
QString exemptDesignatedText(); // edExemptByDesignatedText
void setExemptDesignatedText(const QString& text);
QString taxLabel(); // edTaxLabel
