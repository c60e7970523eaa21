/*
 * Plays a user on the real widgets and deals with modal loops through steps queued beforehand.
 * When the desktop signals that a loop waits, the driver notes the loop's depth and serial number
 * and lets a timer call serve, which matches it with the next step, records what shows and runs
 * the step. Failures met there are stored in the session by defer instead of being thrown through
 * Qt's event handling, and settle, which the acting methods call, lets them surface.
 */
#include "tests/support/screen_driver.h"

#include "platform/ui/desktop.h"
#include "platform/ui/input_router.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>

namespace kelo::test {
namespace {

using Purpose = EventLoop::Purpose;
using ui::desktop;

/// How long a window may stay after its step, for a timer or the type-ahead buffer to close it.
constexpr int graceMilliseconds = 5000;

/// Unwinds the code under test after a failure. No error handler takes it.
struct Abandoned {};

// Each match takes the character after the mark along, so "&Da" becomes "Da" and "A && B" becomes
// "A & B".
QString plain(QString caption) {
    static const QRegularExpression mark("&(.)");
    return caption.replace(mark, "\\1");
}

template <typename T>
QList<T*> visibleIn(const QWidget& window) {
    QList<T*> found = window.findChildren<T*>();
    // findChildren also reaches into dialogs whose parent is this window; their widgets have
    // another window() and are dropped.
    found.removeIf([&](const T* widget) { return widget->window() != &window || !widget->isVisible(); });
    return found;
}

Shown describe(const EventLoop& loop) {
    // A loop without a window of its own is described by the front window.
    Shown shown{.purpose = loop.purpose(), .window = loop.window() ? loop.window() : desktop().frontWindow()};
    if (!shown.window || !shown.window->isVisible())
        return shown;
    shown.form = qobject_cast<Form*>(Control::of(shown.window));
    shown.title = shown.form ? shown.form->caption() : shown.window->windowTitle();
    QStringList lines;
    QList<QWidget*> parts = visibleIn<QWidget>(*shown.window);
    // findChildren leaves out the window itself, which may be a label too.
    parts.append(shown.window);
    for (const QWidget* part : parts) {
        // QLabel treats "&" as an access-key mark only when it has a buddy; otherwise the
        // character is part of the text.
        if (const auto* label = qobject_cast<const QLabel*>(part); label && !label->text().isEmpty())
            lines.append(label->buddy() ? plain(label->text()) : label->text());
        else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(part))
            lines.append(Control::of(edit) ? Control::of(edit)->get("Value").text() : edit->toPlainText());
        else if (const auto* button = qobject_cast<const QPushButton*>(part))
            shown.buttons.append(plain(button->text()));
    }
    for (const QAction* item : shown.window->actions())
        shown.buttons.append(item->isSeparator() ? "-" : plain(item->text()));
    shown.text = lines.join(u'\n');
    return shown;
}

QWidget* frontWindow() {
    // An open popup takes the input before any other window, so it counts as the front.
    return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : desktop().frontWindow();
}

void defer(std::exception_ptr failure) {
    session().errors.deferred = std::move(failure);
    session().errors.onDeferred();
}

} // namespace

ScreenDriver::ScreenDriver() {
    connect(&desktop(), &ui::Desktop::waitShown, this,
            [this](const QString& text) { waitTexts_.append(text); });
    connect(&desktop(), &ui::Desktop::waiting, this, [this] {
        // The loop must already be in the list when the signal comes, since its depth is taken
        // from the list's size. If loop 7 at depth 0 opens loop 8 at depth 1 and loop 9 later
        // takes that place, serials_ goes from {7, 8} to {7, 9}, and an id {1, 8} no longer
        // matches.
        const LoopId id{desktop().loops.size() - 1, desktop().loopsBegun};
        serials_.resize(id.depth);
        serials_.push_back(id.serial);
        // The timer fires only once control is back in an event loop, so the step does not run
        // inside the signal.
        QTimer::singleShot(0, this, [this, id] { serve(id); });
    });
}

ScreenDriver::~ScreenDriver() {
    EXPECT_EQ(next_, expected_.size()) << "a step was never reached";
}

// Queuing

