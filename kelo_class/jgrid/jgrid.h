#pragma once

#include "kelo_class/zeb_base/controls.h"
#include "platform/ui/data_grid/data_grid_control.h"

namespace kelo {

/// The data grid of the browse and report screens, with its buttons, a column set-up from an init string
/// (kelo_class/jgrid/column_setup.h), a layout file per user, application and grid, a print preview with
/// page texts and the properties dialog `jsvojstva`.
///
/// The layout file is written when the wrapper goes and by the save button, and read only by
/// `restoresetting`.
class jgrid : public zebcontainer {
    Q_OBJECT
    Q_PROPERTY(QString jgridinitstring MEMBER jgridinitstring)
    Q_PROPERTY(QString layoutfname MEMBER layoutfname)
    Q_PROPERTY(QString prlayoutfname MEMBER prlayoutfname)
    Q_PROPERTY(bool nosavesetting MEMBER nosavesetting)
    Q_PROPERTY(bool laddblankcol MEMBER laddblankcol)
    Q_PROPERTY(QString chederstringl MEMBER chederstringl)
    Q_PROPERTY(QString chederstringc MEMBER chederstringc)
    Q_PROPERTY(QString chederstringr MEMBER chederstringr)
    Q_PROPERTY(QString cfooterstringl MEMBER cfooterstringl)
    Q_PROPERTY(QString cfooterstringc MEMBER cfooterstringc)
    Q_PROPERTY(QString dataprovider MEMBER dataprovider)
    Q_PROPERTY(QString csqlparserstring MEMBER csqlparserstring)
    Q_PROPERTY(kelo::ObjectPtr orecordset MEMBER orecordset)
    Q_PROPERTY(QString jgridgroupbystring MEMBER jgridgroupbystring)
    Q_PROPERTY(bool lcopy MEMBER lcopy)

public:
    /// The key of the column that `Init` adds at the end.
    static constexpr const char* sortKeyColumn = "jsortkeycol";

    jgrid();

    QString jgridinitstring;
    QString layoutfname;
    /// Named at `Init`; no operation reads or writes that file.
    QString prlayoutfname;
    bool nosavesetting = false;
    bool laddblankcol = true;
    QString chederstringl;
    QString chederstringc;
    QString chederstringr;
    QString cfooterstringl = "Datum <<DATETIME()>>";
    QString cfooterstringc;
    QString dataprovider;
    QString csqlparserstring;
    /// The rows that `cursortorecordset` bound, with their `RecordCount`.
    ObjectPtr orecordset;
    // For owners; nothing here reads them.
    QString jgridgroupbystring;
    bool lcopy = true;

    DataGridControl& gridControl() const { return grid_; }
    data_grid::DataGrid& grid() const { return grid_.grid(); }

    /// Names the layout files, gives the grid its settings and applies `jgridinitstring`.
    bool Init() override;
    /// Saves the layout.
    void Destroy() override;

    /// The cursor's rows, all of them, become the grid's. The second argument is not used.
    Q_INVOKABLE void cursortorecordset(const QString& alias, const kelo::Value& copy = {});
    /// A text argument replaces `dataprovider` or `csqlparserstring`; then the grid shows that query's rows.
    Q_INVOKABLE void requery(const kelo::Value& cdataprovider = {}, const kelo::Value& csqlstring = {});
    Q_INVOKABLE void savesetting();
    Q_INVOKABLE void restoresetting();
    /// Offers to delete the layout file, then runs `Init`.
    Q_INVOKABLE void resetsetting();
    /// The print preview of all rows or the selected ones; returns when it is closed.
    Q_INVOKABLE void print(bool lSelected = false);
    Q_INVOKABLE void copytoclip();
    Q_INVOKABLE void selectall();
    /// The selected rows' values of a column joined by the separator (";" when it is not a text); texts are
    /// quoted, with their quotes doubled, and a value equal to the one before is left out, as is null.
    Q_INVOKABLE QString selectedkey(const QString& cpKey, const kelo::Value& cSeparator = {});
    /// A text: the number, from 1, of the first column with that key in any case, or null. A number: that
    /// column's key.
    Q_INVOKABLE kelo::Value getkeyorindex(const kelo::Value& pkeyorindex);
    Q_INVOKABLE void trazi();
    Q_INVOKABLE void prvi();
    Q_INVOKABLE void predhodni();
    Q_INVOKABLE void sljedeci();
    Q_INVOKABLE void zadnji();
    Q_INVOKABLE void gridmenu(const kelo::Value& ojgrid = {});
    Q_INVOKABLE void svojstva();
    /// The present set-up as an init string. With the developer's marker file it also goes to a file that
    /// opens in the text editor.
    Q_INVOKABLE QString genjgridcode();

private:
    void applySetup();
    QString layoutName();

    DataGridControl& grid_;
};

} // namespace kelo
