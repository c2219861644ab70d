// The help window: links to the topics of the on-line help, each opening its page in the default
// browser. Created once at start, then only shown and hidden.
#pragma once

#include "platform/widgets/form.h"
#include "platform/widgets/tagged.h"

#include <QHash>
#include <functional>

class TfmHelp : public TForm {
    Q_OBJECT
public:
    explicit TfmHelp(QWidget* parent = nullptr);

    // Opens a help topic (a page name, optionally "/#" + anchor; empty for the home page) in the
    // default browser. The help window itself is not shown; a failure is not reported.
    void OpenWebsiteWindow(const QString& Page);
    void btCloseClick();

    // The label of a topic link by its name, nullptr when there is none.
    TLabel* link(const QString& name) const;

    // Replaces the opening of addresses (tests); an empty function restores the browser.
    static void setAddressOpener(std::function<void(const QString&)> opener);

    TPanel* plWebsitePages = nullptr;
    TPanel* plWebsiteTags = nullptr;
    TButton* btClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, TLabel*> links_;
    QHash<QObject*, QString> topics_;
};

extern TfmHelp* fmHelp;
