/*
 * Loads the signed-in user's row into the cursor `ckorsif`, shows the user's code locked and
 * stores a new password that was typed twice. `Init` accepts only a single exact match and leaves
 * the cursor on it; `accept` then writes to the current row without searching again. A successful
 * change also goes to the session object, from which the next opening takes the password it looks
 * for.
 */
#include "kelo_class/kelo_class/change_pwd.h"

#include "kelo_class/crecordset/row_saving.h"
#include "kelo_class/kelo_class/user_forms.h"
#include "platform/core/date_time.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/dialog.h"
#include "procs/q5PublicFunc/audit_stamp.h"

namespace kelo {
namespace {

constexpr const char* alias = "ckorsif";

/// Trailing blanks aside, as a fixed-width field holds the text; an empty text or a null is nobody's.
bool isExactly(const Value& field, const Value& wanted) {
    if (!field.isText() || !wanted.isText() || trimmed(wanted.text()).isEmpty())
        return false;
    // Leading blanks still count: "ANA" matches "ANA  " but not " ANA".
    return equalsExactly(trimmedRight(field.text()), trimmedRight(wanted.text()));
}

/// Puts the cursor on the one row of exactly that name and password. Local SQL also finds the rows whose
/// name or password only begins with what was typed.
bool goToTheOneUser(cursors::Cursor& users, const Value& name, const Value& password) {
    const int nameField = users.field(Name("usrname"));
    const int passwordField = users.field(Name("pwd"));
    std::optional<tables::RecordNumber> found;
    for (users.goTop(); !users.isPastLast(); users.skip()) {
        if (!isExactly(users.value(nameField), name) || !isExactly(users.value(passwordField), password))
            continue;
        // A second match makes the user ambiguous, so neither row is taken.
        if (found)
            return false;
        // The search runs to the end to prove that the match is the only one, which moves the
        // cursor away; the number leads back.
        found = users.recordNumber();
    }
    if (found)
        users.go(*found);
    return found.has_value();
}

} // namespace

KELO_CLASS(change_pwd);

change_pwd::change_pwd()
    : code_(add<zebtextbox>("korisnik")), password_(add<zebtextbox>("pwd")),
      confirmation_(add<zebtextbox>("pwdcon")) {
    windowType = modal;
    setAutoCenter(true);
    setCaption("Promjena šifre");
    code_.setEnabled(false);
    for (zebtextbox* box : {&password_, &confirmation_}) {
        box->setMaxLength(8);
        box->setPasswordChar("*");
    }

    UserFormLayout layout(*this);
    layout.addBox("Šifra korisnika", code_);
    layout.addBox("Šifra", password_);
    layout.addBox("Potvrda šifre", confirmation_);
    layout.addButton("Prihvati", "ok").after("Click", [this] { accept(); });
    auto& leave = layout.addButton("Odustajem", "cancel");
    leave.cancel = true;
    leave.after("Click", [this] { call("Release"); });
}

bool change_pwd::Init() {
    if (!zebform::Init())
        return false;
    ckorsif =
        crecursorRW("SELECT * FROM kvluser WHERE usrname = ?oappset.cusername AND pwd = ?oappset.cpassword",
                    "kvluserID", "kvluser", alias);
    Object& settings = requireSessionObject();
    const cursors::CursorPtr user = cursors::cursorOf(Name(alias));
    if (!goToTheOneUser(*user, settings.get("cusername"), settings.get("cpassword")))
        return false;
    code_.setValue(user->value(user->field(Name("korisnik"))));
    // The field's filling blanks would otherwise take up room in a box of eight characters. The
    // confirmation starts empty, so accepting without typing it is refused.
    password_.setValue(trimmedRight(user->value(user->field(Name("pwd"))).textOrEmpty()));
    confirmation_.setValue("");
    return true;
}

void change_pwd::accept() {
    const QString typed = password_.value().textOrEmpty();
    if (trimmed(typed).isEmpty()) {
        dialog("Šifra korisnika ne smije biti prazna !", "Poruka");
        return;
    }
    // Case and outer blanks are ignored here, but the first box is stored as it stands: "Abc" and
    // "ABC " agree, and "Abc" is written. A mismatch closes the form, while an empty password
    // leaves it open for another try.
    if (!equalsExactly(upper(trimmed(typed)), upper(trimmed(confirmation_.value().textOrEmpty())))) {
        dialog("Šifra korisnika nije dva puta isto upisana !", "Poruka");
        call("Release");
        return;
    }
    // Relies on the cursor still resting on the row that `Init` found.
    const cursors::CursorPtr user = cursors::cursorOf(Name(alias));
    const Value code = user->value(user->field(Name("korisnik")));
    user->setValue(user->field(Name("pwd")), typed);
    user->setValue(user->field(Name("tip_upd")), saveKind(code));
    user->setValue(user->field(Name("datum_upd")), DateTime::now());
    if (const std::optional<QString> failure = writeOrRevert(*user, true)) {
        dialog(" Podatak postoji promjena nije snimljena ! \n" + *failure, "Pazite", {" Ok "});
        call("Release");
        return;
    }
    // Set only after the row is written, so that a failed write leaves the session with the
    // password it had.
    requireSessionObject().set("cpassword", typed);
    dialog("Šifra korisnika prihvaćena !", "Poruka");
    call("Release");
}

} // namespace kelo
