// Every caption the program's windows show is whole: each label's and button's text is measured
// with its own font against the room its control gives it, on every page of every page control,
// with the main window at the sizes of the screens the program runs on.
#include "cabling/fm_line_configuration.h"
#include "model/project_data.h"
#include "platform/table/virtual_table.h"
#include "services/main_window_face.h"
#include "services/window_registry.h"
#include "support/program_windows_fixture.h"
#include "support/user_input.h"
#include "support/window_layout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>

namespace {

using window_layout::captionRoom;

// "window / control: "caption" needs n, has m" for every shown control whose caption is cut.
QStringList clippedCaptions(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 0)
            continue;
        int need = 0;
        int room = 0;
        if (captionRoom(w, need, room) && need > room)
            out << QString("%1 / %2: \"%3\" needs %4, has %5")
                       .arg(window->objectName(), w->objectName(),
                            qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                     : qobject_cast<QAbstractButton*>(w)->text())
                       .arg(need)
                       .arg(room);
    }
    return out;
}

// The clipped captions of every page of every page control of the window, each page shown.
QStringList clippedCaptionsOnEveryPage(QWidget* window) {
    QStringList out = clippedCaptions(window);
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        if (!pages->isVisible())
            continue;
        const int was = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i))
                continue;
            // Turned by code: a tool window shown at its own size holds tabs outside itself.
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            out << clippedCaptions(pages->widget(i));
        }
        pages->setCurrentIndex(was);
    }
    out.removeDuplicates();
    return out;
}

class Captions : public ProgramWindowsFixture {};

} // namespace

TEST_F(Captions, EveryShownCaptionIsWholeOnBothScreenSizes) {
    // A suite row keeps the first activation from loading the suite and the notes.
    projectData()->vtComponents->append();
    projectData()->vtComponents->post();
    TForm* const mainWindow = programWindow("fmMainForm");
    for (const QSize screen : {QSize(1600, 1000), QSize(1366, 768)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(screen.width()).arg(screen.height()).toStdString());
        mainWindow->resize(screen);
        mainWindow->show();
        QCoreApplication::processEvents();
        const QStringList clipped = clippedCaptionsOnEveryPage(mainWindow);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    }
    // The tool windows, each at its own size.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TForm*>(window);
        // The timed message is shown only with a message to show.
        if (!form || form == mainWindow || form->objectName() == "fmTimedMessage")
            continue;
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        QCoreApplication::processEvents();
        const QStringList clipped = clippedCaptionsOnEveryPage(form);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
        form->hide();
    }

    // The line configuration window shows other captions for each kind of line or item.
    fmLineConfiguration->show();
    for (int kind = 0; kind < fmLineConfiguration->cbLinePath->count(); ++kind) {
        SCOPED_TRACE(fmLineConfiguration->cbLinePath->itemText(kind).toStdString());
        user::choose(fmLineConfiguration->cbLinePath,
                     fmLineConfiguration->cbLinePath->itemText(kind));
        QCoreApplication::processEvents();
        const QStringList clipped = clippedCaptionsOnEveryPage(fmLineConfiguration);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
    }
    fmLineConfiguration->hide();
}
