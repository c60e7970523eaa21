// The document screen's move to another header (the lines fetched again, the grid rebuilt, the totals
// recalculated) with 1,000,000 lines in the lines table, against the same move with 10,000: the lines of
// one document are found by their header's key, so the size of the table must hardly count.

#include "bench/harness.h"
#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/kelo_class/gridfooter.h"
#include "kelo_class/matform/onetomany.h"
#include "platform/cursors/work_areas.h"
#include "platform/remote/connections.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

constexpr int linesPerDocument = 20;

class lines_screen : public onetomany {
public:
    lines_screen() {
        ctable = "vzaglavlj";
        tool_zag().ctable = "vzaglavlj";
        tool_stav().ctable = "vstavke";
        zaglavlj().cRecordSource = "vzaglavlj";
        stavke().cRecordSource = "vstavke";
        GRIDFOOTER1()->csumcolumns = "column3, column4";
    }
};

class DocumentScreenBench : public test::ScreenTest {
protected:
    /// A fresh database whose lines table holds `lines` lines, `linesPerDocument` to each document.
    double secondsPerMove(int lines) {
        const QString connection = test::freshPostgresDatabase();
        const int handle =
            remote::Connections::current().add(std::make_shared<remote::Connection>(connection));
        remote::Connections::current().get(handle).execute(
            QString("create table zaglavlj as select n as zaglavljID from generate_series(1, %1) n; "
                    "alter table zaglavlj add primary key (zaglavljID); "
                    "create table stavke as select n as stavkeID, (n - 1) / %2 + 1 as zaglavljID, "
                    "(n % 7)::numeric(10,3) as kolicina, (n % 100 * 1.25)::numeric(12,2) as iznos "
                    "from generate_series(1, %3) n; "
                    "alter table stavke add primary key (stavkeID); "
                    "create index stavke_zaglavlj on stavke (zaglavljID); analyze")
                .arg(lines / linesPerDocument)
                .arg(linesPerDocument)
                .arg(lines));
        appset();
        sessionObject()->set("nconectiontype", 2);
        sessionObject()->set("cdatasource", handle);
        sessionObject()->set("cconnectionstring", connection);
        const ObjectPtr headers =
            crecursorRW("select * from zaglavlj where zaglavljID <= 50 order by zaglavljID", "zaglavljID",
                        "zaglavlj", "vzaglavlj");
        headers->call("requeryca", true);
        const ObjectPtr rows =
            crecursorRW("select * from stavke where zaglavljID = ?vzaglavlj.zaglavljID order by stavkeID",
                        "stavkeID", "stavke", "vstavke");
        const auto screen = create<lines_screen>();
        screen->windowType = 0; // the run goes on while it shows
        screen->Show();
        user.settle();
        const cursors::CursorPtr header = cursors::cursorOf("vzaglavlj");
        const double taken = bench::seconds([&] {
            for (int move = 0; move < 40; ++move) {
                move % 2 ? header->skip(-1) : header->skip(1);
                screen->refresh_stavke();
            }
        });
        EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), linesPerDocument);
        screen->release();
        rows->release();
        headers->release();
        return taken;
    }
};

TEST_F(DocumentScreenBench, MovingToAnotherHeader) {
    const double small = secondsPerMove(10'000);
    const double large = secondsPerMove(1'000'000);
    bench::report("document screen: moving to another header, 1,000,000 lines to 10,000", large, small, 2);
}

} // namespace
} // namespace kelo
