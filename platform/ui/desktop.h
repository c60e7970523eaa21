#pragma once

#include "platform/expr/object.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/keys.h"

#include <QElapsedTimer>

#include <deque>

class QLabel;

namespace kelo {
class Control;
class Form;
class MainWindow;
} // namespace kelo

namespace kelo::ui {

class InputRouter;

/// The forms of a session: which exist, which show, which is active and which are blocked by a modal one.
class FormStack {
public:
    void add(Form& form) { all_.push_back(&form); }
    void remove(Form& form);
    const std::vector<Form*>& all() const { return all_; }

    void shown(Form& form);
    /// The form that was active before it becomes active again.
    void hidden(Form& form);
    /// Brings the form to the front, with its events; when it is blocked, the form that blocks it.
    void activate(Form& form);
    Form* active() const { return active_; }
    /// The modal form that keeps input from this form, or from the main window; null when there is none.
    Form* blockerOf(const Form& form) const;

private:
    std::vector<Form*> all_;
    std::vector<Form*> shown_;     // in the order of showing
    std::vector<Form*> activated_; // the most recent last
    Form* active_ = nullptr;
};

struct HotKey {
    Key key;
    std::function<void()> action;
};

/// The state of the user interface in a session. It is the toolkit's own: others use the free functions.
class Desktop : public QObject {
    Q_OBJECT

public:
    Desktop();
    ~Desktop() override;

    InputRouter& router() { return *router_; }
    /// The window that a new window belongs above; null when none shows.
    QWidget* frontWindow() const;
    /// Keeps a window above the front window, without making it its child.
    void placeInFront(QWidget& window) const;

    FormStack forms;
    std::shared_ptr<MainWindow> mainWindow;
    /// Forms that live until they are released.
    std::vector<ObjectPtr> running;
    /// The innermost last.
    std::vector<EventLoop*> loops;
    int loopsBegun = 0;
    /// Events are being processed on the side, for code that is in the middle of something.
    bool busy = false;
    bool defaultPrevented = false;

    int lastKey = 0;
    std::deque<Key> typedAhead;
    std::vector<HotKey> hotKeys;

    std::unique_ptr<QLabel> waitWindow;
    QElapsedTimer sinceRepaint;

Q_SIGNALS:
    /// The loop is about to wait for the user.
    void waiting(kelo::EventLoop* loop);
    void waitShown(const QString& text);

private:
    std::unique_ptr<InputRouter> router_;
};

Desktop& desktop();

} // namespace kelo::ui
