/*
 * Sends a laid-out document to the session's chosen target without asking the user. The target is
 * settled first, then the page is set up, and painting comes last.
 */
#include "platform/ui/report/printing.h"

#include "platform/core/paths.h"
#include "platform/expr/session.h"
#include "platform/ui/report/sheets.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace kelo::report {

CurrentPrinter& currentPrinter() {
    return session().service<CurrentPrinter>();
}

void printDocument(const Document& document) {
    const CurrentPrinter& chosen = currentPrinter();
    QPrinter printer(QPrinter::HighResolution);
    // An output file takes precedence, and the printer name is then not looked at.
    if (!chosen.outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(nativePath(chosen.outputFile));
    } else {
        const QPrinterInfo wanted =
            chosen.name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(chosen.name);
        // Qt returns a null info for an unknown name or a missing default printer, so this stops
        // before anything is painted.
        if (wanted.isNull())
            throw Error(errors::notFound, chosen.name.isEmpty()
                                              ? QString("Nema pisača za ispis.")
                                              : QString("Pisač %1 ne postoji.").arg(chosen.name));
        printer.setPrinterName(wanted.printerName());
    }
    preparePrinter(printer, document.paper);
    // False covers both a failed start and a failed finish; the message depends on which target
    // was in use.
    if (!paintPages(document, printer))
        throw Error(errors::writeFailed,
                    chosen.outputFile.isEmpty()
                        ? QString("Pisač %1 ne prima ispis.").arg(printer.printerName())
                        : QString("Datoteka %1 se ne može zapisati.").arg(chosen.outputFile));
}

} // namespace kelo::report
