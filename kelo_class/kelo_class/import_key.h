#pragma once

#include "platform/cursors/cursor.h"

namespace kelo {

/// The key expression that a data-exchange file names, read as data: field names joined by "+", each bare
/// or inside TRANSFORM, STR, DTOS, DTOC, UPPER, ALLTRIM, PADL or PADR, whose further arguments are
/// constants. Nothing of it is ever run as program text: its parts are checked against that list and
/// computed by those functions alone.
class ImportKey {
public:
    /// Error 11 with a message that names the problem, for a text of any other form, or one that uses a
    /// field that the rows do not have.
    ImportKey(const QString& text, const tables::RecordLayout& fields);

    /// Whether every field that the key uses is one of these.
    bool fitsLayout(const tables::RecordLayout& fields) const;
    /// The key of the cursor's current row, as a text that equals another only when the keys are the same
    /// to the last blank.
    QString of(cursors::Cursor& row) const;

private:
    struct Call {
        const Procedure* function;
        Arguments constants;
    };
    /// A field, then the functions applied to it, innermost first.
    struct Term {
        Name field;
        std::vector<Call> calls;
    };

    Term termOf(const Node& node, const tables::RecordLayout& fields) const;
    void collect(const Node& node, const tables::RecordLayout& fields);

    QString text_;
    std::vector<Term> terms_;
};

} // namespace kelo
