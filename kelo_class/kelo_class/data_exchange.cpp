/*
 * Moves table rows out to a file and back in through three buttons. For the export, `Click` turns
 * the user's choice into folder, name and type, and `output` writes the file from these. For the
 * import, `choosefile` passes the chosen path to `opendata`, which opens it under the alias
 * `inputdata`, and `uvoz` merges that cursor into a local one. The two import controls share
 * nothing but this alias, so a file has to be open before `uvoz` runs.
 */
#include "kelo_class/kelo_class/data_exchange.h"

#include "kelo_class/kelo_class/row_import.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/scoped.h"
#include "platform/core/text.h"
#include "platform/cursors/cursor_xml.h"
#include "platform/cursors/export/export.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/error_handling.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/ui/file_choice.h"
#include "platform/ui/form.h"
#include "procs/kelofunc/dialog.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QRegularExpression>

namespace kelo {
namespace {

using cursors::WorkAreas;

constexpr auto importFolder = "c:\\kelo_tmp\\Uvoz_podataka";
constexpr auto importAlias = "inputdata";

void wrongType() {
    dialog("Pogrešan tip datoteke !", "Pazite", {"  Ok  "});
}

void importRefused(const QString& why) {
    dialog(why, "Greška", {"Uredu"});
}

/// Puts the current folder back at the end of the scope.
class [[nodiscard]] CurrentFolder {
public:
    CurrentFolder() : earlier_(QDir::currentPath()) {}
    ~CurrentFolder() { QDir::setCurrent(earlier_); }
    // A copy would set the folder a second time, at the end of its own scope.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString earlier_;
};

/// A text column of the file's first row; empty when there is none.
QString firstRowText(cursors::Cursor& rows, const Name& field) {
    const int position = rows.findField(field);
    // A missing column gives the same empty text as a blank one, so `uvoz` refuses a file without
    // `idkey` just as one where it is empty.
    if (position < 0)
        return {};
    // Moves the caller's cursor to the first row and leaves it there.
    rows.goTop();
    return rows.isPastLast() ? QString() : trimmed(rows.value(position).textOrEmpty());
}

/// The local alias that the file names: the open one, else its table opened under that name. The name must
/// be a table's name and nothing else, since it comes from the file.
cursors::CursorPtr namedTarget(const QString& table) {
    // "kupci" passes; "kupci.dbf", a path or an empty name does not.
    static const QRegularExpression plainName("^[A-Za-z_][A-Za-z0-9_]*$");
    if (!plainName.match(table).hasMatch())
        throw Error(errors::badArgument, QString("U tabeli za uvoz podataka polje IDtable \"%1\" ne imenuje "
                                                 "tablicu; uvoz nije dozvoljen.")
                                             .arg(table));
    if (const cursors::CursorPtr open = WorkAreas::current().find(table))
        return open;
    return WorkAreas::current().use(table, {.area = 0});
}

} // namespace

std::function<void(int row, int count)> importProgressMessage() {
    constexpr qint64 leastMilliseconds = 100;
    // Shared, because a `std::function` may be copied: all copies then measure from the same last
    // message. The clock is invalid until its first start, hence the test before `elapsed`.
    auto clock = std::make_shared<QElapsedTimer>();
    return [clock](int row, int count) {
        if (row == 1 || row == count || !clock->isValid() || clock->elapsed() >= leastMilliseconds) {
            UOBRADI(row, count);
            // Restarts only when a message was shown. With rows of 1 ms each, row 1 is shown, then
            // about every hundredth row, then the last.
            clock->start();
        }
    };
}

// _outputcomand

_outputcomand::_outputcomand() {
    setCaption("Izvoz u >>");
}

void _outputcomand::Click() {
    const QString folder = trimmed(outputdir);
    // The folder is made before the dialog opens, so it stays even when the user cancels.
    if (!folder.isEmpty() && !folderExists(folder))
        makeFolder(folder);
    const QString chosen = chooseFileToSave("Izvoz u :", withBackslash(folder) + trimmed(outputfile),
                                            {"DBF", "DBASE_DBF", "XML", "XLS", "TXT"});
    if (chosen.isEmpty())
        return;
    // The choice reaches `output` only through these properties, and the next dialog starts from
    // them. A cancelled dialog leaves them as they were.
    outputfile = fileNameOf(chosen);
    outputdir = folderOf(chosen);
    outputype = extensionOf(chosen);
    call("output");
}

bool _outputcomand::output() {
    const std::optional<cursors::ExportFormat> format = cursors::exportFormatNamed(outputype);
    if (!format) {
        wrongType();
        return false;
    }
    const cursors::CursorPtr rows = WorkAreas::current().get(trimmed(sourcefile));
    WorkAreas::current().select(rows->alias());
    // The older table format ends in `.DBF` whatever extension the name has; the others keep the
    // name as it is.
    const QString file = *format == cursors::ExportFormat::OlderTable ? stemOf(trimmed(outputfile)) + ".DBF"
                                                                      : trimmed(outputfile);
    // Deleted rows are left out for this export only; the session's setting comes back at the end
    // of the scope.
    const Scoped deletedHidden(settings().hideDeleted, true);
    cursors::exportCursor(*rows, withBackslash(trimmed(outputdir)) + file, *format);
    return true;
}

// _getinputfile

_getinputfile::_getinputfile() {
    auto& box = add<zebtextbox>("textbox1");
    box.setReadOnly(true);
    box.setMaxLength(200);
    auto& button = add<zebcommandbutton>("Zebcommandbutton1");
    button.setCaption("...");
    button.overrideMethod("Click", [this](Object&, Arguments&) { return call("choosefile"); });
    auto* row = new QHBoxLayout(surface());
    row->setContentsMargins({});
    row->addWidget(box.widget(), 1);
    button.widget()->setMaximumWidth(40);
    row->addWidget(button.widget());
}

bool _getinputfile::choosefile() {
    QString chosen;
    {
        // The inner block ends with the dialog, so the earlier current folder is back before
        // `opendata` runs.
        const CurrentFolder kept;
        if (!folderExists(importFolder))
            makeFolder(importFolder);
        QDir::setCurrent(nativePath(importFolder));
        chosen =
            chooseFileToOpen({"DBF", "XML"}, "Odabir datoteke", "Otvori", "Odabir datoteke za uvoz podataka");
    }
    member("textbox1")->set("Value", chosen);
    if (chosen.isEmpty())
        return false;
    inputfile = chosen;
    inputtype = extensionOf(chosen);
    return call("opendata").isTrue();
}

bool _getinputfile::opendata() {
    WorkAreas& areas = WorkAreas::current();
    // Closed before the type is even checked, so that after a refused file the rows of the
    // previous one cannot be imported by mistake.
    if (areas.find(importAlias))
        areas.close(importAlias);
    const QString type = trimmed(inputtype).toUpper();
    if (type != "DBF" && type != "XML") {
        wrongType();
        return false;
    }
    const cursors::SelectedArea kept(areas.selected());
    const std::optional<Error> failure = attempt([&] {
        if (type == "DBF")
            areas.use(inputfile, {.area = 0, .alias = importAlias, .again = true});
        else
            areas.open(cursors::tableFromXml(cursors::decodeXml(readFile(inputfile))), importAlias);
    });
    if (failure) {
        // The result below is read from the work areas. A cursor left behind by a failed opening
        // would count as success.
        if (areas.find(importAlias))
            areas.close(importAlias);
        dialog(QString("Datoteku %1 nije moguće otvoriti za uvoz: %2").arg(inputfile, failure->message),
               "Pazite", {"  Ok  "});
    }
    return areas.find(importAlias) != nullptr;
}

// _inputcommand

_inputcommand::_inputcommand() {
    setCaption("Uvoz >");
}

int _inputcommand::uvoz(const Value& clocaldata) {
    WorkAreas& areas = WorkAreas::current();
    const cursors::CursorPtr source = areas.get(importAlias);
    areas.select(source->alias());
    // The first row's `idkey` supplies the key expression for the whole file.
    const QString keyText = firstRowText(*source, "idkey");
    if (keyText.isEmpty()) {
        importRefused("U tabeli za uvoz podataka polje IDkey je prazno uvoz nije dozvoljen ");
        return 0;
    }
    const QString table = firstRowText(*source, "idtable");
    const QString alias = clocaldata.isText() ? trimmed(clocaldata.text()) : QString();
    std::optional<ImportKey> key;
    cursors::CursorPtr target;
    // A key that cannot be built, a table that cannot be opened and a key that does not fit the
    // target all arrive here as one refusal, before any row is written. `key` is optional because
    // it can only be made inside this attempt.
    if (const std::optional<Error> refusal = attempt([&] {
            key.emplace(keyText, source->layout());
            // The caller's alias wins over the table named in the file.
            target = alias.isEmpty() ? namedTarget(table) : areas.get(alias);
            if (!key->fitsLayout(target->layout()))
                throw Error(errors::badArgument,
                            QString("Ključ \"%1\" ne odgovara tablici %2; uvoz nije dozvoljen.")
                                .arg(keyText, target->alias().upper()));
        })) {
        importRefused(refusal->message);
        return 0;
    }
    // The last `idtable` part of the call is always taken from the file: "kupci" gives the field
    // name `kupciID`, even when the caller passed an alias.
    const ImportOutcome outcome =
        importRows(*source, *target, *key, Name(table + "ID"), replacetype, importProgressMessage());
    areas.select(target->alias());
    // A problem with row 0 belongs to no row of the file: the key failed on the target's own rows,
    // and nothing was written.
    if (!outcome.problem.isEmpty() && outcome.failedRow == 0) {
        importRefused(
            QString("Ključ \"%1\" nije moguće izračunati za retke tablice %2: %3 Uvoz nije napravljen.")
                .arg(keyText, target->alias().upper(), outcome.problem));
        return 0;
    }
    // Rows saved before the failing one stay. Their number can be lower than the row number
    // suggests, since existing keys are left alone unless `replacetype` is set.
    if (outcome.failedRow > 0) {
        dialog(QString("Uvoz je prekinut u retku %1: %2\nTaj redak nije snimljen; snimljenih redaka prije "
                       "njega: %3.")
                   .arg(outcome.failedRow)
                   .arg(outcome.problem)
                   .arg(outcome.written),
               "Greška", {"Uredu"});
        return outcome.written;
    }
    dialog(" Uvoz podataka završen !", "Poruka", {" Ok  "});
    // Only a completed import closes the form; after a refusal or a stop it stays open. A button
    // outside a form has nothing to release.
    if (Form* holder = form())
        holder->Release();
    return outcome.written;
}

/// The button "Izvoz u >>", which writes the rows of a cursor to a file of the chosen format.
KELO_CLASS(_outputcomand);
KELO_CLASS(_getinputfile);
/// The button "Uvoz >", which merges the imported rows into a local alias.
KELO_CLASS(_inputcommand);

} // namespace kelo
