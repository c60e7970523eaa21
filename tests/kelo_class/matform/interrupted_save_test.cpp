// The screens' save when the back end gives way half-way: the local engine's disk fills up, or the
// PostgreSQL server stops dead. The user is told, the screen shows what the table holds, and whatever was
// saved before is still there.

#include "kelo_class/crecordset/row_saving.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "tests/kelo_class/matform/goods_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/postgres.h"

namespace kelo {
namespace {

using test::BackEnd;
using test::Shown;

/// When the back end gives way: at the n-th call of an event of the data cursor, after what it does.
struct Moment {
    const char* event;
    int count;
    const char* meaning;
};

const Moment moments[] = {{"BeforeUpdate", 1, "before the first row is sent"},
                          {"BeforeUpdate", 2, "once the first row has been sent"},
                          {"AfterInsert", 1, "once every row has been sent, before the commit"}};

class InterruptedSave : public test::GoodsScreenTest {
protected:
    InterruptedSave()
        : GoodsScreenTest(GetParam() == BackEnd::Postgres ? test::stoppablePostgres().connectionString()
                                                          : "") {
        watchEvents();
    }

    cursors::Cursor& c1() { return *cursors::cursorOf("c1"); }

    void setName(const QString& name) { c1().setValue(c1().field("naziv"), name); }

    /// The data cursor of c1 gives way at the moment that is set, once. Table buffering, as the edit forms
    /// give it.
    void watchEvents() {
        c1().setBuffering(cursors::Buffering::Table);
        for (const Moment& each : moments) {
            const Name event(each.event);
            // A call runs a copy of the override, so what it counts lies outside it.
            goods->overrideMethod(event, [this, event](Object&, Arguments& arguments) -> Value {
                const Value result = Object::callInherited(arguments);
                if (moment && Name(moment->event) == event && ++calls == moment->count) {
                    moment.reset();
                    giveWay();
                }
                return result;
            });
        }
    }

    /// Changes both rows and adds a third, to be saved in one go that the back end cuts short.
    void changeThreeRows(const Moment& cut) {
        c1().goTop();
        setName("Šećer smeđi");
        c1().skip();
        setName("Čaj zeleni");
        c1().appendBlank();
        c1().setValue(c1().field("sifra"), "C3");
        setName("Kava");
        moment = cut;
        calls = 0;
    }

    void giveWay() {
        if (onServer())
            test::stoppablePostgres().halt();
        else
            fullDisk.emplace(2048); // less than the commit's journal needs
    }

    /// The save that fails, and the box that says so.
    Shown failedSave() {
        const Shown& box = user.whenShown([&](const Shown&) {
            fullDisk.reset();
            user.click("Ok");
        });
        EXPECT_FALSE(saveEditedRows(true));
        return box;
    }

    std::optional<Moment> moment;
    int calls = 0;
    std::optional<test::FileSizeLimit> fullDisk;
};

INSTANTIATE_TEST_SUITE_P(BackEnds, InterruptedSave, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

TEST_P(InterruptedSave, TellsTheUserAndKeepsWhatWasSavedBefore) {
    c1().goTop();
    setName("Šećer bijeli");
    ASSERT_TRUE(saveEditedRows(true));
    const QString saved = "1|A1|Šećer bijeli\n2|B2|Čaj";
    ASSERT_EQ(rowsOf("artikliID, sifra, naziv"), saved);

    for (const Moment& cut : moments) {
        SCOPED_TRACE(cut.meaning);
        changeThreeRows(cut);
        const Shown box = failedSave();
        EXPECT_EQ(box.title, "Pazite");
        const QStringList lines = box.text.split(u'\n');
        EXPECT_EQ(lines[0], " Podatak postoji promjena nije snimljena ! ");
        ASSERT_GE(lines.size(), 2);
        EXPECT_FALSE(lines[1].trimmed().isEmpty()) << "The engine's reason";

        // The screen shows the rows as the table holds them.
        EXPECT_FALSE(c1().hasChanges());
        EXPECT_EQ(c1().recordCount(), 2);
        c1().goTop();
        EXPECT_EQ(c1().value(c1().field("naziv")).text().trimmed(), "Šećer bijeli");

        // None of the three rows was written.
        if (onServer()) {
            test::stoppablePostgres().resume();
            connect();
        }
        EXPECT_EQ(rowsOf("artikliID, sifra, naziv"), saved);
        if (!onServer()) {
            EXPECT_EQ(test::runPython(R"(
import dbfread
for row in dbfread.DBF('artikli.dbf'): print(row['SIFRA'], row['NAZIV'])
)"),
                      "A1 Šećer bijeli\nB2 Čaj\n");
        }
        openGoods();
        watchEvents();
    }
}

TEST_P(InterruptedSave, ALaterSaveWorksOnceTheDiskHasRoomAndIsRefusedWhileTheConnectionIsLost) {
    changeThreeRows(moments[1]);
    failedSave();
    if (onServer())
        test::stoppablePostgres().resume();
    c1().goTop();
    setName("Šećer smeđi");
    if (onServer()) {
        // The server came back, but the connection that it dropped stays lost.
        const Shown box = failedSave();
        EXPECT_TRUE(box.text.startsWith(" Podatak postoji promjena nije snimljena ! \n"));
        EXPECT_EQ(rowsOf("sifra, naziv"), "A1|Šećer\nB2|Čaj");
    } else {
        EXPECT_TRUE(saveEditedRows(true));
        EXPECT_EQ(rowsOf("sifra, naziv"), "A1|Šećer smeđi\nB2|Čaj");
    }
}

} // namespace
} // namespace kelo
