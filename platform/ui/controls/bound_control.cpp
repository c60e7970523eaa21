/*
 * Keeps a control's value in step with the expression it is bound to. The value exists twice:
 * value_ is what the control holds now, settled_ what it held before the user's input. Typing
 * changes just value_; storing writes it to the source and reads it back through take(), which
 * makes both equal again, while discarding returns to settled_. Before the control is initialized,
 * values and source texts are merely kept, and prepare() then reads the source.
 */
#include "platform/ui/controls/bound_control.h"

#include "platform/core/text.h"
#include "platform/expr/session.h"
#include "platform/ui/controls/field_binding.h"
#include "platform/ui/wait.h"

namespace kelo {
namespace {

bool isSame(const Value& a, const Value& b) {
    return a.isText() && b.isText() ? equalsExactly(a.text(), b.text()) : a == b;
}

} // namespace

// settled_ copies value_, not the parameter, which has been moved from by then; this relies on
// value_ being declared first.
BoundControl::BoundControl(QWidget* widget, Value initial)
    : Control(widget), value_(std::move(initial)), settled_(value_) {}

bool BoundControl::prepare() {
    // The form's Init may still have to make the source; showing the form reads it again.
    if (!sourceText_.isEmpty())
        attempt([this] { take(read()); });
    // Needed even after reading, since an unbound control or a failed read has not shown its value
    // yet.
    showValue();
    return Control::prepare();
}

// The source

void BoundControl::setControlSource(const QString& text) {
    sourceText_ = text.trimmed();
    // Drops the expression built from the earlier text, so source() builds a new one when it is
    // next asked.
    source_ = {};
    if (isInitialized())
        take(sourceText_.isEmpty() ? settled_ : read());
}

const Expression& BoundControl::source() const {
    if (source_.isNull() && !sourceText_.isEmpty())
        source_ = ui::withAlias(Expression(sourceText_));
    return source_;
}

// The outermost node decides: a member such as a.b can be assigned, a sum such as a + b cannot.
bool BoundControl::isAssignable() const {
    if (source().isNull())
        return false;
    const Node& root = source().root();
    return root.kind == Node::Kind::Identifier || root.kind == Node::Kind::Variable ||
           root.kind == Node::Kind::Member || root.kind == Node::Kind::Element;
}

// Needs a source text, which the callers check directly or through isAssignable().
Value BoundControl::read() {
    const Frame frame(name(), shared_from_this());
    // A bare name that means nothing yet may turn out to be a field.
    if (source().root().kind == Node::Kind::Identifier)
        source_ = ui::withAlias(source_);
    return source_.evaluate();
}

void BoundControl::write(const Value& value) {
    // Writing what is there already would mark a buffered row as changed.
    if (!isAssignable() || isSame(read(), value))
        return;
    const Frame frame(name(), shared_from_this());
    source_.store(value);
}

Value::Type BoundControl::valueType() const {
    // Asks settled_ and not value_, because typed() may have put an empty value there.
    if (!settled_.isNull())
        return settled_.type();
    return ui::boundField(source_).type;
}

int BoundControl::sourceWidth() const {
    return ui::boundField(source_).width;
}

// The value

void BoundControl::take(const Value& value) {
    value_ = settled_ = Value(value); // a copy: it may be one of the two
    hasInput_ = false;
    inputIsValue_ = true;
    showValue();
}

void BoundControl::setValue(const Value& value) {
    if (!isInitialized())
        return take(value);
    // Compared before take() overwrites value_.
    const bool changes = !isSame(value_, value);
    write(value);
    take(value);
    if (changes)
        call("ProgrammaticChange");
}

void BoundControl::Refresh() {
    if (!sourceText_.isEmpty()) {
        const Value stored = read();
        // If 7 is typed over a settled 5, it stays while the source still holds 5; if the source
        // now holds 6, the 6 replaces it.
        if (!hasInput_ || !isSame(stored, settled_))
            take(stored);
    }
    Control::Refresh();
}

// The user's input

void BoundControl::typed(const std::optional<Value>& value) {
    hasInput_ = true;
    inputIsValue_ = value.has_value();
    // Text that is no value leaves an empty one of the right type here, and inputIsValue_ keeps it
    // from being stored.
    value_ = value.value_or(Value::emptyOf(valueType()));
    raise("InteractiveChange");
}

bool BoundControl::choose(const Value& value) {
    const ObjectPtr keepAlive = shared_from_this();
    const bool changes = !isSame(settled_, value);
    value_ = value;
    // Marks the choice as input first, so that discardInput() has something to undo when it is
    // refused and shows the settled value again.
    hasInput_ = inputIsValue_ = true;
    if (readOnly_ || !storeInput()) {
        discardInput();
        return false;
    }
    if (changes)
        raise("InteractiveChange");
    return true;
}

QString BoundControl::inputProblem() const {
    return inputIsValue_ ? QString() : "Neispravan unos.";
}

bool BoundControl::storeInput() {
    if (!hasInput_)
        return true;
    QString problem = inputProblem();
    if (problem.isEmpty()) {
        const std::optional<Error> failure = attempt([this] {
            write(value_);
            // Reads back what the source now holds, so the control shows that and not merely what
            // was entered.
            take(isAssignable() ? read() : value_);
        });
        if (!failure)
            return true;
        problem = failure->message;
    }
    showWait(problem);
    return false;
}

bool BoundControl::confirmInput() {
    // `Valid` is raised after the input is stored, so its handler finds the new value in the
    // source; input that cannot be stored ends here.
    return storeInput() && raise("Valid");
}

void BoundControl::discardInput() {
    if (hasInput_)
        take(settled_);
}

} // namespace kelo