const Shown& ScreenDriver::expect(bool isKeyWait, Step step) {
    // The caller keeps a reference to shown. A deque does not move its elements when it grows at
    // the end, and steps are never removed, so the reference holds for the driver's life.
    return expected_.emplace_back(Expected{isKeyWait, std::move(step), {}}).shown;
}

const Shown& ScreenDriver::whenShown(Step step) {
    return expect(false, std::move(step));
}

const Shown& ScreenDriver::whenWaiting(Step step) {
    return expect(true, std::move(step));
}

const Shown& ScreenDriver::answer(const QString& caption) {
    return whenShown([this, caption](const Shown&) { click(caption); });
}

const Shown& ScreenDriver::answerByKeys(const QString& keys) {
    return whenShown([this, keys](const Shown&) { type(keys); });
}

const Shown& ScreenDriver::pressAnyKey() {
    return whenWaiting([this](const Shown&) { type(" "); });
}

EventLoop* ScreenDriver::runningLoop(LoopId id) const {
    const std::vector<EventLoop*>& loops = desktop().loops;
    // The depth is checked first, as it guards both lookups; the serial number then tells this
    // loop from a later one at the same depth.
    const bool runs =
        id.depth < loops.size() && serials_[id.depth] == id.serial && !loops[id.depth]->isFinished();
    return runs ? loops[id.depth] : nullptr;
}

void ScreenDriver::serve(LoopId id) {
    const EventLoop* loop = runningLoop(id);
    if (!loop || loop->purpose() == Purpose::Pause)
        return;
    // The type-ahead buffer goes first, and so does whatever it has opened.
    if (desktop().busy || desktop().loops.back() != loop || (!desktop().typedAhead.empty() && frontWindow()))
        return QTimer::singleShot(1, this, [this, id] { serve(id); });

    // A step of the wrong kind is not skipped: it stays next in line, and the loop counts as
    // unexpected unless it is timed.
    if (next_ < expected_.size() && expected_[next_].isKeyWait == (loop->purpose() == Purpose::Key)) {
        // next_ moves on before the step runs, because the step may itself open something modal,
        // which needs the step after this one.
        Expected& expected = expected_[next_++];
        expected.shown = describe(*loop);
        try {
            expected.step(expected.shown);
        } catch (...) {
            return defer(std::current_exception());
        }
        QTimer::singleShot(graceMilliseconds, this, [this, id] {
            // The loop is looked up again by its id, since the pointer from before the step may be
            // dangling by now.
            if (const EventLoop* open = runningLoop(id); open && !open->isTimed())
                giveUp(*open, "still open after its step");
        });
    } else if (!loop->isTimed()) {
        giveUp(*loop, "unexpected");
    }
}

void ScreenDriver::giveUp(const EventLoop& loop, const char* problem) {
    const Shown shown = describe(loop);
    ADD_FAILURE()
        << problem << ": "
        << QString("[%1] %2 (%3)").arg(shown.title, shown.text, shown.buttons.join(u'|')).toStdString();
    defer(std::make_exception_ptr(Abandoned()));
}

// Acting

void ScreenDriver::settle() {
    // The second round is for what the first has put off.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Comes last, so that failures deferred during both rounds are thrown to the caller.
    throwDeferred();
}

void ScreenDriver::type(const QString& keys) {
    for (const Key key : Key::sequence(keys)) {
        settle();
        // Looked up anew for each key, as the one before may have moved the focus or opened a
        // menu. Qt's focus widget ignores popups, so with one open the router names the target.
        QWidget* focus = QApplication::activePopupWidget() ? nullptr : QApplication::focusWidget();
        QWidget nowhere; // a key must reach a wait even when no window shows
        QWidget* target = focus ? focus : desktop().router().keyTarget();
        const std::unique_ptr<QKeyEvent> event = key.event();
        QTest::sendKeyEvent(QTest::Click, target ? target : &nowhere, static_cast<Qt::Key>(event->key()),
                            event->text(), event->modifiers());
    }
    settle();
}

