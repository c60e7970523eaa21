#pragma once

#include "platform/expr/expression.h"
#include "platform/ui/control.h"

namespace kelo {

/// A control with a value, which may be bound to a field, a variable or a property (ControlSource).
///
/// What the user types is the control's value at once, and reaches the source when the control is left,
/// before `Valid`. A choice, and a value that code assigns, reach it at once. A source that cannot be
/// assigned, such as a sum, is only shown.
class BoundControl : public Control {
    Q_OBJECT
    Q_PROPERTY(kelo::Value Value READ value WRITE setValue)
    Q_PROPERTY(QString ControlSource READ controlSource WRITE setControlSource)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)

public:
    const Value& value() const { return value_; }
    virtual void setValue(const Value& value);
    QString controlSource() const { return sourceText_; }
    void setControlSource(const QString& text);
    bool isReadOnly() const { return readOnly_; }
    virtual void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    /// Input that is not stored yet stays, unless the source has changed meanwhile.
    void Refresh() override;

    /// Raised when the user leaves the control. False or 0 keeps the focus in it.
    Q_INVOKABLE virtual bool Valid() { return true; }
    Q_INVOKABLE virtual void InteractiveChange() {}
    Q_INVOKABLE virtual void ProgrammaticChange() {}

    bool hasInput() const { return hasInput_; }
    /// When the input is no value of the control's type, or the source does not take it, a wait message
    /// says so.
    bool storeInput() override;
    bool confirmInput() override;
    void discardInput() override;

protected:
    BoundControl(QWidget* widget, Value initial);
    bool prepare() override;

    /// Puts the value into the widget. It must not come back as the user's input.
    virtual void showValue() = 0;
    /// The user has typed; nothing stands for a text that is no value yet.
    void typed(const std::optional<Value>& value);
    /// The user has chosen: the value is stored and `InteractiveChange` raised. False when it was not taken.
    bool choose(const Value& value);
    /// Why the typed input cannot be accepted; empty when it can.
    virtual QString inputProblem() const;
    /// The value's type; for null, the type that the source would hold.
    Value::Type valueType() const;
    /// The most characters that the source holds; 0 when it sets no limit.
    int sourceWidth() const;

private:
    const Expression& source() const;
    bool isAssignable() const;
    Value read();
    void take(const Value& value);
    void write(const Value& value);

    Value value_;
    Value settled_; // the value before the user's input
    QString sourceText_;
    mutable Expression source_;
    bool readOnly_ = false;
    bool hasInput_ = false;
    bool inputIsValue_ = true;
};

} // namespace kelo
