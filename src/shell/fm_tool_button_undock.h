// The floating toolbar fmToolButtonUndock: a copy of the main window's command buttons in a small
// window of its own; every copy forwards its click to the main window's button of the same name
// and follows that button's enabled and shown state. Created once at start, then only shown and
// hidden; it closes only by docking.
#pragma once

#include "platform/widgets/form.h"

#include <QHash>

class QAbstractButton;

class TfmToolButtonUndock : public TForm {
    Q_OBJECT
public:
    explicit TfmToolButtonUndock(QWidget* parent = nullptr);

    // The copy named like the main window's button, or nullptr.
    QAbstractButton* button(const QString& name) const;

protected:
    void FormClose(bool& canClose) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QAbstractButton*> copies_; // main window's button -> its copy
};

extern TfmToolButtonUndock* fmToolButtonUndock;
