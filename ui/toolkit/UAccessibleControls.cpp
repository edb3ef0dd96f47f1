// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAccessibleControls.h"

#include "TColorSwatch.h"
#include "TRxSpinEdit.h"

#include <QAccessibleWidget>
#include <QString>
#include <QStringList>

namespace {

// Answers Qt's accessibility queries for two custom controls by reading and driving the widget
// itself, so the adapters hold no copy of its value. Qt hands the installed factory a class name
// and an object, and the factory picks the matching adapter. The adapter then turns value reads
// and named actions into calls on the widget's own methods.
class TAccessibleSpinEdit : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TAccessibleSpinEdit(TRxSpinEdit* Spin)
        : QAccessibleWidget(Spin, QAccessible::SpinBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The value interface is a second base class, so the cast must adjust the pointer to that
        // base before it becomes a void*, which carries no type.
        if (Type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    QString text(QAccessible::Text Kind) const override
    {
        if (Kind == QAccessible::Value)
            return QString::number(Spin()->Value());
        return QAccessibleWidget::text(Kind);
    }

    QVariant currentValue() const override { return Spin()->Value(); }
    // The value changes only by the steps, as with the mouse.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return Spin()->MaxValue(); }
    QVariant minimumValue() const override { return Spin()->MinValue(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction(), setFocusAction()}; }

    void doAction(const QString& Name) override
    {
        // What a press of the up or down button does.
        if (Name == increaseAction())
            Spin()->stepBy(1);
        else if (Name == decreaseAction())
            Spin()->stepBy(-1);
        else
            QAccessibleWidget::doAction(Name);
    }

private:
    TRxSpinEdit* Spin() const { return static_cast<TRxSpinEdit*>(widget()); }
};

class TAccessibleSwatch : public QAccessibleWidget {
public:
    explicit TAccessibleSwatch(TColorSwatch* Swatch)
        : QAccessibleWidget(Swatch, QAccessible::Button)
    {
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& Name) override
    {
        // Press is the one action offered, so a request under another name does nothing.
        if (Name == pressAction())
            static_cast<TColorSwatch*>(widget())->Click();
    }
};

QAccessibleInterface* AccessibleControl(const QString& ClassName, QObject* Object)
{
    // The name match is what makes the static_cast valid. Qt also tries the superclasses' names in
    // turn, so a class derived from the control with its own Q_OBJECT still gets this adapter.
    if (ClassName == QLatin1String(TRxSpinEdit::staticMetaObject.className()))
        return new TAccessibleSpinEdit(static_cast<TRxSpinEdit*>(Object));
    if (ClassName == QLatin1String(TColorSwatch::staticMetaObject.className()))
        return new TAccessibleSwatch(static_cast<TColorSwatch*>(Object));
    return nullptr;
}

} // namespace

void InstallAccessibleControls()
{
    // A local static is initialised once, so the factory is registered a single time however many
    // controls are created.
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleControl);
        return true;
    }();
    (void)installed;
}

QWidget* WithAccessibleControls(QWidget* Parent)
{
    InstallAccessibleControls();
    return Parent;
}
