#pragma once

#include "platform/ui/controls/bound_control.h"

class QAbstractButton;

namespace kelo {

/// What command and option buttons share.
class Button : public Control {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QString Picture READ pictureFile WRITE setPictureFile)

public:
    QAbstractButton& button() const;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    /// A file, or the name of one of the program's icons.
    QString pictureFile() const { return pictureFile_; }
    void setPictureFile(const QString& path);

    /// As the user presses it: it takes the focus, unless that is refused, and raises `Click`.
    void press();
    /// For what stands in for the button while its toolbar is hidden.
    void pressFromMirror();
    virtual bool cancels() const { return false; }
    bool filter(QWidget& part, QEvent& event) override;

protected:
    explicit Button(QAbstractButton* button);
    bool clicksOnRelease() const override { return false; }
    virtual void clicked();

private:
    QString caption_;
    QString pictureFile_;
};

class CommandButton : public Button {
    Q_OBJECT
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
    Q_PROPERTY(bool Cancel MEMBER cancel)

public:
    CommandButton();

    /// Enter presses it while no other button has the focus.
    bool isDefault() const;
    void setDefault(bool on);
    /// Esc presses it. It drops the input of the control that is left, which therefore cannot refuse.
    bool cancel = false;

    bool cancels() const override { return cancel; }
    void setSpecialEffect(int effect) override;
    bool usesKey(Key key) const override;
    bool handleKey(Key key) override;
};

/// Its value is 1 while it is chosen, else 0.
class OptionButton : public Button {
    Q_OBJECT
    Q_PROPERTY(int Value READ value WRITE setValue)

public:
    OptionButton();
    int value() const;
    void setValue(int value);

    bool usesKey(Key key) const override;
    bool handleKey(Key key) override;

protected:
    void clicked() override;
};

/// Its value is logical, or 0 and 1, and keeps its type.
class CheckBox : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)

public:
    CheckBox();

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool isChecked() const;

    bool usesKey(Key key) const override;
    bool handleKey(Key key) override;
    bool filter(QWidget& part, QEvent& event) override;

protected:
    void showValue() override;
    bool clicksOnRelease() const override { return false; }

private:
    void toggle();

    QString caption_;
};

} // namespace kelo
