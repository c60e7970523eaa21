#pragma once

#include "kelo_class/ingrid/ingrid.h"
#include "kelo_class/zeb_base/zebgrid.h"
#include "tests/support/screen_driver.h"

namespace kelo::test {

enum class BackEnd { Local, Postgres };

/// The goods roba (robaID, sifra, naziv) with five rows, on the local database merka or on a fresh
/// PostgreSQL database, and `oappset` set for it.
class SearchGridTest : public ScreenTest {
protected:
    /// Makes the database and the rows; for the local mode too, as the free table roba.
    void makeGoods(BackEnd backEnd);
    void makeFreeGoods();

    /// A form with a grid on the alias: sifra, and naziv (or the field given) in an in-grid search cell.
    zebgrid& showSearchGrid(const QString& alias, bool sqlMode, const QString& field = "naziv");
    ingrid::ingrid& searchCell() const;
    QString headerCaption() const;

    /// The names of the alias's rows from the top, and at the end the name of the current row.
    static QString namesInOrder(const QString& alias);
    /// Clicks the search cell in a row from the top of the view.
    void clickSearchCell(int row);

    std::shared_ptr<Form> form;
    zebgrid* grid = nullptr;
    QString connectionString;
};

} // namespace kelo::test
