#include "procs/kelofunc/session_object.h"

#include "platform/core/text.h"
#include "platform/core/workstation.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

namespace kelo {

namespace {
constexpr const char* variableName = "oappset";
}

void appset() {
    variables().declarePublic(variableName) = create<SessionObject>();
}

Object* sessionObject() {
    const Value* found = variables().find(variableName);
    return found && found->isObject() ? found->object().get() : nullptr;
}

std::optional<ConnectionSettings> connectionSettings() {
    Object* settings = sessionObject();
    if (!settings)
        return std::nullopt;
    const Value connectionString = settings->get("cconnectionstring");
    return ConnectionSettings{settings->get("nconectiontype"),
                              connectionString.isText() ? connectionString.text() : QString()};
}

QString auditUser() {
    if (Object* settings = sessionObject()) {
        const Value code = settings->get("ckorisnik");
        if (code.isText() && !trimmed(code.text()).isEmpty())
            return code.text();
    }
    return workstationIdentity();
}

KELO_PROCEDURE(appset);
KELO_CLASS_AS("appset", SessionObject);

} // namespace kelo
