#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/matform/onetomany_v2.h"
#include "platform/core/text.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/script/script.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

class stari_dokument : public onetomany_v2 {
public:
    stari_dokument() {
        ctable = "vzaglavlj";
        tool_zag().ctable = "vzaglavlj";
        tool_stav().ctable = "vstavke";
        zaglavlj().cRecordSource = "vzaglavlj";
        stavke().cRecordSource = "vstavke";
        calculateparam = "SUM(iznos) TO total.ukupno, COUNT(*) TO pnredova";
    }
};

class OlderDocumentScreenTest : public test::ScreenTest {
protected:
    OlderDocumentScreenTest() {
        execScript("PUBLIC pnredova\n"
                   "SELECT 0\nCREATE CURSOR vzaglavlj (brojdok C(6))\nINSERT INTO vzaglavlj VALUES ('D-1')\n"
                   "SELECT 0\nCREATE CURSOR vstavke (redbr N(3), sifra C(4), iznos N(12,2))\n"
                   "INSERT INTO vstavke VALUES (7, 'C3', 2.50)\nINSERT INTO vstavke VALUES (0, 'A1', 10)\n"
                   "INSERT INTO vstavke VALUES (0, 'B2', 0.75)\nINDEX ON sifra TAG sifra\nGO TOP");
        screen = create<stari_dokument>();
        screen->windowType = 0; // the test goes on while it shows
        screen->Show();
        user.settle();
    }

    QString numbers() {
        const cursors::CursorPtr lines = cursors::cursorOf("vstavke");
        const QString order = lines->order();
        const QString filter = lines->filter();
        lines->setOrder({});
        lines->setFilter({});
        QStringList out;
        for (lines->goTop(); !lines->isPastLast(); lines->skip())
            out << lines->value(1).text().trimmed() + '=' + QString::number(lines->value(0).toInt());
        lines->setOrder(order);
        lines->setFilter(filter);
        return out.join(u' ');
    }

    std::shared_ptr<stari_dokument> screen;
};

TEST_F(OlderDocumentScreenTest, TotalsComeFromTheClauseAndRenumberingFollowsOrderAndFilter) {
    EXPECT_EQ(screen->GRIDFOOTER1(), nullptr);
    EXPECT_EQ(screen->member("total")->member("ukupno")->get("Value"), Value(*Decimal::parse(u"13.25")));
    EXPECT_EQ(variables().get("pnredova").toInt(), 3);
    user.screenshot("older_document_browse");

    execScript("SELECT vstavke\nSET ORDER TO sifra\nSET FILTER TO iznos > 1\nGO BOTTOM");
    screen->replace_redbr("redbr");
    EXPECT_EQ(trimmed(cursors::cursorOf("vstavke")->value(1).text()), "C3");
    EXPECT_EQ(numbers(), "C3=2 A1=1 B2=0");

    // Not text: nothing is numbered.
    screen->replace_redbr(Value(false));
    EXPECT_EQ(numbers(), "C3=2 A1=1 B2=0");
}

} // namespace
} // namespace kelo
