#pragma once

#include "platform/ui/controls/bound_control.h"

class QPlainTextEdit;

namespace kelo {

/// Several lines of text. Lines that the user has edited end with a carriage return and a line feed.
class EditBox : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(int ScrollBars READ scrollBars WRITE setScrollBars)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(int MaxLength MEMBER maxLength)
    Q_PROPERTY(bool AllowTabs MEMBER allowTabs)
    Q_PROPERTY(bool SelectOnEntry MEMBER selectOnEntry)
    Q_PROPERTY(QString Text READ text)

public:
    EditBox();
    QPlainTextEdit& edit() const;

    /// 0 none, 2 vertical.
    int scrollBars() const;
    void setScrollBars(int bars);
    /// 0 left, 1 right, 2 centre.
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    /// 0 none, 1 a line.
    int borderStyle() const;
    void setBorderStyle(int style);
    void setReadOnly(bool readOnly) override;
    QString text() const;
    /// With 0, a box that is bound to a character field takes as much as the field holds.
    int maxLength = 0;
    bool allowTabs = false;
    bool selectOnEntry = false;

    bool usesKey(Key key) const override;
    void enter() override;

protected:
    void showValue() override;
    QString inputProblem() const override;

private:
    int alignment_ = 0;
    bool showing_ = false;
};

} // namespace kelo
