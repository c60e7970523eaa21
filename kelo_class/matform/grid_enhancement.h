#pragma once

#include "platform/expr/object.h"

#include <QPointer>

// What a screen adds to its main grid: a click on a column's header sorts by it (again: the other way),
// the header's shortcut menu filters by the value of the current cell in that column, chooses the columns,
// saves and loads named templates of the sort and the filters, and hands the grid's rows to the
// spreadsheet export. The column widths and which columns show are the user's preferences.
//
// Preferences and templates live in one file per application in the user's data folder,
// "kelo/grids/<application>.ini", a group per grid (its path from the form down). The application is the
// internal name of the suite's application (element 5 of `aaplikacija`), else "kelo".
//
// The column filters work on the rows that the grid shows, in the cursor, whatever back end filled it;
// they are kept beside any filter the cursor had, which comes back when they are taken off. A sort goes
// through the column sort of the search library: on the server for a data cursor's alias, else locally.

namespace kelo {

class Grid;
class Column;

class gridenhancement : public Object {
    Q_OBJECT

public:
    /// Serves the grid: hooks the headers and applies the saved preferences. Again on the same grid after it
    /// was rebuilt: serves its new columns and applies the preferences once more.
    Q_INVOKABLE void attach(kelo::Object* oGrid);
    /// Sorts by the column; a second sort by it turns the order round.
    Q_INVOKABLE void sortby(kelo::Object* oColumn);
    /// Shows only the rows whose column holds the value of the current row (one filter per column).
    Q_INVOKABLE void filterby(kelo::Object* oColumn);
    Q_INVOKABLE void clearfilters();
    /// Saves the sort and the filters under the name; an empty name asks for one.
    Q_INVOKABLE void savetemplate(const QString& cname = {});
    /// False when there is no template of that name.
    Q_INVOKABLE bool loadtemplate(const QString& cname);
    Q_INVOKABLE QStringList templates();
    /// The widths, the shown columns and the locked columns, into the file.
    Q_INVOKABLE void savepreferences();
    /// The header's shortcut menu for the column.
    Q_INVOKABLE void headermenu(kelo::Object* oColumn);

    void Destroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// The preferences file of the application.
    static QString preferencesFile();

private:
    struct ColumnFilter {
        QString source;
        QString literal;
    };
    Column* columnNamed(const QString& name) const;
    QString group() const;
    void applyFilters();
    void restorePreferences();
    void sortAs(Column& column, const QString& direction);

    QPointer<Grid> grid_;
    QList<QPointer<Column>> served_;
    QList<QPointer<QObject>> headers_;
    QString baseFilter_;
    std::vector<ColumnFilter> filters_;
    QString sortedColumn_;
};

} // namespace kelo
