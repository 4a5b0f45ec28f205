// SPDX-License-Identifier: MIT
#include "widgets/accessibleroles.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>

namespace qomvar {
namespace {

// The role is set before anything asks for the widget's interface, which Qt then caches.
constexpr char kRoleProperty[] = "qomvarAccessibleRole";

class MarkedInterface : public QAccessibleWidget {
  public:
    MarkedInterface(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::Separator) {
            s.invisible = true;
            s.focusable = false;
        }
        return s;
    }

    QStringList actionNames() const override {
        if (role() == QAccessible::Button) {
            return {pressAction()};
        }
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (role() != QAccessible::Button || name != pressAction() || !widget()->isEnabled()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(widget(), &release);
    }
};

QAccessibleInterface* MarkedFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    const QVariant role = widget->property(kRoleProperty);
    if (!role.isValid()) {
        return nullptr;
    }
    return new MarkedInterface(widget, static_cast<QAccessible::Role>(role.toInt()));
}

void Mark(QWidget* widget, QAccessible::Role role) {
    static const bool installed = [] {
        QAccessible::installFactory(MarkedFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace

void MarkAsDecoration(QWidget* widget) {
    Mark(widget, QAccessible::Separator);
}

void MarkAsButton(QWidget* widget) {
    Mark(widget, QAccessible::Button);
}

}  // namespace qomvar
