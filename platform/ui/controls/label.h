#pragma once

#include "platform/ui/control.h"

class QLabel;

namespace kelo {

/// Its access key gives the focus to the control that follows it in the tab order.
class Label : public Control {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)

public:
    Label();
    QLabel& label() const;

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    /// 0 left, 1 right, 2 centre.
    int alignment() const { return alignment_; }
    void setAlignment(int alignment);
    bool wordWrap() const;
    void setWordWrap(bool on);

    bool filter(QWidget& part, QEvent& event) override;

private:
    QString caption_;
    int alignment_ = 0;
};

} // namespace kelo