void ScreenDriver::click(QWidget& widget, std::optional<QPoint> point, Qt::MouseButton button) {
    settle();
    ASSERT_TRUE(widget.isVisible()) << "what should be clicked does not show";
    const QPoint inWidget = point.value_or(widget.rect().center());
    // QTest sends the event straight to the widget that it is given, so the child under the point
    // has to be found here, as Qt would do for a real mouse.
    const QPointer<QWidget> part = widget.childAt(inWidget) ? widget.childAt(inWidget) : &widget;
    // For a child at (10, 20), the point (15, 30) of the widget becomes (5, 10).
    const QPoint inPart = part->mapFrom(&widget, inWidget);
    QTest::mousePress(part, button, {}, inPart);
    // The press may have deleted the part, which makes the QPointer null.
    if (part)
        QTest::mouseRelease(part, button, {}, inPart);
    settle();
}

void ScreenDriver::click(Control& control) {
    // These answer only on their mark and their text, which may be narrower than they are.
    QWidget& widget = *control.widget();
    const bool hasMark = qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget);
    click(widget, hasMark ? std::optional(QPoint(6, widget.height() / 2)) : std::nullopt);
}

void ScreenDriver::rightClick(Control& control) {
    click(*control.widget(), {}, Qt::RightButton);
}

void ScreenDriver::doubleClick(QWidget& widget, std::optional<QPoint> point) {
    const QPoint inWidget = point.value_or(widget.rect().center());
    // Found before the first click, whose handlers may delete it; the rest of the double click is
    // then left out.
    const QPointer<QWidget> part = widget.childAt(inWidget) ? widget.childAt(inWidget) : &widget;
    const QPoint inPart = part->mapFrom(&widget, inWidget);
    click(widget, point);
    if (part)
        QTest::mouseDClick(part, Qt::LeftButton, {}, inPart);
    if (part)
        QTest::mouseRelease(part, Qt::LeftButton, {}, inPart);
    settle();
}

void ScreenDriver::click(const QString& caption) {
    settle();
    QWidget* window = frontWindow();
    ASSERT_TRUE(window) << "no window shows";
    // Marks and outer blanks are ignored on both sides of the match, so " Da " finds a button
    // labelled "&Da".
    const auto matches = [&](const QString& text) { return plain(text).trimmed() == caption.trimmed(); };
    if (auto* menu = qobject_cast<QMenu*>(window)) {
        for (QAction* item : menu->actions()) {
            if (matches(item->text()))
                return click(*menu, menu->actionGeometry(item).center());
        }
    }
    for (QAbstractButton* button : visibleIn<QAbstractButton>(*window)) {
        // Near the left edge, where the mark of a check box or radio button lies, as the middle
        // may miss it.
        if (matches(button->text()))
            return click(*button, QPoint(8, button->height() / 2));
    }
    for (QTabBar* bar : visibleIn<QTabBar>(*window)) {
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (matches(bar->tabText(tab)))
                return click(*bar, bar->tabRect(tab).center());
        }
    }
    ADD_FAILURE() << "nothing to click is called " << caption.toStdString();
    // Ends the calling code, which cannot go on without its click; when that is a queued step,
    // serve catches this and defers it.
    throw Abandoned();
}

void ScreenDriver::close(Form& form) {
    // This sends a close event, as the close box does, so the form can still refuse.
    form.widget()->close();
    settle();
}

// Looking

QString ScreenDriver::focused() {
    // A focus change may still be pending in an event.
    settle();
    const Control* control = Control::of(QApplication::focusWidget());
    return control ? control->name() : QString();
}

void ScreenDriver::screenshot(const QString& name, QWidget* window) {
    const QString folder = qEnvironmentVariable("KELO_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    settle();
    window = window ? window : frontWindow();
    ASSERT_TRUE(window) << "no window shows";
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().save(folder + u'/' + name + ".png"));
}

DesktopFiles::DesktopFiles() {
    QDesktopServices::setUrlHandler("file", this, "open");
}

DesktopFiles::~DesktopFiles() {
    // The handler is registered for the whole application, so it must not outlast this object.
    QDesktopServices::unsetUrlHandler("file");
}

ScreenTest::ScreenTest() {
    // A reference, so the assignments change the settings themselves and not a copy.
    Settings& croatian = settings();
    croatian.dateOrder = DateOrder::DayMonthYear;
    croatian.dateMark = u'.';
    croatian.century = true;
    croatian.point = u',';
    croatian.separator = u'.';
    croatian.nullDisplay = "";
    croatian.confirm = true;
    croatian.hideDeleted = true;
}

} // namespace kelo::test
