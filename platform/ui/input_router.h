#pragma once

#include "platform/ui/keys.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace kelo {
class Control;
class Form;
} // namespace kelo

namespace kelo::ui {

class Desktop;

/// Sees every event of the application before its widget does, and gives it to those who come first.
///
/// A key goes to: a hot key; a running `waitForKey`; the form's `KeyPress` (with KeyPreview); the active
/// control's `KeyPress`; `handleKey` of the control and its owners; the widget.
class InputRouter : public QObject {
public:
    explicit InputRouter(Desktop& desktop);

    /// The widget that a key pressed now would go to; null when there is none.
    QWidget* keyTarget() const;
    /// False when the key is no hot key.
    bool runHotKey(Key key);
    /// Has the type-ahead buffer played to whoever waits for input next.
    void playTypeAhead();
    /// Moves the keys that the user typed while the program was busy into the type-ahead buffer.
    void collectPendingKeys();
    std::optional<Key> waitForKey(std::optional<std::chrono::milliseconds> limit);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool route(QWidget& widget, QEvent& event);
    bool routeKey(QWidget& receiver, QKeyEvent& event);
    bool routeToControl(Control& control, QWidget& widget, QEvent& event);
    bool focusByClick(Control& control, Form& form);
    Form* formForKeys(QWidget& receiver) const;
    bool blocks(Form& form, QWidget& widget, QEvent& event);
    bool isRepeatFromChild(QWidget& widget, const QMouseEvent& event);
    bool endKeyWait(Key key);
    void playNextKey();

    Desktop& desktop_;
    const QEvent* passing_ = nullptr; // the key that has been through the router and is on its way
    bool collecting_ = false;
    std::optional<Key> awaited_;
    struct {
        QPointer<QWidget> widget;
        QEvent::Type type = QEvent::None;
        quint64 time = 0;
    } lastMouse_;
};

} // namespace kelo::ui
