#pragma once

#include "platform/ui/report/definition.h"

namespace kelo::cursors {
class Cursor;
}

namespace kelo::report {

/// A text, line or box where it goes on its page, in millimetres from the paper's top left corner.
struct Piece {
    ObjectKind kind = ObjectKind::Label;
    QRectF place;
    QString text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct Page {
    std::vector<Piece> pieces;
};

/// A report laid out on its pages, ready to be painted on any of them.
struct Document {
    QSizeF paper;
    std::vector<Page> pages;
};

/// Lays the report out over the rows of the cursor, from its first row in its order and filter; the record
/// pointer ends on the last row. Field expressions see the fields of the cursor, which is selected meanwhile,
/// and the variables `_pageno` and `_pagetotal`. Nothing is painted yet, so an error leaves nothing printed.
Document layOut(const Definition& definition, cursors::Cursor& rows);

} // namespace kelo::report
