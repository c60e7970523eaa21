/*
 * Drives an older kind of document screen, a header with lines and totals, through simulated
 * clicks and keys and checks the cursors behind it. The fixture creates the header and line
 * cursors by script before it constructs the screen, because the screen's controls are bound to
 * them by name. A derived screen adds an entry area for the lines. A derived fixture adds a goods
 * database and session settings, so that copying and pasting of lines runs once per kind of
 * connection. The tests share global state: the selected work area, the public variables and the
 * session object.
 */
#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/matform/addform.h"
#include "kelo_class/matform/onetomany_v2.h"
#include "kelo_class/zeb_base/controls.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/remote/connections.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "platform/tables/table.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"
#include "tests/support/screen_driver.h"

namespace kelo {
namespace {

using test::Shown;

// The screen under test, joined to the fixture's cursors by name alone: vzaglavlj feeds the
// header's bar and grid, vstavke those of the lines. Renaming a cursor in the script means
// renaming it here too.
class stari_dokument : public onetomany_v2 {
public:
    stari_dokument() {
        ctable = "vzaglavlj";
        tool_zag().ctable = "vzaglavlj";
        tool_stav().ctable = "vstavke";
        zaglavlj().cRecordSource = "vzaglavlj";
        stavke().cRecordSource = "vstavke";
        // The clause names its own targets, a control of the screen and a variable. The variable
        // must exist as PUBLIC before the screen shows, or the test could not read the count
        // afterwards.
        calculateparam = "SUM(iznos) TO total.ukupno, COUNT(*) TO pnredova";
        auto& number = Pageframe_zag().page(2).add<zebtextbox>("brojdokset1");
        number.setControlSource("vzaglavlj.brojdok");
        number.Move(8, 8, 80);
        number.setTabIndex(1);
    }
};

// Holds a shown screen over one header row and three lines. The lines are entered as C3, A1, B2,
// out of code order, and C3 starts with the number 7, so a renumbering that follows record order
// or skips numbered rows would show.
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

    // Lists code=number for every line in the order of entry, for example "C3=2 A1=1 B2=0". Order
    // and filter are lifted for the walk, since a filter would hide just the rows that renumbering
    // should have left alone.
    QString numbers() {
        const cursors::CursorPtr lines = cursors::cursorOf("vstavke");
        const QString order = lines->order();
        const QString filter = lines->filter();
        lines->setOrder({});
        lines->setFilter({});
        QStringList out;
        for (lines->goTop(); !lines->isPastLast(); lines->skip())
            out << lines->value(1).text().trimmed() + '=' + QString::number(lines->value(0).toInt());
        // Order and filter are put back, but the record pointer is not, so a test that checks the
        // current row must do so before it calls this.
        lines->setOrder(order);
        lines->setFilter(filter);
        return out.join(u' ');
    }

