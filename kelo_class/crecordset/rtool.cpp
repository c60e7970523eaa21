#include "kelo_class/crecordset/rtool.h"

#include "kelo_class/crecordset/default_values.h"
#include "kelo_class/crecordset/row_saving.h"
#include "kelo_class/crecordset/table_permission.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/form.h"
#include "platform/ui/report/printing.h"
#include "procs/kelofunc/dialog.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>

namespace kelo {
namespace {

/// Opens the edit form of that class modally, without arguments, and returns when it has closed. An empty
/// name opens nothing. A class that does not exist is the registry's error, which names it.
void runEditForm(const QString& name) {
    if (name.trimmed().isEmpty())
        return;
    const ObjectPtr created = runForm(name.trimmed(), {}, false);
    if (auto* form = dynamic_cast<Form*>(created.get()); form && !form->isReleased())
        form->Show(Form::modal);
}

} // namespace

KELO_CLASS(rtool);

rtool::rtool() {
    auto* row = new QHBoxLayout(surface());
    row->setContentsMargins({});
    row->setSpacing(2);
    button("add", "Dodaj novi zapis", "add").after("Click", [this] { call("recordadd"); });
    button("edit", "Izmjena označenog zapisa", "edit").after("Click", [this] { call("recordedit"); });
    auto& remove = button("delete", "Brisanje označenog zapisa", "delete");
    remove.after("Click", [this] { askAndDelete(); });
    remove.after("RightClick", [this] { askAndDeleteAll(); });
    auto& print = button("print", "Ispis", "print");
    print.after("Click", [this] { call("recordprint"); });
    print.after("RightClick", [this] { choosePrinter(); });
    button("exit", "Izlaz", "exit").after("Click", [this] { call("izlaz"); });
    button("trazi", "Filter po uvjetima", "filter").after("Click", [this] {
        callActiveForm("filter", {});
        refreshHolder();
    });
    button("copy", "Kopiraj u Clipboard", "copy").after("Click", [this] {
        callActiveForm("copytoclipboard", {ctable});
        refreshHolder();
    });
}

zebcommandbutton& rtool::button(const char* name, const char* tip, const char* picture) {
    auto& made = add<zebcommandbutton>(name);
    made.setCaption("");
    made.setPictureFile(picture);
    made.setToolTip(tip);
    static_cast<QHBoxLayout*>(surface()->layout())->addWidget(made.widget());
    return made;
}

bool rtool::selectChangeable() {
    // A screen's archive view is read-only for as long as it shows.
    Form* holder = form();
    if (holder && holder->hasProperty("arhivamod") && holder->get("arhivamod").isTrue()) {
        refused_ = true;
        return false;
    }
    cursors::WorkAreas::current().select(Name(ctable));
    refused_ = !mayChangeTable(changedTable(ctable));
    return !refused_;
}

void rtool::recordadd() {
    if (!selectChangeable())
        return;
    const cursors::CursorPtr rows = cursors::cursorOf();
    // The edit form saves or throws away what is buffered; unbuffered, a cancelled row would stay written.
    std::optional<EditBuffering> buffered;
    if (!ceditform.trimmed().isEmpty())
        buffered.emplace(rows);
    rows->appendBlank();
    if (!cdefaultvalue.trimmed().isEmpty())
        call("replacedefaultvalue");
    runEditForm(ceditform);
    refreshHolder();
}

void rtool::recordedit() {
    if (!selectChangeable())
        return;
    runEditForm(ceditform);
    refreshHolder();
}

bool rtool::recorddelete() {
    if (!selectChangeable())
        return false;
    const bool deleted = deleteCurrentRow(*cursors::cursorOf());
    refreshHolder();
    return deleted;
}

void rtool::replacedefaultvalue() {
    applyDefaultValues(cdefaultvalue);
}

void rtool::izlaz() {
    if (Object* form = enclosingForm())
        form->call("Release");
}

void rtool::askAndDelete() {
    // The permission comes first, so that a refused user is not asked in vain.
    if (selectChangeable() &&
        dialog("Sigurni ste da želite obrisati zapis ?", "Pazite", {" Ne ", " Da "}) == 2) {
        cursors::WorkAreas::current().select(Name(ctable));
        call("recorddelete");
    }
    refreshHolder();
}

void rtool::askAndDeleteAll() {
    if (ldeleteall && selectChangeable() &&
        dialog("Sigurni ste da želite obrisati sve zapise ?", "Pazite", {" Ne ", " Da "}) == 2) {
        cursors::WorkAreas::current().select(Name(ctable));
        const cursors::CursorPtr rows = cursors::cursorOf();
        // A row that cannot be deleted stops the rest: it was reverted, and the user has been told.
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            if (!call("recorddelete").isTrue())
                break;
        }
    }
    refreshHolder();
}

void rtool::choosePrinter() {
    QPrinter printer;
    if (!report::currentPrinter().name.isEmpty())
        printer.setPrinterName(report::currentPrinter().name);
    QPrintDialog chooser(&printer);
    chooser.setWindowTitle("Odabir pisača");
    if (runDialog(chooser) != QDialog::Accepted)
        return;
    // The user may choose a file in place of a printer.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    report::currentPrinter().name = toFile ? QString() : printer.printerName();
    report::currentPrinter().outputFile = toFile ? printer.outputFileName() : QString();
}

void rtool::refreshHolder() {
    if (auto* holder = dynamic_cast<Control*>(owner()))
        holder->Refresh();
}

void rtool::callActiveForm(const char* method, Arguments arguments) {
    if (Form* form = activeForm(); form && form->hasMethod(method))
        form->callWith(method, arguments);
}

} // namespace kelo
