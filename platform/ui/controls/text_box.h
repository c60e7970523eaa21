#pragma once

#include "platform/ui/controls/bound_control.h"
#include "platform/ui/controls/entry_format.h"

class QLineEdit;

namespace kelo {

/// One line of entry. The type of its value (text, number, currency, date, date-time or logical) decides
/// what can be typed; see `EntryFormat` for InputMask and Format.
class TextBox : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString InputMask READ inputMask WRITE setInputMask)
    Q_PROPERTY(QString Format READ format WRITE setFormat)
    Q_PROPERTY(int MaxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(QString PasswordChar READ passwordChar WRITE setPasswordChar)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int Margin READ margin WRITE setMargin)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(int Century MEMBER century)
    Q_PROPERTY(bool SelectOnEntry MEMBER selectOnEntry)
    Q_PROPERTY(QString Text READ text)
    Q_PROPERTY(int SelStart READ selectionStart WRITE setSelectionStart)
    Q_PROPERTY(int SelLength READ selectionLength WRITE setSelectionLength)

public:
    TextBox();
    QLineEdit& edit() const;

    QString inputMask() const { return format_.mask; }
    void setInputMask(const QString& mask);
    QString format() const { return format_.functions; }
    void setFormat(const QString& functions);
    /// With 0, a box that is bound to a character field takes as much as the field holds.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int length);
    QString passwordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& character);
    /// 0 left, 1 right, 2 centre, 3 by the value's type.
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    int margin() const;
    void setMargin(int pixels);
    /// 0 none, 1 a line.
    int borderStyle() const;
    void setBorderStyle(int style);
    void setReadOnly(bool readOnly) override;
    /// Of dates: 0 without, 1 with, 2 as the settings say.
    int century = 2;
    bool selectOnEntry = false;

    /// As it stands in the box.
    QString text() const;
    int selectionStart() const;
    void setSelectionStart(int position);
    int selectionLength() const;
    void setSelectionLength(int length);

    bool usesKey(Key key) const override;
    void enter() override;
    void leave() override;
    bool filter(QWidget& part, QEvent& event) override;

protected:
    void showValue() override;
    QString inputProblem() const override;
    /// Puts a value into the box as if the user had typed it.
    void typeValue(const Value& value);

private:
    void textEdited();
    void placeCursor();
    /// Typing replaces a number in any case: nobody means to append to "0,00".
    bool selectsOnEntry() const { return selectOnEntry || format_.has('K') || format_.isNumeric(); }

    EntryFormat format_;
    QString passwordChar_;
    int maxLength_ = 0;
    int alignment_ = 3;
    bool editing_ = false;
    bool justEntered_ = false;
};

/// A number box that the arrow keys and two small buttons count up and down.
class Spinner : public TextBox {
    Q_OBJECT
    Q_PROPERTY(kelo::Decimal Increment MEMBER increment)
    Q_PROPERTY(kelo::Decimal SpinnerLowValue MEMBER spinnerLow)
    Q_PROPERTY(kelo::Decimal SpinnerHighValue MEMBER spinnerHigh)
    Q_PROPERTY(kelo::Decimal KeyboardLowValue MEMBER keyboardLow)
    Q_PROPERTY(kelo::Decimal KeyboardHighValue MEMBER keyboardHigh)

public:
    Spinner();

    Decimal increment = 1;
    Decimal spinnerLow = -2147483647;
    Decimal spinnerHigh = 2147483647;
    Decimal keyboardLow = -2147483647;
    Decimal keyboardHigh = 2147483647;

    bool handleKey(Key key) override;

protected:
    QString inputProblem() const override;

private:
    void spin(int direction);
};

} // namespace kelo
