#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"

// The buttons that move the rows of one table between installations through files: the export writes an
// alias in one of the export formats; the import opens a data-exchange file as `inputdata` and merges it
// into a local table by the key that the file names in its column `idkey`.

namespace kelo {

/// "Izvoz u >>": asks for a file and writes the rows of `sourcefile` to it in the format of its extension.
/// The data browser exports through it as well: `sourcefile` set to its snapshot, then `Click`.
class _outputcomand : public zebcommandbutton {
    Q_OBJECT
    Q_PROPERTY(QString outputdir MEMBER outputdir)
    Q_PROPERTY(QString outputfile MEMBER outputfile)
    Q_PROPERTY(QString sourcefile MEMBER sourcefile)
    Q_PROPERTY(QString outputype MEMBER outputype)

public:
    _outputcomand();

    QString outputdir = "c:\\Kelo_tmp\\Izvoz_podataka";
    /// The file's name, with its extension once the user has chosen.
    QString outputfile = "export_podataka";
    /// The alias whose rows are written.
    QString sourcefile;
    /// The format: "DBF", "DBASE_DBF", "XLS", "XML" or "TXT", in any case.
    QString outputype = "DBF";

    void Click() override;
    /// Writes the visible rows of `sourcefile`, deleted rows left out, to `outputdir` and `outputfile` in the
    /// format `outputype`. An unknown type writes nothing and says so. False when nothing was written.
    Q_INVOKABLE virtual bool output();
};

/// A read-only box with the chosen file and a "..." button that opens it as the cursor `inputdata`.
class _getinputfile : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString inputfile MEMBER inputfile)
    Q_PROPERTY(QString inputtype MEMBER inputtype)

public:
    _getinputfile();

    QString inputfile;
    QString inputtype;

    /// The button's click: offers the open dialog in the import folder. True when a file is open as
    /// `inputdata`.
    Q_INVOKABLE virtual bool choosefile();
    /// Opens `inputfile` as `inputdata`: a table for "DBF", cursor XML for "XML", in any case. Another
    /// type, or a file that cannot be read, gives a message and opens nothing. True when it is open.
    Q_INVOKABLE virtual bool opendata();
};

/// "Uvoz >": merges `inputdata` into a local alias.
class _inputcommand : public zebcommandbutton {
    Q_OBJECT
    Q_PROPERTY(bool replacetype MEMBER replacetype)

public:
    _inputcommand();

    /// Whether rows whose key exists locally are overwritten; else they are left alone.
    bool replacetype = false;

    void Click() override { call("uvoz"); }
    /// Merges `inputdata` into the alias, or, without one, into the table that the file names in `idtable`.
    /// The key expression is checked before any row is written; a file whose key is empty or of another
    /// form is refused. A write that fails stops the import at that row, which is reverted, and says which
    /// row and why. Returns the number of rows written.
    Q_INVOKABLE virtual int uvoz(const kelo::Value& clocaldata = {});
};

/// The progress of an import as the import button shows it, "U obradi 3 od 120 ... ": at the first and the
/// last row, and between them at most ten times a second, since no one reads more and each costs a layout.
std::function<void(int row, int count)> importProgressMessage();

} // namespace kelo
