#pragma once

#include "platform/ui/report/layout.h"

namespace kelo::report {

/// Where reports go that are printed without a dialog. One per session.
struct CurrentPrinter {
    QString name;       ///< empty: the system's default printer
    QString outputFile; ///< when set, a PDF file in place of the printer
};

CurrentPrinter& currentPrinter();

/// To the current printer, without a dialog. Error 1 when there is no such printer, 1105 when the output
/// file cannot be written.
void printDocument(const Document& document);

} // namespace kelo::report
