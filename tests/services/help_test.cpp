// Help topics, the help and about windows and their toggles over the plan area.
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "services/help_links.h"
#include "shell/main_form.h"
#include "support/failing_opener.h"
#include "support/main_window_shown.h"
#include "support/program_windows_fixture.h"
#include "support/user_settings.h"
#include "support/wait_for.h"

#include <functional>

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Clicks the links and buttons that lead to help pages and checks which address each one asks for,
// then checks the layout, opening and closing of the help and about windows. SetUp replaces the
// address opener with one that appends to opened, so no browser starts, and the tests compare that
// list with the site's base address plus a topic. One test removes the replacement to go through
// the desktop's own opener and expects a message instead. Since opened only grows, tests clear it
// before each click they look at singly.
class Help : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        // The lambda holds this fixture's pointer, so it must not outlive the fixture; TearDown
        // takes it out again.
        TfmHelp::setAddressOpener([this](const QString& a) { opened << a; });
    }
    void TearDown() override {
        // An empty function brings back the normal way of opening, before the fixture's own
        // clean-up runs.
        TfmHelp::setAddressOpener({});
        ProgramWindowsFixture::TearDown();
    }
    // A link of the help or about window clicked near its corner, the window opened first with
    // the main window's button when it is not up.
    static void click(QWidget* link) {
        // The cast is unchecked, so the link has to belong to a window that is a TForm, as the
        // help and about windows are.
        TForm* window = static_cast<TForm*>(link->window());
        // The help and about buttons sit on the main window, which has to be showing before they
        // can be clicked.
        if (!fmMainForm->isVisible())
            main_window::showQuietly();
        // An open window is left alone, because a second click on its button would close it.
        if (!window->isVisible()) {
            user::click(window == fmHelp ? static_cast<QWidget*>(fmMainForm->btHelp)
                                         : static_cast<QWidget*>(fmMainForm->btAbout));
            // A failed ASSERT leaves only this helper; the test goes on and then finds no address
            // in opened.
            ASSERT_TRUE(window->isVisible()) << user::nameOf(window);
        }
        user::clickAt(link, QPoint(2, 2));
    }
    QStringList opened;
};

