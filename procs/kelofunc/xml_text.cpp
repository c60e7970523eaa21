#include "procs/kelofunc/xml_text.h"

#include "platform/expr/registration.h"

namespace kelo {

QString f_xmlsupst(const QString& text) {
    QString escaped = text;
    // The ampersand goes first, so that no entity is escaped twice.
    return escaped.replace("&", "&amp;")
        .replace("<", "&lt;")
        .replace(">", "&gt;")
        .replace("\"", "&quot;")
        .replace("'", "&apos;");
}

KELO_PROCEDURE(f_xmlsupst);

} // namespace kelo
