/*
 * Asks for a user name and password in a modal form and leaves them in the session object's
 * `cusername` and `cpassword`; nothing is verified here. Both buttons end in `finish`, which sets
 * the two properties before it releases the form.
 */
#include "kelo_class/kelo_class/login.h"

#include "kelo_class/kelo_class/user_forms.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"

namespace kelo {
namespace {

Value typedOrNull(const zebtextbox& box) {
    const QString text = box.value().textOrEmpty();
    // Blanks alone count as nothing typed and give null; other text is passed on untrimmed.
    return trimmed(text).isEmpty() ? Value::null() : Value(text);
}

} // namespace

KELO_CLASS(login);

login::login() : name_(add<zebtextbox>("usrname")), password_(add<zebtextbox>("pwd")) {
    windowType = modal;
    alwaysOnTop = true;
    setAutoCenter(true);
    setCaption("Prijava korisnika");
    name_.setMaxLength(16);
    password_.setMaxLength(8);
    password_.setPasswordChar("*");
    name_.setValue("");
    password_.setValue("");

    UserFormLayout layout(*this);
    layout.addBox("Korisničko ime", name_);
    layout.addBox("Korisničko šifra", password_);
    layout.addButton("Prijavi", "ok").after("Click", [this] { finish(true); });
    layout.addButton("Odustajem", "cancel").after("Click", [this] { finish(false); });
}

void login::finish(bool signingIn) {
    Object& settings = requireSessionObject();
    // Cancelling writes nulls too, so values from an earlier sign-in do not remain.
    settings.set("cusername", signingIn ? typedOrNull(name_) : Value::null());
    settings.set("cpassword", signingIn ? typedOrNull(password_) : Value::null());
    call("Release");
}

} // namespace kelo
