#pragma once

#include "kelo_class/matform/addform.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "tests/support/screen_driver.h"

// A goods table on either back end, its data cursor c1, and a small edit form for it, for the tests of the
// screens that edit rows.

namespace kelo::test {

enum class BackEnd { Local, Postgres };

/// Code and name, bound to c1, on a form.
void addGoodsFields(Form& form);

/// The edit form of the goods: code and name, bound to c1.
class artikl_edit : public addform {
public:
    artikl_edit();
};

/// The table artikli (artikliID, sifra unique, naziv and the audit fields) with A1 "Šećer" and B2 "Čaj", the
/// user MARKO, and c1 open on it through a data cursor. A server's connection string may be given, else it
/// is a database of the test run's cluster.
class GoodsScreenTest : public ScreenTest, public testing::WithParamInterface<BackEnd> {
protected:
    explicit GoodsScreenTest(const QString& server = {});

    bool onServer() const { return GetParam() == BackEnd::Postgres; }
    /// The table's rows in key order, "|" between the columns; on the server as psql reads them.
    QString rowsOf(const QString& columns);
    /// Runs SQL on the server; only there.
    void onServerRun(const QString& statement);
    /// A new connection to the server, which the data cursors opened from now on take.
    void connect();
    /// Opens c1 again, through a new data cursor.
    void openGoods();

    QString connectionString;
    /// The data cursor of c1, which closes with it.
    ObjectPtr goods;
};

} // namespace kelo::test