// Every link of the help window in the order shown: the website pages left to right, then the
// topic columns top to bottom.
struct ExpectedLink {
    // Passed to fmHelp->link to find the label, so it must match that name exactly, odd spellings
    // included.
    const char* name;
    const char* caption; // UTF-8
    // Appended to the base address as it stands; an empty topic gives the home page.
    const char* topic;
    bool websitePage; // on the upper panel
};
// EveryLinkShowsWholeWhenTheWindowOpens compares each entry's position with the one before it, so
// a new link has to be entered at the place where it appears, not at the end.
const ExpectedLink expectedLinks[] = {
    {"lbHome", "Home", "", true},
    {"lbFeatures", "Features", "features", true},
    {"lbQuickStartGuide", "Quick Start Guide", "quick-start", true},
    {"lbUpgrade", "Upgrade", "upgrade", true},
    {"lbUpgradeHistory", "Upgrade History", "upgrade/#upgrade-history", true},
    {"lbInsights", "Insights", "insights", true},
    {"lbAdvancedInsights", "More Insights", "insights2", true},
    {"lbContactUs", "Contact Us", "contact-us", true},
    {"lbCloudOption", "Cloud Options", "cloud-option", true},
    {"lbOpenProject", "Open a Project", "insights/#open-project", false},
    {"lbProjectInfo", "Project Information", "insights/#project-info", false},
    {"lbSaveProject", "Saving a Project", "insights/#save-project", false},
    {"lbProjectExport", "Project Export / Print", "insights/#data-export", false},
    {"Label19", "Data Export", "insights/#data-export", false},
    {"lbPrintPlan", "Printing a Plan", "insights/#print-plan", false},
    {"lbNewProject", "Creating a New Project", "insights/#new-project", false},
    {"lbAddComponent", "Add Component", "insights/#component-add", false},
    {"lbEditCompionent", "Edit Component", "insights/#component-edit", false},
    {"lbToolsSettings", "Tools and Settings", "insights/#tools-settings", false},
    {"lbMultipleUsers", "Multiple Users", "insights/#multiple-users", false},
    {"lbCircuitCounter", "Lighting Circuit Counter", "insights/#circuit-counter", false},
    {"lbSampleDocuments", "Sample Documents", "features/#sample-documents", false},
    {"lbPlacingComponents", "Placing Components", "insights/#placing-components", false},
    {"lbSelectingComponents", "Selecting Components ...", "insights/#circuit-counter", false},
    {"lbNewPlan", "Creating a New Plan", "insights/#new-plan", false},
    {"Label16", "Setting the Plan Frame", "insights/#setting-export-frame", false},
    {"lbPlanDetails", "Plan Details", "insights/#plan-details", false},
    {"lbCopyPlan", "Copying a Plan", "insights/#copy-plan", false},
    {"lbDeletePlan", "Deleting a Plan", "insights/#delete-plan", false},
    {"lbPlanLegend", "Plan Legend", "insights/#plan-legend", false},
    {"lbPlanGrid", "Grid Line Guide", "insights/#plan-grid", false},
    {"lbLineDrawing", "Line / Rectangle / Text Label / Image / Memo / Cable Path  Options",
     "insights/#line-drawing", false},
    {"lbPlanMeasurement", "Plan Measurements", "insights/#plan-measurement", false},
    {"lbCableCalculations", "Cable Path Calculations", "insights/#cable-calculations", false},
    {"lbLogoOnPlan", "Placing a Logo Image on a Plan", "insights/#logo-on-plan", false},
    {"lbDataProtection", "Protecting your Data / Moving Projects and Data between Computers",
     "insights/#data-protection", false},
    {"lbSimplePricingMode", "Simple Pricing Mode", "insights2/#simple-pricing", false},
    {"lbCompCalc", "Pricing with Cost Items using the \u201cComponent Calculator\"",
     "insights2/#cost-item-pricing", false},
    {"lbCompCalcAndData",
     "Pricing with Downloaded Supplier Price Data and Cost Items using the \u201cComponent "
     "Calculator\"",
     "insights2/#supplier-data-pricing", false},
    {"lbCostItems", "Add or Edit a Cost Item", "insights2/#add-edit-cost-item", false},
    {"lbCompCalcBuild",
     "Use the \u201cCost Calculator\u201d to build the Cost/Price of a Component",
     "insights2/#use-cost-calc", false},
    {"lbProductRangeInCostCalc",
     "Use the Product Range in the \u201cCost Calculator\u201d for Price Comparisons",
     "insights2/#product-range-prices", false},
    {"lbCompPriceUpdate", "Update All Component Prices from the Cost Calculator",
     "insights2/#update-comp-prices", false},
    {"lbCataLogueDownload", "Catalogue a Supplier's Data File Download",
     "insights2/#catalogue-download", false},
    {"lbImportAndMatch", "Import and Match Supplier's Product Data with Quorvantide Cost Items",
     "insights2/#import-match", false},
    {"lbUpdateProductPrices", "Update all Product Prices with the latest Supplier Data",
     "insights2/#update-prod-prices", false},
    {"lbUpdateCostItemPrices", "Update all Cost Items with the latest Supplier Prices",
     "insights2/#update-cost-item-prices", false},
    {"lbViewCostItemQtys", "View / Edit / Export the Materials List for the Project",
     "insights2/#list-cost-item-quant", false},
    {"lbTaxesAndExemptions", "Sales Taxes and Exemptions", "insights/#salestaxes", false},
};

