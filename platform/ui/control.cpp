// A control's life, members, focus and events. Its place and its look have files of their own.

#include "platform/ui/control.h"

#include "platform/core/scoped.h"
#include "platform/expr/session.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"

namespace kelo {
namespace {

constexpr const char* controlProperty = "control";

bool isOfClass(const Object& object, const Name& className) {
    for (const QMetaObject* meta = object.metaObject(); meta; meta = meta->superClass()) {
        if (Name(QString(meta->className()).section("::", -1)) == className)
            return true;
    }
    return Name(object.className()) == className;
}

void setInMembers(const Object& owner, const Name& property, const Value& value, const Name& className) {
    for (const ObjectPtr& member : std::vector(owner.members())) {
        if (member->hasProperty(property) && (className.isEmpty() || isOfClass(*member, className)))
            member->set(property, value);
        setInMembers(*member, property, value, className);
    }
}

Arguments mouseArguments(const QWidget& part, const QMouseEvent& event) {
    const Qt::MouseButtons buttons = event.type() == QEvent::MouseMove ? event.buttons() : event.button();
    const QPoint position = part.mapTo(part.window(), event.position().toPoint());
    return {buttons.toInt() & 7, keys::stateOf(event), position.x(), position.y()};
}

} // namespace

void preventDefault() {
    ui::desktop().defaultPrevented = true;
}

Control::Control(QWidget* widget) : widget_(widget) {
    ui::desktop();
    widget->setProperty(controlProperty, QVariant::fromValue<void*>(this));
    widget->setMouseTracking(true);
    widget->resize(100, 24);
}

Control::~Control() {
    if (!widget_)
        return;
    // A member that somebody still holds keeps its widget.
    for (Control* member : controls()) {
        if (member->widget_ && member->weak_from_this().use_count() > 1)
            member->widget_->setParent(nullptr);
    }
    widget_->setProperty(controlProperty, {});
    // One of its own events may be running.
    widget_->deleteLater();
}

Control* Control::of(const QWidget* widget) {
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (void* control = widget->property(controlProperty).value<void*>())
            return static_cast<Control*>(control);
    }
    return nullptr;
}

Form* Control::form() {
    return qobject_cast<Form*>(enclosingForm());
}

bool Control::prepare() {
    fitToContents();
    arrangedFor_ = anchorArea();
    return true;
}

void Control::dispose() {
    if (widget_)
        widget_->hide();
    if (Form* holder = form())
        holder->focus().settleLater();
}

// Members

void Control::memberAdded(Object& member) {
    auto* control = qobject_cast<Control*>(&member);
    if (!control || control->enclosingForm() == control)
        return;
    const QPoint position = control->widget_->pos();
    control->widget_->setParent(surface());
    control->widget_->move(position);
    control->widget_->setVisible(control->visible_);
    control->fitToContents();
}

void Control::Refresh() {
    for (const ObjectPtr& member : std::vector(members())) {
        if (member->isInitialized() && qobject_cast<Control*>(member.get()))
            member->call("Refresh");
    }
}

void Control::SetAll(const QString& property, const Value& value, const QString& className) {
    setInMembers(*this, property, value, className);
}

// State and focus

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    widget_->setEnabled(enabled);
    if (Form* holder = form())
        holder->focus().settleLater();
}

void Control::setVisible(bool visible) {
    visible_ = visible;
    // Without an owner the widget would open as a window.
    if (widget_->parentWidget())
        widget_->setVisible(visible);
    if (Form* holder = form())
        holder->focus().settleLater();
}

bool Control::isUsable() const {
    return !isReleased() && widget_->isEnabled() && widget_->isVisibleTo(widget_->window());
}

bool Control::takesFocus() const {
    const QWidget* receiver = widget_->focusProxy() ? widget_->focusProxy() : widget_.data();
    return (receiver->focusPolicy() & Qt::TabFocus) != 0;
}