    std::shared_ptr<stari_dokument> screen;
};

TEST_F(OlderDocumentScreenTest, TotalsComeFromTheClauseAndRenumberingFollowsOrderAndFilter) {
    EXPECT_EQ(screen->GRIDFOOTER1(), nullptr);
    // 2.50 + 10 + 0.75 = 13.25. It is compared as a decimal, so no binary rounding enters into it.
    EXPECT_EQ(screen->member("total")->member("ukupno")->get("Value"), Value(*Decimal::parse(u"13.25")));
    EXPECT_EQ(variables().get("pnredova").toInt(), 3);
    user.screenshot("older_document_browse");

    // The filter drops B2 (0.75) and the order puts A1 before C3, so A1 becomes 1, C3 goes from 7
    // to 2 and B2 keeps its 0. Starting at the bottom, on C3, shows that renumbering returns to
    // the row it started from.
    execScript("SELECT vstavke\nSET ORDER TO sifra\nSET FILTER TO iznos > 1\nGO BOTTOM");
    screen->replace_redbr("redbr");
    EXPECT_EQ(trimmed(cursors::cursorOf("vstavke")->value(1).text()), "C3");
    EXPECT_EQ(numbers(), "C3=2 A1=1 B2=0");

    // Not text: nothing is numbered.
    screen->replace_redbr(Value(false));
    EXPECT_EQ(numbers(), "C3=2 A1=1 B2=0");
}

TEST_F(OlderDocumentScreenTest, TheHeaderEntrySwitchesItsFieldsReadOnlyAndLeavesTheNumberAlone) {
    auto& number = dynamic_cast<zebtextbox&>(*screen->Pageframe_zag().page(2).member("brojdokset1"));
    EXPECT_TRUE(number.isReadOnly());
    EXPECT_TRUE(number.isEnabled());
    EXPECT_FALSE(screen->member("gridenhancement"));
    user.click(dynamic_cast<Control&>(*screen->tool_zag().member("edit")));
    EXPECT_FALSE(number.isReadOnly());
    EXPECT_TRUE(number.isEnabled()); // the number of an existing document is left alone here
    // The header's first page is locked while the entry on the second is open; the save below
    // unlocks it again.
    EXPECT_FALSE(screen->Pageframe_zag().page(1).isEnabled());
    EXPECT_EQ(screen->activeControl(), &number);
    user.screenshot("older_document_header_entry");
    user.type("{Ctrl+A}D-9");
    cursors::WorkAreas::current().select(Name("vzaglavlj")); // the pair saves the cursor that is current
    user.click("Snimi");
    EXPECT_TRUE(number.isReadOnly());
    EXPECT_TRUE(screen->Pageframe_zag().page(1).isEnabled());
    EXPECT_TRUE(screen->tool_stav().isVisible());
    EXPECT_FALSE(screen->member("Opcije_con1")->get("Visible").isTrue());
    EXPECT_EQ(trimmed(cursors::cursorOf("vzaglavlj")->value(0).text()), "D-9");
}

/// The older screen with the entry area that its owner supplies: a code and the pair, whose cancel is the
/// owner's as well.
class stari_dokument_s_unosom : public stari_dokument {
public:
    // Builds the area under the names the tests look up, unos_stavke with the field sifra and the
    // pair Snimi_odu. It starts hidden, and the code has the first tab index, so it is the field
    // that gets the focus when the area opens.
    stari_dokument_s_unosom() {
        auto& entry = Pageframe_sta().page(1).add<zebcontainer>("unos_stavke");
        entry.Move(4, 150, 750, 90);
        entry.setVisible(false);
        auto& code = entry.add<zebtextbox>("sifra");
        code.setControlSource("vstavke.sifra");
        code.Move(8, 8, 80);
        code.setTabIndex(1);
        auto& pair = entry.add<snimi_odu>("Snimi_odu");
        pair.Move(560, 56);
        pair.setTabIndex(2);
        // This replaces the button's Click, so the handler itself has to undo everything the
        // opening did: drop the new row, hide the area and bring the bars back.
        pair.member("odustajem")->overrideMethod("Click", [this](Object&, Arguments&) -> Value {
            ++cancelled;
            // Takes back the line appended for the entry, which works only while vstavke is
            // buffered; the test switches that on before the screen is constructed.
            cursors::cursorOf("vstavke")->revert(true);
            unos_stavke().setVisible(false);
            tool_stav().setVisible(true);
            tool_zag().setVisible(true);
            return true;
        });
    }
    int cancelled = 0;
};

TEST_F(OlderDocumentScreenTest, TheLinesBarOpensTheEntryAreaOfTheOwnerAndEscPressesItsCancel) {
    // The fixture's own screen is closed first, so that the keys typed below go to the derived
    // one.
    screen->Release();
    user.settle();
    execScript("CURSORSETPROP('Buffering', 5, 'vstavke')"); // so that the owner's cancel can revert
    const auto owned = create<stari_dokument_s_unosom>();
    ASSERT_TRUE(owned);
    owned->windowType = 0;
    owned->Show();
    user.settle();
    user.type("{Ctrl+N}");
    EXPECT_TRUE(owned->unos_stavke().isVisible());
    EXPECT_FALSE(owned->tool_stav().isVisible());
    EXPECT_EQ(owned->activeControl(), owned->unos_stavke().member("sifra"));
    // Three lines from the fixture plus the blank one appended for the entry. After the cancel the
    // count is 3 again.
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 4);
    user.screenshot("older_document_line_entry");
    user.type("{Esc}");
    EXPECT_EQ(owned->cancelled, 1);
    // Esc is used up by the cancel button and does not close the screen as well.
    EXPECT_FALSE(owned->isReleased());
    EXPECT_TRUE(owned->tool_stav().isVisible());
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 3);
    owned->Release();
    user.settle();
}

