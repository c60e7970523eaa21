#pragma once

#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"
#include "tests/support/session_test.h"

#include <QUrl>

#include <deque>

namespace kelo::test {

/// What a modal form, box, menu or wait message showed when it began to wait.
struct Shown {
    EventLoop::Purpose purpose = EventLoop::Purpose::Form;
    QString title;
    /// Its labels and edit boxes, a line for each.
    QString text;
    /// The captions of its buttons or menu items, without the access-key marks. A separator is "-".
    QStringList buttons;
    /// Null once it has gone.
    QPointer<QWidget> window;
    /// Null for anything but a form, and once it has gone.
    QPointer<Form> form;
};

/// Plays the user, through real key and mouse events.
///
/// Code that shows something modal does not return until that is closed, so the steps that deal with it are
/// queued first, in the order in which things will appear:
///
///     const Shown& box = user.answer(" Da ");
///     user.type("{Ctrl+B}");
///     EXPECT_EQ(box.title, "Pazite");
///
/// The test fails, and does not hang, when something waits that has no step, when a step leaves it open, and
/// when a step is never reached. A wait that ends by itself needs no step.
class ScreenDriver : public QObject {
public:
    using Step = std::function<void(const Shown& shown)>;

    ScreenDriver();
    ~ScreenDriver() override;

    // Queuing. The result is filled in when the step is reached.

    /// For the next modal form, box, menu or `readEvents`. The step must close it.
    const Shown& whenShown(Step step);
    /// For the next wait message or `waitForKey`.
    const Shown& whenWaiting(Step step);
    /// Clicks the button or menu item of that caption.
    const Shown& answer(const QString& caption);
    /// Types the keys into it.
    const Shown& answerByKeys(const QString& keys);
    /// Ends a wait message.
    const Shown& pressAnyKey();

    // Acting. What an event handler has left unhandled is thrown from here.

    /// Characters, and keys in braces: "Šećer{Tab}12,5{Enter}{Ctrl+N}".
    void type(const QString& keys);
    /// At a point of the widget, or else in its middle.
    void click(QWidget& widget, std::optional<QPoint> point = {}, Qt::MouseButton button = Qt::LeftButton);
    void click(Control& control);
    void rightClick(Control& control);
    void doubleClick(QWidget& widget, std::optional<QPoint> point = {});
    /// The button, tab or menu item of that caption in the front window. Blanks around it do not count.
    void click(const QString& caption);
    /// The window's close box.
    void close(Form& form);
    /// Lets pending events run.
    void settle();

    // Looking

    /// The name of the control that has Qt's focus; empty when none has.
    QString focused();
    /// Every wait message so far.
    const QStringList& waitTexts() const { return waitTexts_; }
    /// Saves <name>.png of the window, by default the front one, when KELO_SCREENSHOTS names a folder.
    void screenshot(const QString& name, QWidget* window = nullptr);

private:
    struct Expected {
        bool isKeyWait;
        Step step;
        Shown shown;
    };
    /// A loop by its depth and its serial number, since the loop itself may be gone.
    struct LoopId {
        size_t depth;
        int serial;
    };

    const Shown& expect(bool isKeyWait, Step step);
    EventLoop* runningLoop(LoopId id) const;
    void serve(LoopId id);
    void giveUp(const EventLoop& loop, const char* problem);

    std::deque<Expected> expected_;
    size_t next_ = 0;
    std::vector<int> serials_;
    QStringList waitTexts_;
};

/// Stands in for the desktop's program for files while it lives, and keeps the files that it was handed.
class DesktopFiles : public QObject {
    Q_OBJECT

public:
    DesktopFiles();
    ~DesktopFiles() override;
    Q_INVOKABLE void open(const QUrl& address) { opened.append(address.toLocalFile()); }

    QStringList opened;
};

/// A session with Croatian dates and numbers, and a user.
class ScreenTest : public SessionTest {
protected:
    ScreenTest();

    ScreenDriver user;
};

} // namespace kelo::test
