#pragma once

#include "kelo_class/jgrid/jgrid.h"
#include "kelo_class/matform/matform.h"

namespace kelo {

/// A master screen that shows the cursor current when it is created, read-only, in a data grid, and writes
/// it to a file. It replaces that cursor by a snapshot of the same name (`ctable`), which stays open after
/// the browser. Its data toolbar keeps the moves, the filter, the copy, the export and the exit; what would
/// change rows is hidden there and does nothing when called. The master keys are off.
class databrowser : public matform {
    Q_OBJECT

public:
    databrowser();

    jgrid& Jgrid1;

    Q_INVOKABLE bool Init() override;
    /// Every key goes to the controls: the browser has no keys of its own.
    void KeyPress(int, int) override {}

    // What would change the rows does nothing here.
    Q_INVOKABLE bool novizap() { return true; }
    Q_INVOKABLE bool izmjena() { return true; }
    Q_INVOKABLE bool brisi() { return true; }
    Q_INVOKABLE bool inportdata() { return true; }
    /// The grid's own copy; the alias is not used.
    Q_INVOKABLE void copytoclipboard(const kelo::Value& cpalias = {});
    /// Asks for a file and writes the snapshot's rows in the format of its extension, in any case; an
    /// unknown extension writes nothing and says so.
    Q_INVOKABLE void exportdata();
    // The moves go through the grid, and the snapshot's pointer follows them.
    Q_INVOKABLE void prvi();
    Q_INVOKABLE void predhodni();
    Q_INVOKABLE void sljedeci();
    Q_INVOKABLE void zadnji();

protected:
    /// The row of a derived browser's own buttons, above the grid.
    QBoxLayout& bar() const { return *bar_; }

private:
    void replaceToolbar();
    void takeSnapshot();
    void followGrid();

    QBoxLayout* bar_;
};

/// The browser of a report's result, without a data toolbar: with the button "Upit", which runs
/// `runprgcmd` while the private `othisform` holds the browser, and "Izlaz". It initialises only once
/// `ctable` is set.
class reportbrowser : public databrowser {
    Q_OBJECT
    Q_PROPERTY(QString runprgcmd MEMBER runprgcmd)
    Q_PROPERTY(kelo::Value reportdata MEMBER reportdata)

public:
    reportbrowser();

    QString runprgcmd;
    Value reportdata;

    Q_INVOKABLE bool Init() override;
};

/// The older form of the report browser: the grid, "Upit" and "Izlaz".
class reportbrowser1 : public zebform {
    Q_OBJECT
    Q_PROPERTY(QString runprgcmd MEMBER runprgcmd)

public:
    reportbrowser1();

    QString runprgcmd;
    jgrid& Jgrid1;
};

} // namespace kelo
