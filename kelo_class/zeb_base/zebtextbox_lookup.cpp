// The lookup of the entry box: F5 and its lookup form, the seek against a table, and the verdict that
// validation gives on it.

#include "kelo_class/zeb_base/stored_values.h"
#include "kelo_class/zeb_base/theme.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/core/array.h"
#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/script/script.h"
#include "platform/ui/form.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/look.h"
#include "platform/ui/message_box.h"
#include "procs/kelofunc/data_access.h"

#include <optional>

namespace kelo {
namespace {

using cursors::WorkAreas;
using zeb_base::KeptWorkArea;

/// The public flags of the older forms, `m.append`, `m.edit` and `m.sifra`, put back as they were; `m.sifra`
/// is true meanwhile.
class KeptEntryFlags {
public:
    // Remembers the flags that exist; one that is missing has no earlier value and is not put back
    // later.
    KeptEntryFlags() {
        for (int index = 0; index < 3; ++index) {
            if (const Value* value = variables().find(Name(names[index])))
                earlier_[index] = *value;
        }
        // An existing `m.sifra` is overwritten in place and needs the destructor to restore it; a
        // missing one is made as a private that ends with `made_`.
        if (earlier_[2])
            variables().assign(Name("sifra"), true);
        else
            made_.emplace(Name("sifra"), true);
    }
    ~KeptEntryFlags() {
        for (int index = 0; index < 3; ++index) {
            if (!earlier_[index])
                continue;
            if (Value* value = variables().find(Name(names[index])))
                *value = *earlier_[index];
        }
    }
    KeptEntryFlags(const KeptEntryFlags&) = delete;
    KeptEntryFlags& operator=(const KeptEntryFlags&) = delete;

private:
    static constexpr const char* names[] = {"append", "edit", "sifra"};
    std::optional<Value> earlier_[3];
    std::optional<Private> made_;
};

/// Closes the result's alias at the end of the scope.
class TemporaryAlias {
public:
    TemporaryAlias() : name_(uniqueName()) {}
    ~TemporaryAlias() {
        // The alias exists only if the query has opened it, so a seek that failed before that
        // closes nothing.
        if (WorkAreas::current().find(Name(name_)))
            WorkAreas::current().close(Name(name_));
    }
    TemporaryAlias(const TemporaryAlias&) = delete;
    TemporaryAlias& operator=(const TemporaryAlias&) = delete;
    const QString& name() const { return name_; }

private:
    QString name_;
};

constexpr int red = rgb(255, 0, 0);
constexpr int black = rgb(0, 0, 0);

} // namespace

bool zebtextbox::usesKey(Key key) const {
    return !(llookup && key.code == keys::f5 && key.state == 0) && TextBox::usesKey(key);
}

bool zebtextbox::handleKey(Key key) {
    if (key.code == keys::f5 && key.state == 0 && llookup) {
        lookup();
        return true;
    }
    return TextBox::handleKey(key);
}

// The box itself comes first. With "A,B" as `clookuprefparam` the form gets six arguments: box,
// table, order, filter and the values of A and B.
Arguments zebtextbox::lookupArguments() {
    Arguments arguments{asValue(), clookuptable, clookuporder, clookupfilter};
    if (!trimmed(clookuprefparam).isEmpty()) {
        for (const QString& expression : splitWords(clookuprefparam, u","))
            arguments.push_back(evaluate(expression, *this));
    }
    return arguments;
}

void zebtextbox::lookup() {
    if (!llookup || isReadOnly())
        return;
    // The form or the command may release the box; this pointer keeps the object alive, so that
    // `isReleased` can still be asked.
    const ObjectPtr keepAlive = shared_from_this();
    // Cleared first, so that a form closed without a choice leaves no row of an earlier lookup
    // behind.
    returnarray = zeb_base::nothingChosen();
    thisvalue = value();
    const KeptEntryFlags flags;
    const KeptWorkArea kept;
    {
        // Validation does not seek while the form is open, and seeks again after a form that failed.
        const Scoped lookingUp(lsifranton, true);
        if (!trimmed(clookupform).isEmpty()) {
            // Cleared only when a form runs: a command found afterwards is then the form's own,
            // while a box without a form runs the command it was given.
            cdocmd.clear();
            if (const ObjectPtr form = runForm(clookupform, lookupArguments(), false))
                form->call("Show", Form::modal);
            if (!isReleased())
                SetFocus();
        }
        if (!trimmed(cdocmd).isEmpty()) {
            const Frame frame(name().toUpper(), shared_from_this());
            execCommand(cdocmd);
        }
    }
    // Set outright, whatever value the scope has put back, so that the next validation seeks
    // again.
    lsifranton = false;
    if (isReleased())
        return;
    if (!zeb_base::holdsChoice(returnarray)) {
        setValue(thisvalue);
        return;
    }
    clookupreturnvalue = upper(clookupreturnvalue);
    setValue(zeb_base::fieldOf(returnarray, clookupreturnvalue));
    call("addstoredvalues");
}

void zebtextbox::addstoredvalues() {
    if (storedvalues.isEmpty())
        return;
    storedvalues = upper(storedvalues);
    // Holds the row by its own pointer, since storing a value may set off code that replaces
    // `returnarray`.
    const ArrayPtr row = returnarray;
    zeb_base::storeValues(
        *this, storedvalues, [&row](const QString& field) { return zeb_base::fieldOf(row, field); },
        zeb_base::MissingMember::Skip);
}

void zebtextbox::lookupseek() {
    if (!seeklookup)
        return;
    // Declared before `result` and so destroyed after it: the alias is closed before the work area
    // is put back.
    const KeptWorkArea kept;
    returnarray = zeb_base::nothingChosen();
    QString condition = upper(seeklookupstring);
    // Upper-casing first lets the replacement find THIS in any spelling: "sifra=this.value"
    // becomes "SIFRA=?OREFERENCA.VALUE", and the box goes along as the last argument.
    condition.replace("THIS.", "?OREFERENCA.");
    const TemporaryAlias result;
    const int found =
        crecursor("SELECT * FROM " + clookuptable + " WHERE " + condition, result.name(), asValue());
    if (found > 0) {
        const cursors::CursorPtr rows = WorkAreas::current().get(Name(result.name()));
        rows->goTop();
        ArrayPtr fields = Array::make(rows->fieldCount(), 2);
        // Fields count from 0 and array cells from 1. The values are copied here because the alias
        // closes when the method ends; only the first row is used.
        for (int field = 0; field < rows->fieldCount(); ++field) {
            fields->at(field + 1, 1) = upper(rows->layout().field(field).name);
            fields->at(field + 1, 2) = rows->value(field);
        }
        returnarray = fields;
        call("addstoredvalues");
    }
    seekresult = found;
    // A found row with `iffoundtrue` false is as wrong as a missing row with it true; both turn
    // the text red.
    showVerdict((found > 0) == iffoundtrue);
}

void zebtextbox::showVerdict(bool asRequired) {
    if (!asRequired) {
        setForeColor(red);
        setDisabledForeColor(red);
    } else if (variables().exists(Name("TXTE_BACKCOLORX"))) {
        setForeColor(zeb_base::themeNumber("TXTE_FORECOLORX").value_or(black));
        setDisabledForeColor(zeb_base::themeNumber("TXTD_FORECOLORX").value_or(black));
    } else {
        setForeColor(black);
        setDisabledForeColor(black);
    }
}

bool zebtextbox::Valid() {
    if (!trimmed(transformthisvalue).isEmpty())
        setValue(evaluate(transformthisvalue, *this));
    if (!seeklookup || lsifranton)
        return true;
    call("lookupseek");
    // Escape lets the user leave in spite of a wrong value; the seek has already run, so the
    // colour still shows the verdict.
    if (lastKey() == keys::escape || !alertmessage)
        return true;
    const QString* refusal = nullptr;
    if (iffoundtrue && seekresult == 0)
        refusal = &message0;
    else if (!iffoundtrue && seekresult > 0)
        refusal = &message1;
    if (!refusal)
        return true;
    messageBox(*refusal, {.title = "Greška", .icon = BoxIcon::Stop});
    return false;
}

void zebtextbox::setAutorefresh(bool on) {
    autorefresh_ = on;
    // Before initialization the seek is left to `Init`. The new value of the property does not
    // matter: false refreshes as well.
    if (seeklookup && isInitialized()) {
        Refresh();
        call("lookupseek");
    }
}

void zebtextbox::seekAtCreation() {
    if (seeklookup) {
        Refresh();
        call("lookupseek");
    }
    lsifranton = false;
}

} // namespace kelo
