// Drives the real print dialog as a user does, for tests of what it offers: when the next print
// dialog opens, chooses "Print to File (PDF)" among the printers with the keyboard, types the
// file name and presses Print. A dialog that does not offer the choice is cancelled, and so is
// any window still open after the time-out, so that a test never waits for a hand.
#pragma once

#include "common/paths.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

struct PrintDialogDriver {
    bool dialogSeen = false;
    bool pdfOffered = false;
    bool printed = false;

    // Call before the command that opens the dialog.
    void printToPdfFile(const QString& file, int timeoutMs = 20000) {
        auto* poll = new QTimer(qApp);
        poll->setInterval(50);
        auto* started = new QElapsedTimer;
        started->start();
        QObject::connect(poll, &QTimer::timeout, qApp, [this, poll, started, file, timeoutMs] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (!dialog) {
                if (started->elapsed() > timeoutMs) {
                    if (modal)
                        modal->close();
                    poll->deleteLater();
                    delete started;
                }
                return;
            }
            poll->stop();
            poll->deleteLater();
            delete started;
            dialogSeen = true;
            drive(*dialog, file);
        });
        poll->start();
    }

private:
    void drive(QPrintDialog& dialog, const QString& file) {
        static const QString choice = QStringLiteral("Print to File (PDF)");
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        pdfOffered = printers && printers->findText(choice) >= 0;
        if (!pdfOffered || !name || !print) {
            dialog.reject();
            return;
        }
        printers->setFocus();
        for (int i = 0; i < printers->count() && printers->currentText() != choice; ++i)
            QTest::keyClick(printers, Qt::Key_Down);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, nativePath(file));
        QTest::mouseClick(print, Qt::LeftButton);
        printed = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
        if (dialog.isVisible())
            dialog.reject();
    }
};
