// The program's windows: created once each, in their fixed order, and all deleted again.
#include "services/window_registry.h"
#include "shell/main_form.h"
#include "shell/windows.h"

#include "placement/fm_tab_replication.h"
#include "platform/widgets/form.h"
#include "services/fm_help.h"
#include "services/fm_system_information.h"
#include "support/program_folder_fixture.h"
#include "support/qt_warnings.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Records every window as it is constructed: a widget's creation event is sent from within its
// constructor, so these events come in the order of the constructions. The window's class is
// taken from the events it receives while its own constructor builds its controls, so a window
// created and deleted again during the creation still counts.
class CreationWatch : public QObject {
public:
    CreationWatch() { qApp->installEventFilter(this); }
    ~CreationWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* e) override {
        if (e->type() == QEvent::Create && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow()) {
            index_.insert(object, classes_.size());
            classes_ << QString();
            windows_ << QPointer<QObject>(object);
        } else if (index_.contains(object) && qobject_cast<TForm*>(object)) {
            classes_[index_.value(object)] = object->metaObject()->className();
        }
        return false;
    }
    // The classes of the program's windows among the recorded windows, in order of creation
    // (a window without controls is known by its class once it exists).
    QStringList programWindows() const {
        QStringList names;
        for (qsizetype i = 0; i < classes_.size(); ++i) {
            if (!classes_[i].isEmpty())
                names << classes_[i];
            else if (windows_[i] && qobject_cast<TForm*>(windows_[i].data()))
                names << windows_[i]->metaObject()->className();
        }
        return names;
    }

private:
    QHash<QObject*, qsizetype> index_;
    QStringList classes_;
    QList<QPointer<QObject>> windows_;
};

QStringList liveProgramWindows() {
    QStringList names;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<TForm*>(w))
            names << w->metaObject()->className();
    return names;
}

// The 41 windows in the order the program creates them.
const QStringList creationOrder = {
    "TfmMainForm",
    "TfmWebSite",
    "TfmHelp",
    "TfmPDFDocumentCreate",
    "TfmSelectedComponents",
    "TfmImageChoices",
    "TfmWaitforPDFExtract",
    "TfmLineOptionsAndHints",
    "TfmReloadComponetSuite",
    "TfmPDFExtractOptions",
    "TfmCompilingProjectList",
    "TfmPlanPreview",
    "TfmWaitMessage",
    "TfmTimedMessage",
    "TfmConfigureCounterSubstitutions",
    "TfmComponentSuiteFloatOptions",
    "TfmCaptureFromWindow",
    "TfmComponentSearch",
    "TfmStartUpWindow",
    "TfmEditComponentDetails",
    "TfmLineConfiguration",
    "TfmCableCalculations",
    "TfmPlacedComponentsEdit",
    "TfmComponentView",
    "TfmSubComponentPrices",
    "TfmSubComponentCategories",
    "TfmDocumentDesign",
    "TfmToolButtonUndock",
    "TfmPlanTabDetails",
    "TfmTabDetailsView",
    "TfmPlacedComponentsDataView",
    "TfmExportDocuments",
    "TfmWaitForLoad",
    "TfmScreenCapture",
    "TfmFindAProject",
    "TfmSystemInformation",
    "TfmTabReplication",
    "TfmComponentSelector",
    "TfmCaptureGuide",
    "TfmPlacedLines",
    "TfmDataExport",
};

class ProgramWindows : public ProgramFolderFixture {};

} // namespace

TEST_F(ProgramWindows, AreCreatedOnceInOrderAndDestroyed) {
    ASSERT_EQ(creationOrder.size(), 41);
    ASSERT_TRUE(liveProgramWindows().isEmpty());
    {
        CreationWatch watch;
        createProgramWindows();
        // Each window constructed exactly once, in the program's order.
        EXPECT_EQ(watch.programWindows().join("\n").toStdString(),
                  creationOrder.join("\n").toStdString());
    }
    QStringList live = liveProgramWindows();
    live.sort();
    QStringList expected = creationOrder;
    expected.sort();
    EXPECT_EQ(live.join("\n").toStdString(), expected.join("\n").toStdString());

    ASSERT_NE(fmMainForm, nullptr);
    EXPECT_EQ(fmMainForm->objectName(), "fmMainForm");
    EXPECT_EQ(fmMainForm->Caption(), "Quorvantide");
    EXPECT_EQ(fmMainForm->metaObject()->className(), creationOrder.first());
    destroyProgramWindows();
    EXPECT_EQ(fmMainForm, nullptr);
    EXPECT_EQ(liveProgramWindows().join("\n").toStdString(), "");
}

TEST_F(ProgramWindows, AreFoundAndHiddenByTheirNames) {
    createProgramWindows();
    // Every window is found by its name, the class name without its "T".
    for (const QString& className : creationOrder) {
        const QByteArray name = className.mid(1).toLatin1();
        TForm* window = programWindow(name.constData());
        ASSERT_NE(window, nullptr) << name.constData();
        EXPECT_EQ(window->metaObject()->className(), className) << name.constData();
    }

    // Only the named windows are hidden; a named window not shown stays hidden.
    withoutQtWarningCheck([] {
        fmHelp->show();
        fmSystemInformation->show();
    });
    hideWindows({"fmHelp", "fmTabReplication"});
    EXPECT_FALSE(fmHelp->isVisible());
    EXPECT_FALSE(fmTabReplication->isVisible());
    EXPECT_TRUE(fmSystemInformation->isVisible());
    hideWindow("fmSystemInformation");
    EXPECT_FALSE(fmSystemInformation->isVisible());
    destroyProgramWindows();

    // Once the windows are gone, hiding them by name does nothing.
    EXPECT_EQ(programWindow("fmHelp"), nullptr);
    hideWindows({"fmHelp", "fmSystemInformation"});
}
