#pragma once

#include "platform/ui/report/layout.h"

class QPrinter;

namespace kelo::report {

/// Gives the printer the report's paper, with no margins of its own: the report keeps its own.
void preparePrinter(QPrinter& printer, QSizeF paper);
/// Paints every page on a sheet of its own, at the printer's resolution. False when the printer cannot
/// begin, as when its output file cannot be written.
bool paintPages(const Document& document, QPrinter& printer);

} // namespace kelo::report