TEST_F(Help, EveryTopicLinkOpensBaseAddressPlusItsTopic) {
    // No link beyond these.
    EXPECT_EQ(helpTopicLinks().size(), qsizetype(std::size(expectedLinks)));
    for (const ExpectedLink& entry : expectedLinks) {
        SCOPED_TRACE(entry.name);
        TLabel* label = fmHelp->link(entry.name);
        // Stops before the label is used, since a wrong name would give a null pointer here.
        ASSERT_NE(label, nullptr);
        // The captions contain a curly quotation mark, so the bytes have to be read as UTF-8.
        EXPECT_EQ(label->text(), QString::fromUtf8(entry.caption));
        EXPECT_TRUE((entry.websitePage ? fmHelp->plWebsitePages : fmHelp->plWebsiteTags)
                        ->isAncestorOf(label));
        opened.clear();
        click(label);
        // Joining the list checks the number of openings too: none gives an empty text and two
        // give two addresses with a blank between them, and neither equals the expected one.
        EXPECT_EQ(opened.join(' ').toStdString(),
                  (helpSiteBaseAddress() + entry.topic).toStdString());
    }
    // A link opens its address and leaves the window as it was; its Close button takes it down.
    EXPECT_TRUE(fmHelp->isVisible());
    user::click(fmHelp->btClose);
    EXPECT_FALSE(fmHelp->isVisible());
}

TEST_F(Help, LinksThatShareATopicAndTheHomePage) {
    const QString base = helpSiteBaseAddress();
    EXPECT_TRUE(base.startsWith("http")) << base.toStdString();
    // Topics are appended without a separator, so the base has to bring the final slash.
    EXPECT_TRUE(base.endsWith("/"));
    const struct {
        const char* label;
        const char* address;
    } cases[] = {
        {"lbHome", ""},
        {"lbProjectExport", "insights/#data-export"},
        {"Label19", "insights/#data-export"},
        {"lbSelectingComponents", "insights/#circuit-counter"},
        {"lbCircuitCounter", "insights/#circuit-counter"},
        {"lbUpgradeHistory", "upgrade/#upgrade-history"},
        {"lbTaxesAndExemptions", "insights/#salestaxes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        opened.clear();
        click(fmHelp->link(c.label));
        // The list must hold exactly one address, so a link that opened twice would fail.
        EXPECT_EQ(opened, QStringList{base + c.address});
    }
    // The two blanks before "Options" belong to the caption.
    EXPECT_EQ(fmHelp->link("lbLineDrawing")->text(),
              "Line / Rectangle / Text Label / Image / Memo / Cable Path  Options");

    opened.clear();
    click(fmSystemInformation->lbWebSite);
    EXPECT_EQ(opened, QStringList{base});

    opened.clear();
    main_window::showQuietly();
    // The list is not cleared between these three buttons, so the comparison after the loop checks
    // their order as well as their addresses.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
             fmMainForm->btQuickStartGuide, fmMainForm->btSelectHelp,
             fmMainForm->btAddlItemsSettingHelp}) {
        // The button may be out of sight in the main window, so it is brought into view before the
        // click.
        user::reveal(button);
        user::click(button);
    }
    EXPECT_EQ(opened, (QStringList{base + "quick-start", base + "insights/#placing-components",
                                   base + "insights/#additional-items"}));
}

