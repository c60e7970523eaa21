#pragma once

#include "kelo_class/matform/text_forms.h"

namespace kelo {

/// Edits one rich-text field of the caller's row, named by `ccontrolsource` ("alias.field"). It opens no
/// data: the field's cursor is selected, the value reaches it with every edit, "Snimi" stamps and writes
/// that cursor and "Odustajem" reverts it. The formatting bar's print button is enabled.
class ed_tekst : public rtfaddform {
    Q_OBJECT

public:
    Q_INVOKABLE bool Init(const QString& ccontrolsource);
};

} // namespace kelo
