// The help window and the opening of help topics.
#include "services/fm_help.h"

#include "platform/system/system_services.h"
#include "platform/widgets/make_control.h"
#include "services/help_links.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

TfmHelp* fmHelp = nullptr;

namespace {
// The opener is a function-local static, so it exists from the first call on, whatever the order
// in which globals are built. Returning a reference lets setAddressOpener and OpenWebsiteWindow
// share the one object, which is empty until somebody sets it.
std::function<void(const QString&)>& addressOpener() {
    static std::function<void(const QString&)> opener;
    return opener;
}

TLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new TLabel(text, parent);
    QFont font("Tahoma");
    font.setPixelSize(16);
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

// Builds both panels, then makes one label for each entry of helpTopicLinks in a single pass. The
// window's height is settled last, because it depends on the finished layout.
TfmHelp::TfmHelp(QWidget* parent) : TForm(parent) {
    setObjectName("fmHelp");
    setCaption("Help");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1084, 511);

    auto* outer = new QVBoxLayout(this);
    makeControl(NAMED(plWebsitePages), this)->setFrameShape(QFrame::StyledPanel);
    makeControl(NAMED(plWebsiteTags), this)->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(plWebsitePages);
    outer->addWidget(plWebsiteTags, 1);

    auto* pages = new QVBoxLayout(plWebsitePages);
    pages->addWidget(heading("Website Pages", plWebsitePages));
    auto* pageRow = new QHBoxLayout;
    pages->addLayout(pageRow);
    auto* info = new TLabel("Help informatiuon is located on our website. Click the link for the "
                            "Page or Content Tag for the specific information you need. The "
                            "relevant page will be opened  in your default web browser.",
                            plWebsitePages);
    info->setWordWrap(true);
    auto* closeRow = new QHBoxLayout;
    closeRow->addWidget(info, 1);
    closeRow->addWidget(makeControl(NAMED(btClose), plWebsitePages, "Close"));
    pages->addLayout(closeRow);
    connect(btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });

    auto* tags = new QGridLayout(plWebsiteTags);
    QVBoxLayout* columns[3];
    for (int c = 0; c < 3; ++c) {
        columns[c] = new QVBoxLayout;
        tags->addLayout(columns[c], 0, c);
        tags->setColumnStretch(c, 1);
    }

    QFont linkFont("Tahoma");
    linkFont.setPixelSize(16);
    linkFont.setUnderline(true);
    // A heading is added whenever the group differs from the previous entry's. Starting from
    // WebsitePages, whose entries never reach that test, gives the first tag link its heading too.
    // Entries of one group must stay together in the table, or the heading would appear twice.
    HelpLinkGroup lastGroup = HelpLinkGroup::WebsitePages;
    for (const HelpTopicLink& entry : helpTopicLinks()) {
        QWidget* owner =
            entry.group == HelpLinkGroup::WebsitePages ? plWebsitePages : plWebsiteTags;
        TLabel* label = makeControl<TLabel>(entry.name, owner, QString::fromUtf8(entry.caption));
        label->setFont(linkFont);
        label->setForegroundRole(QPalette::Highlight);
        label->setCursor(Qt::PointingHandCursor);
        label->setWordWrap(entry.group != HelpLinkGroup::WebsitePages);
        label->installEventFilter(this);
        links_.insert(entry.name, label);
        // Keyed by the label itself, so two links may share a topic and a click needs no name
        // lookup.
        topics_.insert(label, QString::fromUtf8(entry.topic));

        QVBoxLayout* column = nullptr;
        switch (entry.group) {
        case HelpLinkGroup::WebsitePages:
            pageRow->addWidget(label);
            // This continues the for loop, passing over the heading and column code, which would
            // otherwise use a null column. A new group needs its own case here for the same
            // reason.
            continue;
        case HelpLinkGroup::Projects:
        case HelpLinkGroup::Configuration:
            column = columns[0];
            break;
        case HelpLinkGroup::Plans:
            column = columns[1];
            break;
        case HelpLinkGroup::Pricing:
            column = columns[2];
            break;
        }
        if (entry.group != lastGroup) {
            // Indexed by the numeric value of HelpLinkGroup, so the order must follow the enum:
            // Plans is 3 and takes the fourth title.
            static const char* const titles[] = {"", "Projects ...", "Configuration ...",
                                                 "Plans ...",
                                                 "Pricing, Costing, Wholesale Data Import \u2026"};
            column->addWidget(heading(QString::fromUtf8(titles[int(entry.group)]), plWebsiteTags));
            lastGroup = entry.group;
        }
        if (entry.group == HelpLinkGroup::Pricing) {
            auto* row = new QHBoxLayout;
            auto* bullet = new TLabel(QString::fromUtf8("\u2022"), plWebsiteTags);
            bullet->setFont(linkFont);
            // Aligned to the top, the bullet stays beside the first line of a caption that wraps.
            row->addWidget(bullet, 0, Qt::AlignTop);
            row->addWidget(label, 1);
            column->addLayout(row);
        } else {
            column->addWidget(label);
        }
    }
    pageRow->addStretch(1);
    for (auto* column : columns)
        column->addStretch(1);

    // The window is as tall as its wrapped links need at its width, so none is cut.
    const int width = 1084;
    // Wrapped labels grow taller as they get narrower, so the height is asked for at the final
    // width. If 640 is needed the window becomes 1084 x 640; if 400 is needed it keeps 511.
    const int needed = outer->hasHeightForWidth() ? outer->totalHeightForWidth(width)
                                                  : outer->totalSizeHint().height();
    resize(width, std::max(511, needed));
    setMinimumHeight(needed);
}

void TfmHelp::OpenWebsiteWindow(const QString& Page) {
    const QString address = helpTopicAddress(Page);
    // Calling an empty std::function throws, so an unset opener has to be told apart here; the
    // address then goes to openWebAddress.
    if (addressOpener())
        addressOpener()(address);
    else
        openWebAddress(address);
}

void TfmHelp::btCloseClick() {
    hide();
}

TLabel* TfmHelp::link(const QString& name) const {
    return links_.value(name, nullptr);
}

void TfmHelp::setAddressOpener(std::function<void(const QString&)> opener) {
    addressOpener() = std::move(opener);
}

// Receives the events of the topic labels, on which the constructor installed this filter. A
// left-button release on one of them opens its topic and ends there; everything else goes on to
// TForm.
bool TfmHelp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && topics_.contains(watched)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            OpenWebsiteWindow(topics_.value(watched));
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}
