#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace kelo::command_bars {

/// A band of colour around everything that a window shows, for as long as the object lives.
class WindowFrame : public QObject {
public:
    WindowFrame(QWidget& window, const QColor& colour);
    ~WindowFrame() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QColor colour_;
};

} // namespace kelo::command_bars
