#pragma once

#include "kelo_class/jgrid/jgrid.h"
#include "kelo_class/zeb_base/zebform.h"

namespace kelo {

/// Shows the cursor that is current when it is created, read-only, in a data grid, and writes it to a file.
/// It replaces that cursor by a snapshot of the same name (`ctable`), which stays open after the browser.
/// Its bar holds the navigation, the copy to the clipboard, the export and the exit.
class databrowser : public zebform {
    Q_OBJECT
    Q_PROPERTY(QString ctable MEMBER ctable)
    Q_PROPERTY(kelo::ObjectPtr datatoolbar MEMBER datatoolbar)

public:
    databrowser();

    QString ctable;
    ObjectPtr datatoolbar;
    jgrid& Jgrid1;

    bool Init() override;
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
    Q_INVOKABLE void izlaz() { Release(); }
    /// For derived browsers: the button for it shows only with the developer's marker "c:\qd".
    Q_INVOKABLE virtual void createreport() {}

protected:
    /// Whether the browser has the data bar of moves, copy, export and exit.
    virtual bool hasDataBar() const { return true; }
    /// The bar's row of buttons, above the grid.
    QBoxLayout& bar() const { return *bar_; }
    zebcommandbutton& addBarButton(const QString& name, const QString& caption, const QString& picture,
                                   const QString& method);

private:
    void takeSnapshot();
    void followGrid();

    QBoxLayout* bar_;
};

/// The browser of a report's result: with the button "Upit", which runs `runprgcmd` while the private
/// `othisform` holds the browser, and "Izlaz". It initialises only once `ctable` is set.
class reportbrowser : public databrowser {
    Q_OBJECT
    Q_PROPERTY(QString runprgcmd MEMBER runprgcmd)
    Q_PROPERTY(kelo::Value reportdata MEMBER reportdata)
    Q_PROPERTY(bool addtoolbar MEMBER addtoolbar)

public:
    reportbrowser();

    QString runprgcmd;
    Value reportdata;
    bool addtoolbar = false;

    bool Init() override;

protected:
    bool hasDataBar() const override { return addtoolbar; }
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
