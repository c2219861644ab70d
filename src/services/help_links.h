// The on-line help: the help site's base address and the topic links of the help window, one
// table from label to topic so that the window and its tests read the same data.
#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QIcon;

// The help icon: a white question mark on a blue disc, 16 x 16 pixels.
QIcon helpIcon();
// Puts the help icon before a help button's caption.
void giveHelpIcon(QAbstractButton* button);

// The base address of the help site (ends in "/"); the one place it is kept.
QString helpSiteBaseAddress();

// The address of a topic: base address + topic path, passed on as formed. The empty topic is the
// site's home page.
QString helpTopicAddress(const QString& topic);

// Where a link stands in the help window.
enum class HelpLinkGroup { WebsitePages, Projects, Configuration, Plans, Pricing };

struct HelpTopicLink {
    const char* name;    // the label's name
    const char* caption; // its text (UTF-8)
    const char* topic;   // the topic path it opens
    HelpLinkGroup group;
};

// Every link of the help window, in the order shown.
const QList<HelpTopicLink>& helpTopicLinks();

// The topics the main window's own help buttons open.
inline constexpr const char* QuickStartGuideTopic = "quick-start";
inline constexpr const char* PlacingComponentsTopic = "insights/#placing-components";
inline constexpr const char* AdditionalItemsTopic = "insights/#additional-items";