int Control::tabIndex() const {
    const auto* holder = qobject_cast<const Control*>(owner());
    if (tabIndex_ > 0 || !holder)
        return std::max(tabIndex_, 1);
    const std::vector<Control*> siblings = holder->controls();
    int index = 0;
    for (const Control* sibling : siblings) {
        if (sibling->tabIndex_ > 0)
            continue;
        do
            ++index;
        while (std::ranges::find(siblings, index, &Control::tabIndex_) != siblings.end());
        if (sibling == this)
            break;
    }
    return index;
}

std::vector<Control*> Control::controlsByTabIndex() const {
    std::multimap<int, Control*> sorted;
    for (Control* control : controls())
        sorted.emplace(control->tabIndex(), control);
    std::vector<Control*> order;
    for (const auto& [index, control] : sorted)
        order.push_back(control);
    return order;
}

void Control::listInTabOrder(std::vector<Control*>& order) {
    order.push_back(this);
    for (Control* member : controlsByTabIndex())
        member->listInTabOrder(order);
}

void Control::SetFocus() {
    Form* holder = form();
    if (!holder || !isUsable())
        return;
    if (takesFocus())
        holder->focus().moveTo(*this);
    else if (controlCount() > 0)
        holder->focus().moveInto(*this);
    else
        holder->focus().step(true, this);
    throwDeferred();
}

// Events

bool Control::raise(const Name& event, Arguments arguments) {
    if (isReleased() || session().errors.deferred)
        return false;
    const ObjectPtr keepAlive = shared_from_this();
    bool& prevented = ui::desktop().defaultPrevented;
    const Scoped ofThisEvent(prevented, false);
    Value result = true;
    guardEvent([&] { result = callWith(event, arguments); });
    const bool refused = result.isFalse() || (result.isNumber() && result.number().isZero());
    return !refused && !prevented && !isReleased() && !session().errors.deferred;
}

bool Control::usesKey(Key key) const {
    static const std::vector<Key> ofTheForm = Key::sequence(
        u"{Tab}{Shift+Tab}{Enter}{Ctrl+Enter}{Esc}{Ctrl+Tab}{Ctrl+Shift+Tab}{Ctrl+PgUp}{Ctrl+PgDn}");
    return std::ranges::find(ofTheForm, key) == ofTheForm.end();
}

void Control::RightClick() {
    if (!takesFocus())
        return;
    QWidget* child = widget_->childAt(widget_->rect().center());
    QWidget* part = child ? child : widget_.data();
    const QPoint position = part->underMouse() ? part->mapFromGlobal(QCursor::pos()) : part->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Other, position, part->mapToGlobal(position));
    QApplication::sendEvent(part, &request);
}

bool Control::filter(QWidget& part, QEvent& event) {
    switch (event.type()) {
    case QEvent::Resize:
        if (&part == surface())
            followAnchors();
        if (&part == widget_ && isInitialized())
            raise("Resize");
        return false;
    case QEvent::ContextMenu: {
        const auto reason = static_cast<QContextMenuEvent&>(event).reason();
        if (reason == QContextMenuEvent::Keyboard)
            raise("RightClick");
        return reason != QContextMenuEvent::Other;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return isUsable() && filterMouse(part, static_cast<QMouseEvent&>(event));
    default: return false;
    }
}

bool Control::filterMouse(QWidget& part, const QMouseEvent& event) {
    const Arguments arguments = mouseArguments(part, event);
    const bool isLeft = event.button() == Qt::LeftButton;
    if (event.type() == QEvent::MouseMove)
        return !raise("MouseMove", arguments);
    if (event.type() == QEvent::MouseButtonDblClick)
        return isLeft && !raise("DblClick");
    if (event.type() == QEvent::MouseButtonPress) {
        pressed_ = true;
        return !raise("MouseDown", arguments);
    }
    const bool isClick = std::exchange(pressed_, false) && part.rect().contains(event.position().toPoint());
    raise("MouseUp", arguments);
    if (isClick && event.button() == Qt::RightButton)
        raise("RightClick");
    else if (isClick && isLeft && clicksOnRelease())
        raise("Click");
    return isReleased();
}

} // namespace kelo
