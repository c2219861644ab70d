/*
 * Gives TForm windows their accessible role through a factory registered with Qt. Qt calls the
 * factory when an interface is first needed, and the role is then worked out from the widget's
 * current state.
 */
#include "platform/widgets/form_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    // Asked each time: a window can be docked and undocked, and shown modal or not.
    QAccessible::Role role() const override {
        const QWidget* w = widget();
        if (!w->isWindow())
            return QAccessible::Pane;
        return w->isModal() ? QAccessible::Dialog : QAccessible::Window;
    }
};

QAccessibleInterface* formFactory(const QString& className, QObject* object) {
    // Qt asks with each class name up the inheritance chain, so classes derived from TForm match
    // too.
    if (className == QLatin1String("TForm") && object && object->isWidgetType())
        return new FormAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void installFormAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(formFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
