/*
 * Takes a form from creation to its end. `prepare` lists it with the desktop and raises `Load`,
 * `open` and `close` put its window on the screen and take it off, and `dispose` raises `Unload`
 * and undoes what `prepare` did. A modal `Show` waits in an event loop of its own, which `close`
 * ends through `loop_`. Keys are tried on the form's buttons before they move the focus. Events
 * run program code that may release the form, so `Show`, `open` and `mayClose` hold a reference to
 * it meanwhile.
 */
#include "platform/ui/form.h"

#include "platform/core/paths.h"
#include "platform/core/scoped.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_set.h"
#include "platform/ui/icons.h"
#include "platform/ui/main_window.h"

#include <QScopeGuard>
#include <QScreen>

namespace kelo {

using ui::desktop;

KELO_CLASS(Form);

Form::Form() : Form(new QWidget) {}

Form::Form(QWidget* window) : Control(window) {
    noteVisible(false);
    window->resize(375, 250);
    // Not redundant: it gives the window the blank title that keeps Qt from showing the program's
    // name.
    setCaption("");
}

FormSet* Form::formSet() const {
    return qobject_cast<FormSet*>(owner());
}

// Life

bool Form::prepare() {
    if (this != desktop().mainWindow.get())
        desktop().forms.add(*this);
    // When the data environment fails, `Load` is not raised and `loaded_` stays false, so
    // `dispose` leaves out `Unload` as well.
    if (dataEnvironment && !dataEnvironment->isInitialized() && !dataEnvironment->initialize())
        return false;
    loaded_ = !call("Load").isFalse();
    return loaded_ && Control::prepare();
}

void Form::dispose() {
    // Unload comes first: the form that becomes active may select another work area.
    const QScopeGuard finish([this] {
        // The member is emptied before the release, so code that runs during it no longer finds
        // the environment. `guardEvent` is needed because this runs in a destructor that is
        // noexcept: an exception leaving it would end the program.
        if (dataEnvironment)
            guardEvent([this] { std::exchange(dataEnvironment, nullptr)->release(); });
        desktop().forms.remove(*this);
        close();
        // Drops the reference that `runForm` stored. It comes last because the steps above still
        // use the form.
        std::erase_if(desktop().running, [this](const ObjectPtr& held) { return held.get() == this; });
    });
    if (loaded_)
        result_ = call("Unload");
}

bool Form::mayClose() {
    const ObjectPtr keepAlive = shared_from_this();
    // A handler that releases the form itself has agreed to the closing, whatever it returned.
    // `keepAlive` makes the question possible after that.
    return raise("QueryUnload") || isReleased();
}

void Form::closeRequested() {
    if (closable && mayClose())
        release();
}

// Showing

void Form::Show(int style) {
    const ObjectPtr keepAlive = shared_from_this();
    // Style 0 keeps the current `windowType`, 1 makes it modal and another value, such as 2,
    // modeless. This must precede `open`, which reads the type for the window's flags.
    if (style != 0)
        windowType = style == 1 ? modal : 0;
    if (isVisible())
        SetFocus();
    else
        open();
    throwDeferred();
    // Code run while opening may have hidden the form again, and then there is nothing to wait
    // for. With `loop_` set an outer `Show` is already waiting, so a second call returns instead
    // of nesting another loop.
    if (windowType != modal || !isVisible() || loop_)
        return;
    // The three locals end in reverse order: `hide` closes the form while `loop_` still points to
    // a living loop, then `waiting` ends, and the loop goes last.
    EventLoop loop(EventLoop::Purpose::Form, widget());
    const Scoped waiting(loop_, &loop);
    // A form that an error or `Quit` has unwound must not go on blocking the others.
    const QScopeGuard hide([this] { close(); });
    loop.run();
}

void Form::setVisible(bool visible) {
    // Before initialisation only the wish is kept; `FormSet::setVisible` consults it when it shows
    // its members.
    if (!isInitialized())
        showsWithSet_ = visible;
    else if (visible)
        open();
    else
        close();
}

void Form::open() {
    if (isVisible() || !isInitialized())
        return;
    const ObjectPtr keepAlive = shared_from_this();
    // Set before `Refresh` is called, so that an `open` from within that event does not raise it
    // again.
    const bool isFirstTime = !std::exchange(wasShown_, true);
    if (isFirstTime) {
        call("Refresh");
        if (isReleased())
            return;
        if (widget()->layout())
            fitToContents();
    }
    QWidget& window = *widget();
    // Read before the flags change, because Qt may recreate the native window then; `move` below
    // puts it back.
    const QPoint position = window.pos();
    if (window.windowFlags() != windowFlags())
        window.setWindowFlags(windowFlags());
    // Borders 0 to 2 cannot be resized by the user, so the size is fixed, but never below what the
    // contents need: 375 by 250 with a minimum hint of 400 by 200 becomes 400 by 250.
    if (borderStyle < 3 && windowState() != maximized)
        window.setFixedSize(window.size().expandedTo(window.minimumSizeHint()));
    // Only the first showing centres the form. Later ones leave it where it was when it was
    // hidden.
    if (isFirstTime && (autoCenter_ || !placed_))
        moveToMiddle();
    else
        window.move(position);
    // `windowType` has no part in this: a modal form that is not `exclusive` stays non-modal for
    // Qt, which keeps the main window's bars usable.
    window.setWindowModality(exclusive ? Qt::ApplicationModal : Qt::NonModal);

    const bool isMainWindow = this == desktop().mainWindow.get();
    if (!isMainWindow) {
        if (windowType == modal || !desktop().forms.active())
            desktop().placeInFront(window);
        desktop().forms.shown(*this);
    }
    noteVisible(true);
    window.show();
    // The form moves the focus itself, so Qt would never learn that the keyboard is in use and mark it.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    if (!isMainWindow && isVisible())
        desktop().forms.activate(*this);
    repaintWindows();
}

void Form::close() {
    if (!isVisible())
        return;
    noteVisible(false);
    widget()->hide();
    if (loop_)
        loop_->finish();
    desktop().forms.hidden(*this);
}

void Form::SetFocus() {
    if (isVisible() && this != desktop().mainWindow.get())
        desktop().forms.activate(*this);
    throwDeferred();
}

Qt::WindowFlags Form::windowFlags() const {
    // `CustomizeWindowHint` switches off Qt's default title bar buttons, so the ones wanted are
    // named one by one below. Without `controlBox` there are none, whatever `closable`,
    // `minButton` and `maxButton` say.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::FramelessWindowHint, borderStyle == 0);
    flags.setFlag(Qt::WindowSystemMenuHint, controlBox);
    flags.setFlag(Qt::WindowCloseButtonHint, controlBox && closable);
    flags.setFlag(Qt::WindowMinimizeButtonHint, controlBox && minButton && !halfHeightCaption);
    flags.setFlag(Qt::WindowMaximizeButtonHint, controlBox && maxButton && borderStyle == 3);
    // A modal form is above the others anyway, and must not cover other programs or its own boxes.
    flags.setFlag(Qt::WindowStaysOnTopHint, alwaysOnTop && windowType != modal);
    flags.setFlag(Qt::WindowStaysOnBottomHint, alwaysOnBottom);
    return flags;
}

// Place and look

void Form::moveTo(QPoint position) {
    // Remembers that a position was given, which keeps `open` from centring the form by default.
    // `moveToMiddle` moves the widget directly and so leaves this unset.
    placed_ = true;
    Control::moveTo(position);
}

void Form::setAutoCenter(bool on) {
    autoCenter_ = on;
    if (on && isVisible())
        moveToMiddle();
}

void Form::moveToMiddle() {
    const Form* main = desktop().mainWindow.get();
    const QRect screen = widget()->screen()->availableGeometry();
    const QRect area = main && main != this && main->isVisible() ? main->widget()->geometry() : screen;
    // In an area of 1000 by 800 at the origin, a form of 375 by 250 gets the corner 499 - 187 =
    // 312, 399 - 124 = 275.
    const QPoint corner = area.center() - widget()->rect().center();
    // A form larger than the main window could get a corner off the screen; the limits keep its
    // left and top edges visible.
    widget()->move(std::max(corner.x(), screen.left()), std::max(corner.y(), screen.top()));
}

int Form::windowState() const {
    return widget()->isMinimized() ? 1 : widget()->isMaximized() ? maximized : 0;
}

void Form::setWindowState(int state) {
    widget()->setWindowState(state == 1           ? Qt::WindowMinimized
                             : state == maximized ? Qt::WindowMaximized
                                                  : Qt::WindowNoState);
}

void Form::setCaption(const QString& caption) {
    caption_ = caption;
    // Qt would put the program's name in place of an empty title.
    widget()->setWindowTitle(caption.isEmpty() ? " " : caption);
}

void Form::setIconFile(const QString& path) {
    iconFile_ = path;
    widget()->setWindowIcon(picture(path));
}

void Form::setPictureFile(const QString& path) {
    pictureFile_ = path;
    const std::optional<QString> file = path.isEmpty() ? std::nullopt : findFile(path, settings().searchPath);
    // An empty path or a file that is not found gives a null pixmap, for which `filter` paints
    // nothing.
    background_ = file ? QPixmap(*file) : QPixmap();
    surface()->update();
}

// Input

bool Form::filter(QWidget& part, QEvent& event) {
    if (&part == surface() && event.type() == QEvent::Paint && !background_.isNull())
        QPainter(&part).drawTiledPixmap(part.rect(), background_);
    if (&part == widget() && event.type() == QEvent::Close) {
        // Qt must not hide the window by itself: whether it goes is decided by `closable` and
        // `QueryUnload`, and the release then hides it.
        event.ignore();
        closeRequested();
        return true;
    }
    // The user has brought the window forward through the window system, so the desktop's list has
    // to follow. A form that is already active is not activated twice.
    if (&part == widget() && event.type() == QEvent::WindowActivate && isVisible() && !desktop().busy &&
        this != activeForm() && this != desktop().mainWindow.get())
        desktop().forms.activate(*this);
    const bool isOfBars = &part != widget() && !surface()->isAncestorOf(&part);
    return !isOfBars && Control::filter(part, event);
}

bool Form::pressButton(const std::function<bool(const CommandButton&)>& test) {
    std::vector<Control*> order;
    listInTabOrder(order);
    for (Control* control : order) {
        if (auto* button = qobject_cast<CommandButton*>(control);
            button && button->isUsable() && test(*button)) {
            // Returns right after the press, which may run code that removes controls `order`
            // still points to.
            button->press();
            return true;
        }
    }
    return false;
}

bool Form::handleKey(Key key) {
    if (key.is("Esc")) {
        // Without a usable cancel button Esc discards the active control's input. The key counts
        // as used either way.
        if (!pressButton(&CommandButton::cancels) && activeControl())
            activeControl()->discardInput();
        return true;
    }
    // In the DOS-compatible mode Enter only moves on.
    const bool accepts = key.is("Ctrl+Enter") || (key.is("Enter") && !settings().dosKeys);
    if (accepts && pressButton(&CommandButton::isDefault))
        return true;

    // Enter gets here when no default button took it, and then works like Tab. Ctrl+Enter does not
    // move the focus.
    const bool forward = key.is("Tab") || key.is("Enter") || key.is("Down") || key.is("Right");
    if (forward || key.is("Shift+Tab") || key.is("Up") || key.is("Left")) {
        focus_.step(forward);
        return true;
    }
    // A letter that the active control has no use for needs no Alt to be an access key.
    const QKeySequence access(Qt::AltModifier | static_cast<Qt::Key>(key.character().toUpper().unicode()));
    // A typed `p` is compared as Alt+P, since Qt's key codes for letters are those of the
    // capitals.
    return key.character().isLetterOrNumber() &&
           pressButton([&](const CommandButton& button) { return button.button().shortcut() == access; });
}

// The forms of the session

std::vector<std::shared_ptr<Form>> openForms() {
    // Shared pointers keep the forms alive while the caller goes through them, even if it releases
    // some on the way.
    std::vector<std::shared_ptr<Form>> forms;
    for (Form* form : desktop().forms.all())
        forms.push_back(std::static_pointer_cast<Form>(form->shared_from_this()));
    return forms;
}

Form* activeForm() {
    return desktop().forms.active();
}

ObjectPtr runForm(const QString& name, Arguments arguments, bool show) {
    // The name is first tried as it stands, and only then without folder and extension:
    // `screens/order.scx` leads to the class `order`.
    const QString className =
        session().registry.findClass(name.trimmed()) ? name.trimmed() : stemOf(name.trimmed());
    if (!session().registry.findClass(className))
        throw Error(errors::notFound, QString("Forma %1 ne postoji.").arg(name.trimmed()));
    const ObjectPtr form = constructObject(className);
    // Checked before `initialize`, so no `Init` runs for a class that is not a form.
    if (!qobject_cast<Form*>(form.get()) && !qobject_cast<FormSet*>(form.get()))
        throw Error(errors::badArgument, QString("Klasa %1 nije forma.").arg(className));
    if (!form->initialize(std::move(arguments)))
        return nullptr;
    // Must come before `Show`: a modal one returns only after the form is hidden or released, and
    // `dispose` has to find this entry to remove it.
    desktop().running.push_back(form);
    if (show)
        form->call("Show");
    return form;
}

} // namespace kelo
