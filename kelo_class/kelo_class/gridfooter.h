#pragma once

#include "kelo_class/zeb_base/zebgrid.h"

#include <QPointer>

namespace kelo {

/// A one-row grid directly under another grid, the source, that shows totals of the source's cursor under
/// its columns. It takes the source's look, columns and horizontal scroll bar, and keeps its widths,
/// position and sideways scrolling in step with it. Footer column i carries the name of source column i,
/// which is how totals find their place.
///
/// Its rows come from a one-row cursor of its own, a text field per column, into which `calctotal` writes
/// what each column shows; the footer can therefore never show more or fewer than one row. It cannot be
/// entered from the keyboard.
///
/// The holding screen runs `calctotal` after every requery, save and deletion of the source's rows: the
/// totals are not kept up by themselves.
class gridfooter : public zebgrid {
    Q_OBJECT
    Q_PROPERTY(QString csourcegrid MEMBER csourcegrid)
    Q_PROPERTY(QString csumcolumns MEMBER csumcolumns)
    Q_PROPERTY(QString ccolwithlabel MEMBER ccolwithlabel)
    Q_PROPERTY(QString ctotallabelexpression MEMBER ctotallabelexpression)
    Q_PROPERTY(QString csourcegrdalias MEMBER csourcegrdalias)
    Q_PROPERTY(QString crecordsourcecursor MEMBER crecordsourcecursor)
    Q_PROPERTY(bool lisattached MEMBER lisattached)

public:
    gridfooter();

    /// The source grid, as a member of the footer's own owner.
    QString csourcegrid;
    /// Names of source columns to sum, separated by ","; blanks around them do not count.
    QString csumcolumns;
    /// The footer column that shows the label.
    QString ccolwithlabel;
    /// Its value is the label; empty for "TOTAL".
    QString ctotallabelexpression;
    /// The alias summed; when empty at attaching, the source's record source.
    QString csourcegrdalias;
    QString crecordsourcecursor;
    bool lisattached = false;

    /// The source grid; null until attached.
    Grid* osourcegrid() const { return source_; }

    bool Init() override;
    void Destroy() override;
    bool When() override;

    /// Builds the footer from the source and follows it from then on; again after the source was rebuilt.
    Q_INVOKABLE void attachtogrid(const kelo::ObjectPtr& oSrcGrd);
    /// The totals again, in one aggregate query over the source's cursor as its buffer holds it, within
    /// its key range and filter.
    Q_INVOKABLE void calctotal();
    /// What each footer column shows now, by column name; for those who check what the user sees.
    QString shownText(const QString& columnName) const;

private:
    void follow(Grid& source);
    void copyLook(Grid& source);
    void copyColumns(Grid& source);
    void placeUnder(Grid& source);
    void matchColumnWidths();
    void matchSideways();
    void makeRowCursor(int columns);
    /// The source's aggregate query, with its WHERE from the alias's key range and filter.
    QString totalsQuery(const QStringList& names, Arguments& bound) const;
    void show(const QString& columnName, const QString& text, int alignment);

    Grid* source_ = nullptr;
    bool busy_ = false;
    QPointer<Grid> followedGrid_;
    QList<QPointer<Column>> followedColumns_;
};

} // namespace kelo
