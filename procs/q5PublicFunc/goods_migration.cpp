#include "procs/q5PublicFunc/goods_migration.h"

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/host/transfer.h"
#include "platform/sql/local_sql.h"
#include "platform/tables/container.h"
#include "platform/tables/record_reader.h"
#include "platform/tables/transaction.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/suite_databases.h"
#include "procs/q5PublicFunc/row_transfer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QScopeGuard>

namespace kelo {
namespace {

using namespace tables;
using cursors::WorkAreas;

QString tuloFolder() {
    return companyFolder() + "\\tulo\\";
}

// A transfer of a database's rows is marked done, in the same transaction, by a row in a free table of the
// `tulo` folder, named for the database and its folder, so that a call after an interruption does not append
// the rows again. The mark lives only until the old folder is retired. It lies beside the tables that the
// transaction writes, since the journal's seal goes beside the first of them.
QString markOf(const QString& databaseName, const QString& oldFolder) {
    const QByteArray folder =
        QCryptographicHash::hash(nativePath(oldFolder).toLower().toUtf8(), QCryptographicHash::Sha1);
    return tuloFolder() + "_prenos_" + databaseName + "_" + folder.toHex().left(8) + ".dbf";
}

enum class Mark { None, Broken, Done };

Mark markAt(const QString& mark) {
    if (!fileExists(mark))
        return Mark::None;
    Mark found = Mark::Broken; // cut off at its creation or its removal
    ifPossible([&] {
        if (Table::open(mark)->recordCount() > 0)
            found = Mark::Done;
    });
    return found;
}

void removeMark(const QString& mark) {
    const Mark found = markAt(mark);
    if (found == Mark::Broken)
        removeFile(mark);
    else if (found == Mark::Done)
        Table::remove(mark);
}

/// The rows of each table of the database that both folders hold, not marked deleted.
void appendToTulo(Container& database, const QString& databaseName, const QString& oldFolder) {
    const QString mark = markOf(databaseName, oldFolder);
    Transaction transaction;
    Table::create(mark, {{.name = "mapa", .width = 254}})->append({{0, oldFolder}});
    for (const QString& name : database.tableNames()) {
        const QString oldPath = oldFolder + "\\" + name + ".dbf";
        const QString newPath = tuloFolder() + name + ".dbf";
        if (!fileExists(oldPath) || !fileExists(newPath))
            continue;
        showWait("Transfer podataka " + databaseName + "!" + oldPath + " ...");
        const TablePtr from = Table::open(oldPath, Access::Exclusive);
        const TablePtr to = Table::open(newPath, Access::Exclusive);
        migration::RowTransfer transfer(*from, *to);
        const ReadScope scope(*from);
        RecordReader rows(*from);
        for (RecordNumber row = 1; row <= from->recordCount(); ++row) {
            const char* record = rows.at(row);
            if (RecordLayout::isDeleted(record))
                continue;
            showWait("Transfer podataka " + databaseName + "!" + oldPath + " -> Tulo!" + newPath);
            transfer.append(record);
        }
        clearWait();
    }
    transaction.commit();
}

bool sameContents(const QString& a, const QString& b) {
    QFile first(nativePath(a));
    QFile second(nativePath(b));
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    constexpr qint64 chunkSize = 1 << 20;
    while (!first.atEnd())
        if (first.read(chunkSize) != second.read(chunkSize))
            return false;
    return true;
}

QStringList filesOf(const QString& folder) {
    return QDir(nativePath(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

/// Copies the folder's files into `<folder>_backup`, compares each copy, and only then deletes the folder,
/// its database last and the database's own file after its companions, so that a call after an interruption
/// still finds the database while any file is left.
void retire(const QString& folder, const QString& databaseName) {
    const QString backup = folder + "_backup";
    makeFolder(backup);
    const auto rank = [&](const QString& file) {
        if (!sameName(stemOf(file), databaseName))
            return 0;
        return sameName(extensionOf(file), u"dbc") ? 2 : 1;
    };
    const QStringList files = filesOf(folder);
    for (const QString& file : files) {
        const QString source = withBackslash(folder) + file;
        const QString copy = withBackslash(backup) + file;
        if (copyFile(source, copy) != TransferResult::Done || !sameContents(source, copy))
            throw Error(errors::writeFailed, "Sigurnosna kopija " + copy + " nije ispravna; mapa " + folder +
                                                 " ostaje kakva je bila.");
    }
    QStringList order = files;
    std::ranges::stable_sort(order, {}, rank);
    for (const QString& file : order)
        removeFile(withBackslash(folder) + file);
    if (!QDir().rmdir(nativePath(folder)))
        throw Error(errors::writeFailed, "Mapa " + folder + " se ne može ukloniti.");
}

/// The record numbers of the table's rows that meet the condition, a WHERE clause of local SQL that the
/// program wrote; all rows without one. Deleted rows count as every statement counts them.
std::vector<RecordNumber> selectedRows(const TablePtr& table, const QString& condition) {
    const Name alias("_updtransdbf");
    WorkAreas& areas = WorkAreas::current();
    areas.open(table, alias, 0);
    const auto close = qScopeGuard([&] { areas.close(alias); });
    const TablePtr numbers =
        sql::select("SELECT RECNO() AS rn FROM _updtransdbf" +
                    (condition.isEmpty() ? QString() : " WHERE " + condition) + " ORDER BY 1");
    std::vector<RecordNumber> rows;
    for (RecordNumber row = 1; row <= numbers->recordCount(); ++row)
        rows.push_back(numbers->value(numbers->record(row).constData(), 0).toInt());
    return rows;
}

bool isSharedDatabase(const QString& name) {
    const QString lower = name.toLower();
    return lower.startsWith(u"vrelodata") || lower.startsWith(u"korvel");
}

} // namespace

bool UpdTransData(const Value&, const QString& oldDatabase, const QString& oldFolder) {
    const QString path = oldFolder + "\\" + oldDatabase + ".dbc";
    const QString mark = markOf(oldDatabase, oldFolder);
    if (!fileExists(path)) {
        // The folder went, and only the mark was left; or its last file went, and the empty folder too.
        if (markAt(mark) == Mark::Done)
            QDir().rmdir(nativePath(oldFolder));
        removeMark(mark);
        showWait("Baza  " + path + " ne postoji ! ");
        return true;
    }
    // Once the rows are in, the database is not opened again: a retirement that was cut off may have
    // taken some of its files.
    if (markAt(mark) != Mark::Done) {
        WorkAreas& areas = WorkAreas::current();
        const ContainerPtr database = areas.openDatabase(path);
        appendToTulo(*database, oldDatabase, oldFolder);
        areas.closeDatabase(Name(database->name()));
    }
    if (!isSharedDatabase(oldDatabase))
        retire(oldFolder, oldDatabase);
    removeMark(mark);
    return true;
}

void UpdTransDataBase(const Value&, const QString& oldDatabase, const QString& oldFolder) {
    const QString folder = companyFolder() + "\\" + oldFolder;
    const QString backup = folder + "\\backup";
    makeFolder(backup);
    WorkAreas::current().closeDatabase(Name(trimmed(oldDatabase)));
    for (const QString& file : filesOf(folder))
        if (copyFile(withBackslash(folder) + file, withBackslash(backup) + file) != TransferResult::Done)
            throw Error(errors::writeFailed, "Datoteka " + file + " se ne može kopirati u " + backup + ".");

    // The tables leave the copy of the container with their long names, defaults and captions in hand.
    struct Moved {
        QString name;
        QString file;
        Fields fields;
    };
    std::vector<Moved> moved;
    {
        const ContainerPtr copy = Container::open(backup + "\\" + oldDatabase + ".dbc");
        Transaction transaction;
        for (const QString& name : copy->tableNames()) {
            const QString file = fileNameOf(copy->tablePath(name));
            moved.push_back({name, file, copy->openTable(name)->layout().fields()});
            copy->removeTable(name);
        }
        transaction.commit();
    }

    const ContainerPtr tulo = Container::open(tuloFolder() + "tulo.dbc");
    for (const QString& file : filesOf(backup)) {
        const QString extension = extensionOf(file).toLower();
        const bool isTableFile = extension == u"dbf" || extension == u"fpt" || extension == u"cdx";
        if (isTableFile && !tulo->hasTable(stemOf(file)) &&
            copyFile(withBackslash(backup) + file, tuloFolder() + file) != TransferResult::Done)
            throw Error(errors::writeFailed,
                        "Datoteka " + file + " se ne može kopirati u " + tuloFolder() + ".");
    }
    // The tables join tulo together; the user hears of the others only afterwards, so that no lock waits
    // for a key.
    QStringList present;
    Transaction transaction;
    for (const Moved& table : moved) {
        if (tulo->hasTable(table.name))
            present << table.name;
        else
            tulo->addTable(tuloFolder() + table.file, table.name, table.fields);
    }
    transaction.commit();
    for (const QString& name : present)
        waitMessage("GREŠKA : TABLICA " + name + " POSTOJI U DATOTECI TULO !!! ");
}

void UpdTransDbf(const QString& tableName, const QString& oldPath, const QString& newPath,
                 const Value& condition, bool emptyFirst) {
    const QString from = oldPath + tableName;
    const QString to = newPath + tableName;
    if (!fileExists(from) || !fileExists(to)) {
        dialog("Datoteka " + from + " ili datoteka " + to + " ne postoji ! ");
        return;
    }
    const TablePtr source = Table::open(from);
    const std::vector<RecordNumber> selected =
        selectedRows(source, condition.isText() ? trimmed(condition.text()) : QString());

    const TablePtr target = Table::open(to);
    const auto clear = qScopeGuard(clearWait);
    // Emptying and filling are one change, so that the target is never left emptied.
    Transaction transaction;
    if (emptyFirst) {
        target->lockForWriting();
        for (RecordNumber row = 1; row <= target->recordCount(); ++row)
            target->setDeleted(row, true);
    }
    migration::RowTransfer transfer(*source, *target);
    const QString count = QString::number(selected.size());
    for (size_t place = 0; place < selected.size(); ++place) {
        showWait("Radim " + upper(tableName) + " : " + QString::number(place + 1) + " od " + count);
        transfer.append(source->record(selected[place]).constData());
    }
    transaction.commit();
}

KELO_PROCEDURE(UpdTransData);
KELO_PROCEDURE(UpdTransDataBase);
KELO_PROCEDURE(UpdTransDbf);

} // namespace kelo
