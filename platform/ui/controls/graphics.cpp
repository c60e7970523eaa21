#include "platform/ui/controls/graphics.h"

#include "platform/core/code_page.h"
#include "platform/expr/registration.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"

namespace kelo {
namespace {

class PictureView : public QWidget {
public:
    static PictureView& of(const Control& control) { return *static_cast<PictureView*>(control.widget()); }

    void show(const QPixmap& picture) {
        picture_ = picture;
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        return picture_.isNull() || stretch != 0 ? QSize(32, 32) : picture_.deviceIndependentSize().toSize();
    }

    int stretch = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QRect frame({}, picture_.deviceIndependentSize().toSize());
        if (stretch != 0) {
            frame.setSize(
                frame.size().scaled(size(), stretch == 1 ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio));
            frame.moveCenter(rect().center());
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(frame, picture_);
    }

private:
    QPixmap picture_;
};

QPixmap pictureOfBytes(const QString& bytes) {
    return QPixmap::fromImage(QImage::fromData(to1250(bytes)));
}

} // namespace

/// Shows a picture from a file.
KELO_CLASS(Image);
KELO_CLASS(OleBoundControl);
KELO_CLASS(Shape);
KELO_CLASS(Line);

// Image

Image::Image() : Control(new PictureView) {}

void Image::setPictureFile(const QString& path) {
    pictureFile_ = path;
    showPicture();
}

void Image::setPictureBytes(const QString& bytes) {
    pictureBytes_ = bytes;
    showPicture();
}

void Image::showPicture() {
    const QIcon named = picture(pictureFile_);
    // A drawing has no size of its own.
    const QSize size = named.availableSizes().value(0, QSize(32, 32));
    PictureView::of(*this).show(pictureBytes_.isEmpty() ? named.pixmap(size) : pictureOfBytes(pictureBytes_));
    fitToContents();
}

int Image::stretch() const {
    return PictureView::of(*this).stretch;
}

void Image::setStretch(int stretch) {
    PictureView::of(*this).stretch = stretch;
    showPicture();
}

// OleBoundControl

OleBoundControl::OleBoundControl() : BoundControl(new PictureView, "") {}

void OleBoundControl::showValue() {
    PictureView::of(*this).show(value().isText() ? pictureOfBytes(value().text()) : QPixmap());
}

int OleBoundControl::stretch() const {
    return PictureView::of(*this).stretch;
}

void OleBoundControl::setStretch(int stretch) {
    PictureView::of(*this).stretch = stretch;
    showValue();
}

// Shape

Shape::Shape() : Control(new QWidget) {
    setColorRoles(QPalette::Button, QPalette::ButtonText);
    // It frames other controls, which may lie under it.
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBorderWidth(int pixels) {
    borderWidth_ = pixels;
    widget()->update();
}

void Shape::setCurvature(int curvature) {
    curvature_ = std::clamp(curvature, 0, 99);
    widget()->update();
}

bool Shape::filter(QWidget& part, QEvent& event) {
    if (event.type() != QEvent::Paint)
        return Control::filter(part, event);
    QPainter painter(&part);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(borderWidth_ > 0 ? QPen(toColor(borderColor()), borderWidth_) : QPen(Qt::NoPen));
    painter.setBrush(backStyle() == 0 ? QBrush() : QBrush(toColor(backColor())));
    const qreal inset = borderWidth_ / 2.0;
    const qreal radius = curvature_ * 100.0 / 99;
    painter.drawRoundedRect(QRectF(part.rect()).adjusted(inset, inset, -inset, -inset), radius, radius,
                            Qt::RelativeSize);
    return true;
}

// Line

Line::Line() : Control(new QWidget) {
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBorderWidth(1);
}

void Line::setBorderWidth(int pixels) {
    const int thickness = std::clamp(pixels, 1, 100);
    widget()->setMinimumSize(thickness, thickness);
    widget()->update();
}

bool Line::filter(QWidget& part, QEvent& event) {
    if (event.type() != QEvent::Paint)
        return Control::filter(part, event);
    QPainter painter(&part);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toColor(borderColor()), borderWidth()));
    const qreal inset = borderWidth() / 2.0;
    const QRectF frame = QRectF(part.rect()).adjusted(inset, inset, -inset, -inset);
    painter.drawLine(slant == u'/' ? QLineF(frame.bottomLeft(), frame.topRight())
                                   : QLineF(frame.topLeft(), frame.bottomRight()));
    return true;
}

} // namespace kelo