/// A goods database with two movement lines of document 001-PR-7, one of another, and a retail warehouse.
void makeGoodsDatabase() {
    using tables::FieldType;
    const tables::ContainerPtr database = tables::Container::create("merka");
    const tables::TablePtr moves = database->createTable(
        "robprom", {{.name = "sifrasklad", .width = 3},
                    {.name = "ozndok", .width = 2},
                    {.name = "brojdok", .width = 6},
                    {.name = "tipdok", .width = 2},
                    {.name = "barkod", .width = 13},
                    {.name = "izlaz", .type = FieldType::Numeric, .width = 12, .decimals = 3}});
    // Each pair is a column index and a value; column 3, tipdok, is left out.
    moves->append({{0, "001"}, {1, "PR"}, {2, "7"}, {4, "385001"}, {5, *Decimal::parse(u"2.5")}});
    // Same warehouse and mark but number 8, so a copy that ignored the document number would pick
    // up this line.
    moves->append({{0, "001"}, {1, "PR"}, {2, "8"}, {4, "385002"}, {5, 9}});
    // Its code has no article in proizvod, which tests that a line without a match is still
    // copied, with a null name.
    moves->append({{0, "001"}, {1, "PR"}, {2, "7"}, {4, "385009"}, {5, 4}});
    const tables::TablePtr goods = database->createTable(
        "proizvod", {{.name = "barkod", .width = 13},
                     {.name = "naziv", .width = 20},
                     {.name = "tarifa", .width = 4},
                     {.name = "porez", .type = FieldType::Numeric, .width = 6, .decimals = 2}});
    goods->append({{0, "385001"}, {1, "Šećer"}, {2, "T25"}, {3, 25}});
    const tables::TablePtr warehouses =
        database->createTable("skladist", {{.name = "sifrasklad", .width = 3},
                                           {.name = "malop_", .type = FieldType::Numeric, .width = 1}});
    warehouses->append({{0, "001"}, {1, 1}});
}

/// The session on the local goods database, or on PostgreSQL with the same movement and article tables;
/// the warehouses are read from the local goods database in both.
class OlderDocumentOnBackEnds : public OlderDocumentScreenTest, public testing::WithParamInterface<bool> {
protected:
    // The base constructor has already shown the screen by now; the settings made here are in
    // place before a test clicks copy. The session object is dereferenced right after appset(), so
    // it must exist by then.
    OlderDocumentOnBackEnds() {
        makeGoodsDatabase();
        cursors::WorkAreas::current().openDatabase("merka");
        appset();
        Object& settings = *sessionObject();
        if (onServer()) {
            const QString connection = test::freshPostgresDatabase();
            const int handle =
                remote::Connections::current().add(std::make_shared<remote::Connection>(connection));
            remote::Connections::current().get(handle).execute(
                "create table robprom (sifrasklad varchar(3), ozndok varchar(2), brojdok varchar(6), "
                "tipdok varchar(2), barkod varchar(13), izlaz numeric(12,3)); "
                "create table proizvod (barkod varchar(13), naziv varchar(20), tarifa varchar(4), "
                "porez numeric(6,2))");
            settings.set("nconectiontype", 2);
            // On the server the data source is the connection handle, a number; locally it is the
            // name of the open database.
            settings.set("cdatasource", handle);
            settings.set("cconnectionstring", connection);
        } else {
            settings.set("nconectiontype", 1);
            settings.set("cdatasource", "merka");
        }
    }
    bool onServer() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(BothBackEnds, OlderDocumentOnBackEnds, testing::Bool(),
                         [](const auto& info) { return info.param ? "Postgres" : "Local"; });

TEST_P(OlderDocumentOnBackEnds, ARightClickCopiesTheDocumentsLinesAndTheNextPastesThem) {
    // The current row of this cursor says which document is copied; its three fields make up the
    // 001-PR-7 of the message.
    execScript("SELECT 0\nCREATE CURSOR ZAGLAVLJ (sifrasklad C(3), ozndok C(2), brojdok C(6))\n"
               "INSERT INTO ZAGLAVLJ VALUES ('001', 'PR', '7')\nGO TOP");
    // Init does the whole paste and then returns .F., which keeps the form from coming up, so no
    // window is left to close.
    execScript( // The form that pastes: the copied lines as lines of the document shown.
        "DEFINE CLASS o_copy AS form\n"
        "PROCEDURE Init\nSELECT COPY_PASTE\nSCAN\n"
        "INSERT INTO vstavke (sifra, iznos) VALUES (COPY_PASTE.barkod, COPY_PASTE.izlaz)\n"
        "SELECT COPY_PASTE\nENDSCAN\nRETURN .F.\nENDPROC\nENDDEFINE");
    auto& copy = dynamic_cast<Control&>(*screen->tool_stav().member("copy"));

    // The answer is arranged before the click because the box waits for it inside the click. The
    // result is held by reference, since its title and text are read only after the box has been
    // shown.
    const Shown& copied = user.answer("   Ok   ");
    user.rightClick(copy);
    EXPECT_EQ(copied.title, " Poruka ");
    EXPECT_EQ(copied.text, " Dokument 001-PR-7 je kopiran ! ");
    // past_ decides what the next right click does: true pastes, false copies. Colour and tooltip
    // of the button change along with it.
    EXPECT_TRUE(variables().get("past_").isTrue());
    EXPECT_EQ(copy.backColor(), 255 * 65536);
    EXPECT_EQ(copy.toolTip(), "Upiši kopirane stavke u dokument");
    const cursors::CursorPtr lines = cursors::cursorOf("COPY_PASTE");
    ASSERT_EQ(lines->recordCount(), 2);
    const auto text = [&](const char* field) {
        // An article that is not in the list has no name.
        const Value value = lines->value(lines->field(field));
        return value.isNull() ? QString("NULL") : trimmed(value.text());
    };
    QStringList shown;
    for (lines->goTop(); !lines->isPastLast(); lines->skip())
        shown << text("barkod") + '|' + text("naziv_robe") + '|' +
                     QString::number(lines->value(lines->field("malop_")).toInt());
    // The line of document 8 is absent, 385009 is kept without a name, and the 1 at the end comes
    // from warehouse 001 for both.
    EXPECT_EQ(shown.join(u' '), "385001|Šećer|1 385009|NULL|1");

    user.rightClick(copy);
    EXPECT_FALSE(variables().get("past_").isTrue());
    EXPECT_EQ(copy.backColor(), 236 + 233 * 256 + 216 * 65536);
    EXPECT_EQ(copy.toolTip(), "Kopiraj stavke dokumenta u memoriju");
    // The three lines of the fixture plus the two pasted.
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 5);

