/*
 * Rewrites table names in SQL text for one application and mode.
 */
#include "procs/q5PublicFunc/shop_tables.h"

#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "procs/kelofunc/version_block.h"

namespace kelo {

QString TIPKASETR(const QString& csqlupit) {
    const Value mode = variables().get("tipposx");
    if (upper(trimmed(internalName())) != "KAFIRO" || mode != Value("TRGOVINA"))
        return csqlupit;
    // The replacements are case-sensitive, so the text is capitalised first, quoted literals
    // included.
    return upper(csqlupit).replace("RE_PROIZVOD", "PROIZVOD").replace("RE_GRUPA", "GRUPA");
}

KELO_PROCEDURE(TIPKASETR);

} // namespace kelo
