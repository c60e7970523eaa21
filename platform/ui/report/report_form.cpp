#include "platform/ui/report/report_form.h"

#include "platform/cursors/work_areas.h"
#include "platform/script/command.h"
#include "platform/ui/report/preview.h"
#include "platform/ui/report/printing.h"

namespace kelo::report {
namespace {

struct ReportFormCommand {
    NameOperand name;
    Destination destination;

    void operator()() const { reportForm(name.evaluate(), destination); }
};

/// REPORT FORM name [NOCONSOLE] [TO PRINTER] [PREVIEW]: it goes to the printer only with TO PRINTER and
/// without PREVIEW.
Action parseReportForm(Tokens& tokens) {
    ReportFormCommand command{.name = NameOperand::parse(tokens)};
    if (!command.name.isGiven())
        tokens.fail();
    bool toPrinter = false;
    bool preview = false;
    while (!tokens.atEnd()) {
        if (tokens.accept("TO")) {
            if (!tokens.accept("PRINTER"))
                tokens.fail();
            toPrinter = true;
        } else if (tokens.accept("PREVIEW")) {
            preview = true;
        } else if (!tokens.accept("NOCONSOLE")) {
            tokens.fail();
        }
    }
    command.destination = toPrinter && !preview ? Destination::Printer : Destination::Preview;
    return command;
}

} // namespace

void reportForm(const QString& name, Destination destination) {
    const Definition definition = readDefinition(name);
    const cursors::CursorPtr rows = cursors::cursorOf();
    Document document = layOut(definition, *rows);
    if (destination == Destination::Printer)
        printDocument(document);
    else
        previewDocument(std::move(document));
}

/// Prints or previews a report definition over the rows of the selected area.
KELO_COMMAND("REPORT FORM", parseReportForm);

} // namespace kelo::report