    // A document without lines.
    execScript("SELECT ZAGLAVLJ\nREPLACE brojdok WITH '99'");
    // No movement has the number 99. The flag must stay false here, or the next click would paste
    // instead of copy.
    const Shown& none = user.answer("   Ok   ");
    user.rightClick(copy);
    EXPECT_EQ(none.text, " Dokument nema stavaka ! ");
    EXPECT_FALSE(variables().get("past_").isTrue());
}

TEST_P(OlderDocumentOnBackEnds, AWriteOffListIsCopiedAsLinesOfItsWarehouse) {
    execScript("PUBLIC sk_odj\nsk_odj = '001'\n"
               "SELECT 0\nCREATE CURSOR VODJAVA (barkod C(13), kolicina N(10,3), naziv C(20), br_odj C(6))\n"
               "INSERT INTO VODJAVA VALUES ('385001', 3, 'Šećer', '12')\n"
               "INSERT INTO VODJAVA VALUES ('385002', 1.5, 'Sol', '12')\nGO TOP");
    // The bar's cursor name selects the write-off list as the source. The warehouse then comes
    // from the public sk_odj and the number from br_odj, which gives 001-12 in the message.
    screen->tool_stav().ctable = "VODJAVA";
    const Shown& copied = user.answer("   Ok   ");
    user.rightClick(dynamic_cast<Control&>(*screen->tool_stav().member("copy")));
    EXPECT_EQ(copied.text, " Odjava 001-12 je kopirana ! ");
    const cursors::CursorPtr lines = cursors::cursorOf("COPY_PASTE");
    QStringList shown;
    for (lines->goTop(); !lines->isPastLast(); lines->skip()) {
        QStringList values;
        for (const char* field : {"sifrasklad", "barkod", "izlaz", "tipdok", "naziv_robe", "malop_"})
            values << displayText(lines->value(lines->field(field)), settings()).trimmed();
        shown << values.join(u'|');
    }
    // Sol is not among the articles of the goods database, so the names come from the list itself.
    // The quantity arrives as izlaz, and 1.5 reads 1,500 because the text is made with the
    // session's settings.
    EXPECT_EQ(shown.join(u' '), "001|385001|3|OD|Šećer|1 001|385002|1,500|OD|Sol|1");
}

} // namespace
} // namespace kelo
