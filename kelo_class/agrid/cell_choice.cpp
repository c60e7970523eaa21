#include "kelo_class/agrid/cell_choice.h"

#include "platform/core/text.h"

namespace kelo::agrid {
namespace {

bool continuesName(QChar character) {
    return character.isLetterOrNumber() || character == u'_';
}

} // namespace

CellChoice cellFor(SourceKind kind, bool ofRecordSource, bool checkBox) {
    switch (kind) {
    case SourceKind::Character:
        return ofRecordSource ? CellChoice{"ingrid", false, true} : CellChoice{"atextbox", false, false};
    case SourceKind::Number:
    case SourceKind::Date:
        return checkBox ? CellChoice{"acheckbox", true, false} : CellChoice{"atextbox", false, true};
    case SourceKind::Logical: return {"acheckbox", true, false};
    case SourceKind::Memo: return {"amemo", true, true};
    case SourceKind::Other: break;
    }
    return {};
}

bool namesRecordSource(const QString& source, const QString& recordSource) {
    const QString alias = upper(trimmed(recordSource)) + u'.';
    if (alias.size() == 1)
        return false;
    const QString text = upper(source);
    // "XC1.NAZIV" is no field of C1: the alias must stand as a name of its own.
    for (qsizetype at = text.indexOf(alias); at >= 0; at = text.indexOf(alias, at + 1)) {
        if (at == 0 || !continuesName(text[at - 1]))
            return true;
    }
    return false;
}

} // namespace kelo::agrid