// The real road to the browser: when the desktop cannot open a topic, the user is told which
// address it was, for the main window's "Quick Start Guide" as for the help window's links.
TEST_F(Help, ATopicTheDesktopCannotOpenIsNamedInAMessage) {
    // Undoes the replacement from SetUp, so that clicks take the real way to the desktop.
    TfmHelp::setAddressOpener({});
    // A desktop without a browser: its opener says so by its exit code.
    const FailingDesktopOpener opener(pathOf("bin"));
    // Without the failing opener in place, the clicks below could start a real browser, so the
    // test ends here.
    ASSERT_TRUE(opener.made());
    const QString base = helpSiteBaseAddress();
    main_window::showQuietly();
    const struct {
        const char* name;
        // The click is kept as a function because it must not happen before the loop has announced
        // the message it expects.
        std::function<void()> step;
        QString address;
    } cases[] = {
        {"the palette's Quick Start Guide",
         [] {
             user::reveal(fmMainForm->btQuickStartGuide);
             user::click(fmMainForm->btQuickStartGuide);
         },
         base + "quick-start"},
        {"a help window link", [] { click(fmHelp->link("lbLineDrawing")); },
         base + "insights/#line-drawing"},
        {"the about window's web address", [] { click(fmSystemInformation->lbWebSite); }, base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text and its answer have to be queued before the click, since the message
        // may appear while the click is still being handled.
        dialogs().expectMessageText(mbOK,
                                    "The desktop could not open the address:\n\n" + c.address);
        c.step();
        // The failure can become known only after the click has returned, so the events run until
        // the queued answer has been used, for ten seconds at most.
        EXPECT_TRUE(waitFor([&] { return dialogs().pendingAnswers() == 0; }, 10000));
        dialogs().verifyAllUsed();
    }
    // Nothing reached the recording opener, which shows that the clicks did not go through it.
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Help, EveryLinkShowsWholeWhenTheWindowOpens) {
    fmHelp->show();
    // Lets the window finish its layout; sizes and positions read before that would not be the
    // final ones.
    QApplication::processEvents();
    QPoint previous;
    bool previousOnTop = true;
    for (const ExpectedLink& entry : expectedLinks) {
        SCOPED_TRACE(entry.name);
        TLabel* label = fmHelp->link(entry.name);
        ASSERT_NE(label, nullptr);
        // A caption that wraps needs a height that depends on its width, so the plain size hint is
        // used only for labels that do not wrap.
        const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                      : label->sizeHint().height();
        EXPECT_GE(label->height(), needed);
        // In the order shown: pages left to right; topics down a column, then the next column.
        const QPoint at = label->mapTo(fmHelp, QPoint(0, 0));
        // The first entry has no predecessor, and the first topic follows a page on the other
        // panel; neither is compared.
        if (&entry != &expectedLinks[0] && entry.websitePage == previousOnTop) {
            if (entry.websitePage) {
                EXPECT_GT(at.x(), previous.x());
            } else {
                // After a link at 20, 300 the next may be at 200, 10, the top of a new column, but
                // not at 20, 250. Links in one column must share exactly the same x, or the check
                // takes them for separate columns.
                EXPECT_TRUE(at.x() > previous.x() ||
                            (at.x() == previous.x() && at.y() > previous.y()))
                    << at.x() << "," << at.y() << " after " << previous.x() << "," << previous.y();
            }
        }
        previous = at;
        previousOnTop = entry.websitePage;
    }
    fmHelp->hide();
}

TEST_F(Help, HelpAndAboutToggleOverThePlanArea) {
    main_window::showQuietly();
    for (TForm* window : {static_cast<TForm*>(fmHelp), static_cast<TForm*>(fmSystemInformation)}) {
        // The cast gives both branches of the conditional a common pointer type.
        QPushButton* button =
            window == fmHelp ? static_cast<QPushButton*>(fmMainForm->btHelp) : fmMainForm->btAbout;
        user::click(button);
        EXPECT_TRUE(window->isVisible());
        // At the plan area's corner, moved up as far as its bottom would pass the screen's.
        const QPoint at = fmMainForm->PlanAreaToolWindowPosition();
        const QRect area = window->screen()->availableGeometry();
        EXPECT_EQ(window->x(), at.x());
        // QRect::bottom() is the last row inside the area, hence the + 1. With an area of rows 0
        // to 1039, a window 400 high and a corner at y 700, the top is the smaller of 700 and 640,
        // so 640. A window taller than the area stays at the corner's y.
        if (window->frameGeometry().height() <= area.height())
            EXPECT_EQ(window->y(),
                      std::min(at.y(), area.bottom() + 1 - window->frameGeometry().height()));
        else
            EXPECT_EQ(window->y(), at.y());
        // The same button closes the window; this also clears the plan area before the other
        // window's turn.
        user::click(button);
        EXPECT_FALSE(window->isVisible());
    }
    // Opened directly this time, so that closing is tested by the window's own button and not by
    // the toggle.
    fmHelp->show();
    user::click(fmHelp->btClose);
    EXPECT_FALSE(fmHelp->isVisible());
    fmSystemInformation->show();
    user::click(fmSystemInformation->btCancel);
    EXPECT_FALSE(fmSystemInformation->isVisible());
    EXPECT_EQ(fmSystemInformation->Caption(), "Quorvantide");
    EXPECT_TRUE(fmSystemInformation->lbVersion->text().startsWith("Version: "));
    // Only the length is compared, 9 characters of label and 8 of version, so the test holds for
    // another version written in the same pattern.
    EXPECT_EQ(fmSystemInformation->lbVersion->text().size(), QString("Version: 19-11-02").size());
}

} // namespace
