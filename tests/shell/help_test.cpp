// Help topics, the help and about windows and their toggles over the plan area.
#include "shell/fm_help.h"
#include "shell/fm_system_information.h"
#include "shell/help_links.h"
#include "shell/main_form.h"
#include "support/program_windows_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Clicks the links and buttons that lead to help and records the addresses they would open, by
// putting a function of its own in place of the opener TfmHelp uses. Each address is the site's
// base address followed by a topic, and the recorded list is compared whole, so a missing or
// doubled opening fails. The other tests show the windows to check the room for their captions and
// the buttons that open and close them.
class Help : public ProgramWindowsFixture {
protected:
    void SetUp() override {
        ProgramWindowsFixture::SetUp();
        TfmHelp::setAddressOpener([this](const QString& a) { opened << a; });
    }
    void TearDown() override {
        // The opener captures this fixture, so it is taken out before the fixture goes; left in
        // place, a later click would write to a destroyed list.
        TfmHelp::setAddressOpener({});
        ProgramWindowsFixture::TearDown();
    }
    // The events are sent straight to the widget and handled before the call returns, so a link
    // can be clicked while its window is hidden. The release reports no button still held, as a
    // real one does.
    static void click(QWidget* w) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                            w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
    QStringList opened;
};

TEST_F(Help, EveryTopicLinkOpensBaseAddressPlusItsTopic) {
    // With an empty table the loop below would check nothing and still pass.
    ASSERT_FALSE(helpTopicLinks().isEmpty());
    for (const HelpTopicLink& entry : helpTopicLinks()) {
        TLabel* label = fmHelp->link(entry.name);
        ASSERT_NE(label, nullptr) << entry.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(entry.caption)) << entry.name;
        opened.clear();
        click(label);
        EXPECT_EQ(opened, QStringList{helpSiteBaseAddress() + QString::fromUtf8(entry.topic)})
            << entry.name;
    }
    EXPECT_FALSE(fmHelp->isVisible());
}

TEST_F(Help, LinksThatShareATopicAndTheHomePage) {
    const QString base = helpSiteBaseAddress();
    EXPECT_TRUE(base.startsWith("http")) << base.toStdString();
    // Topics are appended without a separator, so the base address has to bring the slash: base +
    // "insights/#data-export".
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
        opened.clear();
        click(fmHelp->link(c.label));
        EXPECT_EQ(opened, QStringList{base + c.address}) << c.label;
    }
    // The comparison is exact, down to the two spaces before "Options".
    EXPECT_EQ(fmHelp->link("lbLineDrawing")->text(),
              "Line / Rectangle / Text Label / Image / Memo / Cable Path  Options");

    opened.clear();
    click(fmSystemInformation->lbWebSite);
    EXPECT_EQ(opened, QStringList{base});

    // Cleared once for all three calls, so their order is checked along with the addresses.
    opened.clear();
    fmMainForm->btQuickStartGuideClick();
    fmMainForm->btSelectHelpClick();
    fmMainForm->btAddlItemsSettingHelpClick();
    EXPECT_EQ(opened, (QStringList{base + "quick-start", base + "insights/#placing-components",
                                   base + "insights/#additional-items"}));
}

TEST_F(Help, EveryLinkShowsWholeWhenTheWindowOpens) {
    fmHelp->show();
    QApplication::processEvents();
    for (const HelpTopicLink& entry : helpTopicLinks()) {
        TLabel* label = fmHelp->link(entry.name);
        ASSERT_NE(label, nullptr) << entry.name;
        // A label that wraps needs a height that depends on the width it was given, so its size
        // hint would not do; the others are measured by the hint. The layout must have settled
        // first, hence the processEvents above.
        const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                      : label->sizeHint().height();
        EXPECT_GE(label->height(), needed) << entry.name;
    }
    fmHelp->hide();
}

TEST_F(Help, HelpAndAboutToggleOverThePlanArea) {
    fmMainForm->show();
    // The casts give both entries one type, which the braced list needs for the loop variable to
    // be deduced.
    for (TForm* window : {static_cast<TForm*>(fmHelp), static_cast<TForm*>(fmSystemInformation)}) {
        QPushButton* button =
            window == fmHelp ? static_cast<QPushButton*>(fmMainForm->btHelp) : fmMainForm->btAbout;
        button->click();
        EXPECT_TRUE(window->isVisible());
        // The position is asked for after the click, with the window already shown, and both
        // windows must stand at the same place over the plan.
        EXPECT_EQ(window->pos(), fmMainForm->PlanAreaToolWindowPosition());
        button->click();
        EXPECT_FALSE(window->isVisible());
    }
    fmHelp->show();
    fmHelp->btClose->click();
    EXPECT_FALSE(fmHelp->isVisible());
    fmSystemInformation->show();
    fmSystemInformation->btCancel->click();
    EXPECT_FALSE(fmSystemInformation->isVisible());
    EXPECT_EQ(fmSystemInformation->Caption(), "Quorvantide");
    EXPECT_TRUE(fmSystemInformation->lbVersion->text().startsWith("Version: "));
    // Only the length is compared, so the version may change but not its form: nine characters of
    // "Version: " and eight after them, 17 in all.
    EXPECT_EQ(fmSystemInformation->lbVersion->text().size(), QString("Version: 19-11-02").size());
}

} // namespace
