#include "procs/kelofunc/ini_file.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

#include <QRegularExpression>

namespace kelo {

void readini(const QString& file) {
    if (!fileExists(file))
        return;
    constexpr qsizetype longestLine = 254;
    const QStringList lines = decodeText(readFile(file)).split(QRegularExpression("\r\n|\r|\n"));
    for (const QString& whole : lines) {
        const QString line = whole.left(longestLine);
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || line.startsWith(u'*'))
            continue;
        const QString name = trimmed(line.left(equals));
        if (!isIdentifier(name))
            continue;
        if (!variables().exists(name))
            variables().declarePublic(name);
        variables().assign(name, trimmed(line.mid(equals + 1)));
    }
}

KELO_PROCEDURE(readini);

} // namespace kelo
