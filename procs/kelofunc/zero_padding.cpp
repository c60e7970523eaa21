#include "procs/kelofunc/zero_padding.h"

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/expr/expression.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/controls/bound_control.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"

namespace kelo {
namespace {

/// Pads the variable named like the field or variable that the active control edits ("m.csifra" or
/// "robprom.csifra" both name `csifra`), reading the name as any expression would.
void padActiveSource() {
    Form* form = activeForm();
    const auto* bound = form ? dynamic_cast<BoundControl*>(form->activeControl()) : nullptr;
    const QString source = bound ? trimmed(bound->controlSource()) : QString();
    if (source.isEmpty())
        return;
    const QString name = source.mid(source.lastIndexOf(u'.') + 1);
    const QString text = displayText(Expression(name).evaluate(), settings());
    variables().assign(name, zeroPadded(text, int(text.size())));
}

} // namespace

QString zeroPadded(QStringView text, int width) {
    return trimmed(text).rightJustified(width, u'0');
}

Value btoz(const Value& control) {
    if (control.isFalse()) {
        padActiveSource();
        return false;
    }
    if (!control.isObject())
        detail::failArgument("btoz", 0);
    Object& input = *control.object();
    const int maxLength = input.get("MaxLength").toInt();
    if (maxLength == 0) {
        messageBox("GREŠKA maxlength je jednaka 0!");
        return false;
    }
    return zeroPadded(displayText(input.get("Value"), settings()), maxLength);
}

/// Zero-pads the value of an input control, or of the variable that the active control edits.
KELO_PROCEDURE(btoz);

} // namespace kelo
