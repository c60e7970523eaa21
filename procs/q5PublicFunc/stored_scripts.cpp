#include "procs/q5PublicFunc/stored_scripts.h"

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"
#include "platform/ui/form.h"
#include "platform/ui/message_box.h"
#include "procs/kelofunc/dialog.h"
#include "procs/q5PublicFunc/suite_statements.h"

namespace kelo {
namespace {

QString inTenPlaces(int number) {
    return QString::number(number).rightJustified(10, u' ');
}

/// A member of the object by its dotted path; an error names the part that is missing.
Object& memberAt(Object& object, const QString& path) {
    Object* member = &object;
    for (const QString& name : path.split(u'.')) {
        member = member->member(Name(name));
        if (!member)
            throw Error(errors::unknownMember, "Obrazac nema člana " + path + ".");
    }
    return *member;
}

} // namespace

QString storedScriptFailure(const Error& error) {
    return QStringList{"  Inner Exception Object: ",
                       "  Error: " + inTenPlaces(error.number),
                       "  LineNo: " + inTenPlaces(error.line),
                       "  Message: " + error.message,
                       "  Procedure: " + error.routine,
                       "  Details: ",
                       "  StackLevel: " + inTenPlaces(1),
                       "  LineContents: " + error.sourceText,
                       "  UserValue: "}
        .join(u'\n');
}

Value runscript(const QString& idskripte) {
    const cursors::SelectedArea kept(cursors::WorkAreas::current().selected());
    const suite::Rows rows =
        suite::selectRows("SELECT idskripte, skripta FROM skripta WHERE idskripte = ?", {idskripte});
    std::optional<QString> program;
    // Local SQL compares texts only as far as the shorter one reaches: "A" would find "AB".
    for (size_t row = 0; row < rows.size() && !program; ++row)
        if (rows.at(row, "idskripte").isText() && equalsExactly(rows.at(row, "idskripte").text(), idskripte))
            program = rows.at(row, "skripta").isText() ? rows.at(row, "skripta").text() : QString();
    if (!program) {
        dialog("Tražena skripta ne postoji (" + idskripte + ")", "Greška");
        return Value::null();
    }
    try {
        execScript(*program, {}, "SKRIPTA " + trimmed(idskripte));
    } catch (const Error& error) {
        messageBox(storedScriptFailure(error), {.icon = BoxIcon::Stop});
    }
    return Value::null();
}

QString getkvldir(const Value&) {
    Private chosen("ckvldir", "");
    if (const ObjectPtr picker = createObject("getkvlfolderf"))
        picker->call("Show", Form::modal);
    return chosen.value().isText() ? chosen.value().text() : QString();
}

void RUNPOJAMFORM(const Value& pcaption, const Value& pfilter, const Value& pdefault,
                  const Value& lookupobj) {
    const ObjectPtr form = createObject("pojamform", {lookupobj, "pojamvr", "", pfilter});
    if (!form)
        return;
    variables().declarePublic("opojam") = form;
    form->set("Caption", pcaption);
    form->set("cdefaultvalue", pdefault);
    form->set("BindControls", false);
    form->set("BindControls", true);
    Object& grid = memberAt(*form, "pageframe.page1.sgrid1");
    grid.call("Init");
    grid.call("SetFocus");
    form->call("Show");
}

KELO_PROCEDURE(runscript);
KELO_PROCEDURE(getkvldir);
KELO_PROCEDURE(RUNPOJAMFORM);

} // namespace kelo
