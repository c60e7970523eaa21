/*
 * Paints laid-out pages onto a QPrinter, for the preview as well as for real output.
 * preparePrinter must come before paintPages, so that millimetres count from the paper's corner.
 * Everything is scaled by the printer's resolution, so one document suits any device.
 */
#include "platform/ui/report/sheets.h"

#include <QPainter>
#include <QPrinter>

namespace kelo::report {
namespace {

constexpr double lineWidth = 0.25; // millimetres

void paintPiece(QPainter& painter, const Piece& piece, double dotsPerMillimetre) {
    // Only the place is scaled here; font sizes are in points, which Qt scales to the device
    // itself.
    const QRectF place(piece.place.topLeft() * dotsPerMillimetre, piece.place.size() * dotsPerMillimetre);
    switch (piece.kind) {
    case ObjectKind::Line:
        // Along its longer side, through the middle of its place.
        if (place.width() >= place.height())
            painter.drawLine(QLineF(place.left(), place.center().y(), place.right(), place.center().y()));
        else
            painter.drawLine(QLineF(place.center().x(), place.top(), place.center().x(), place.bottom()));
        break;
    case ObjectKind::Box: painter.drawRect(place); break;
    case ObjectKind::Label:
    case ObjectKind::Field:
        painter.setFont(piece.font);
        painter.drawText(place, static_cast<int>(piece.alignment | Qt::AlignTop | Qt::TextSingleLine),
                         piece.text);
        break;
    }
}

} // namespace

// The size is given upright and turned by the orientation: 297 by 210 becomes 210 by 297 in
// landscape. Full page without margins is needed because the pieces already include the report's
// own.
void preparePrinter(QPrinter& printer, QSizeF paper) {
    const bool across = paper.width() > paper.height();
    const QPageSize size(across ? paper.transposed() : paper, QPageSize::Millimeter);
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(size, across ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

bool paintPages(const Document& document, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Resolution is in dots per inch, and an inch is 25.4 mm: 254 dots per inch give 10 per
    // millimetre and a pen 2.5 dots wide.
    const double dotsPerMillimetre = printer.resolution() / 25.4;
    QPen pen(Qt::black);
    pen.setWidthF(lineWidth * dotsPerMillimetre);
    painter.setPen(pen);
    for (size_t page = 0; page < document.pages.size(); ++page) {
        // Starting the painter opens the first page, so a new one is asked for only from the
        // second on.
        if (page > 0)
            printer.newPage();
        for (const Piece& piece : document.pages[page].pieces)
            paintPiece(painter, piece, dotsPerMillimetre);
    }
    return painter.end();
}

} // namespace kelo::report
