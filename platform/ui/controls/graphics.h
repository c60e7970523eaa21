#pragma once

#include "platform/ui/controls/bound_control.h"

// The elements that only show something.

namespace kelo {

class Image : public Control {
    Q_OBJECT
    Q_PROPERTY(QString Picture READ pictureFile WRITE setPictureFile)
    Q_PROPERTY(QString PictureVal READ pictureBytes WRITE setPictureBytes)
    Q_PROPERTY(int Stretch READ stretch WRITE setStretch)

public:
    Image();

    /// A file, or the name of one of the program's icons.
    QString pictureFile() const { return pictureFile_; }
    void setPictureFile(const QString& path);
    /// The contents of a picture file, a character for each byte. They go before the file.
    QString pictureBytes() const { return pictureBytes_; }
    void setPictureBytes(const QString& bytes);
    /// 0 as it is, 1 scaled in proportion, 2 stretched to the frame.
    int stretch() const;
    void setStretch(int stretch);

private:
    void showPicture();

    QString pictureFile_;
    QString pictureBytes_;
};

/// Shows the picture that its source, a binary field, holds.
class OleBoundControl : public BoundControl {
    Q_OBJECT
    Q_PROPERTY(int Stretch READ stretch WRITE setStretch)

public:
    OleBoundControl();
    int stretch() const;
    void setStretch(int stretch);

protected:
    void showValue() override;
};

/// A rectangle whose corners Curvature rounds, from 0 up to 99, an ellipse.
class Shape : public Control {
    Q_OBJECT
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int Curvature READ curvature WRITE setCurvature)

public:
    Shape();
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);
    int curvature() const { return curvature_; }
    void setCurvature(int curvature);

    bool filter(QWidget& part, QEvent& event) override;

private:
    int borderWidth_ = 1;
    int curvature_ = 0;
};

/// The diagonal of its frame, falling ("\") or rising ("/"); a frame without height or width is a rule.
class Line : public Control {
    Q_OBJECT
    Q_PROPERTY(int BorderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QString LineSlant MEMBER slant)

public:
    Line();
    int borderWidth() const { return widget()->minimumHeight(); }
    void setBorderWidth(int pixels);
    QString slant = "\\";

    bool filter(QWidget& part, QEvent& event) override;
};

} // namespace kelo
