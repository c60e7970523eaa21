#pragma once

#include "kelo_class/zeb_base/zebgrid.h"

namespace kelo {

namespace agrid {
struct ColumnEntry;
}

/// The list grid of the screens. Its owner names an alias and writes the columns as an init string
/// (kelo_class/agrid/init_string.h); each build replaces every column, with a cell control chosen by the
/// type of what the column shows. On a form opened as a lookup, Enter hands the row back by closing it.
///
/// Hidden, read-only, without headers and a deletion mark until it is built.
class sgrid : public zebgrid {
    Q_OBJECT
    Q_PROPERTY(QString cRecordSource MEMBER cRecordSource)
    Q_PROPERTY(QString cInitGridString MEMBER cInitGridString)
    Q_PROPERTY(qint64 agtrenrecno MEMBER agtrenrecno)

public:
    sgrid();

    /// The alias; when it is empty at a build, the grid's record source.
    QString cRecordSource;
    /// The column set-up; without one a build only fits the columns to the data. A build keeps it cleaned
    /// of line ends.
    QString cInitGridString;
    /// The record of the row whose check box last got the focus; for the owner's use.
    qint64 agtrenrecno = 1;
    /// The class of the in-grid search cell, named with its library so that the class libraries in effect
    /// do not choose it: the current one, unless the owner is an older screen.
    QString searchCellClass = "ingrid.ingrid";

    /// Builds the grid, then runs the inherited creation. Owners call it again after a refill.
    bool Init() override;
    /// A text argument replaces `cRecordSource` (the first) or `cInitGridString` (the second) first.
    Q_INVOKABLE void gridini(const kelo::Value& AG_ARS = {}, const kelo::Value& AG_CNAME = {});

    /// On a lookup form, the row or column that is left after Enter as the last key releases the form,
    /// whose unloading hands the current row to its caller.
    void BeforeRowColChange(int nColIndex) override;
    /// Also at the grid's last cell, where Enter moves neither row nor column; in a form set opened as a
    /// lookup, Enter there raises `BeforeRowColChange` as a move would.
    bool handleKey(Key key) override;
    /// The grid keeps the focus on the cell control from row to row; a check box hears of each row.
    void AfterRowColChange(int nColIndex) override;

private:
    bool onLookupForm();
    bool inLookupFormSet();
    void buildColumn(Column& column, const agrid::ColumnEntry& entry);
};

} // namespace kelo
