/*
 * Plays a whole header-and-lines document by keys and clicks, on local tables and on PostgreSQL.
 * The fixture makes the tables, opens the updatable cursors vzaglavlj and vstavke and then shows
 * the document, whose grids, bars and boxes are bound to those aliases. The lines are fetched for
 * the current header, so moving in the headers changes the lines and the footer totals with them.
 * Results are checked in three places: the cursors, the totals in the footer, and the stored rows,
 * which storedLines reads from the tables themselves. Both back ends start from the same rows,
 * with header 1 empty and one line under header 2.
 */
#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/kelo_class/gridfooter.h"
#include "kelo_class/matform/onetomany.h"
#include "kelo_class/zeb_base/zebform.h"
#include "kelo_class/zeb_base/zebtextbox.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"
#include "platform/remote/connections.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "platform/ui/controls/container.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"
#include "tests/support/screen_driver.h"

#include <QHeaderView>
#include <QTableView>

namespace kelo {
namespace {

using test::Shown;

enum class BackEnd { Local, Postgres };

// The key defaults draw on the sequences, so D-1 gets key 1 and D-2 key 2, and the line X9 belongs
// to D-2. _zaglavlj holds an earlier state of header 1, numbered D-0, which the archive test
// shows. Keep this in step with makeLocalTables, because the tests expect the same numbers of
// both.
constexpr auto serverTables =
    "create sequence sq_zaglavlj_zaglavljID; create sequence sq_stavke_stavkeID; "
    "create table zaglavlj (zaglavljID integer primary key default nextval('sq_zaglavlj_zaglavljID'), "
    "brojdok varchar(6)); "
    "create table stavke (stavkeID integer primary key default nextval('sq_stavke_stavkeID'), "
    "zaglavljID integer, sifra varchar(6), kolicina numeric(10,3), cijena numeric(12,2), iznos "
    "numeric(12,2), "
    "korisnik varchar(40), tip_upd varchar(1), datum_upd timestamp); "
    "insert into zaglavlj (brojdok) values ('D-1'), ('D-2'); "
    "create table _zaglavlj (zaglavljID integer, brojdok varchar(6), fildchange varchar(100)); "
    "insert into _zaglavlj values (1, 'D-0', 'brojdok;'); "
    "insert into stavke (zaglavljID, sifra, kolicina, cijena, iznos) values (2, 'X9', 1, 100, 100)";

void makeLocalTables() {
    using tables::FieldType;
    const tables::ContainerPtr database = tables::Container::create("merka");
    const tables::TablePtr headers = database->createTable(
        "zaglavlj", {{.name = "zaglavljID", .type = FieldType::Integer, .autoIncrement = true},
                     {.name = "brojdok", .width = 6}});
    // Only field 1 is given; the auto-increment key fills field 0, so the two headers get 1 and 2.
    // The archive table has no such key, and its row states field 0 itself.
    headers->append({{1, "D-1"}});
    headers->append({{1, "D-2"}});
    database
        ->createTable("_zaglavlj", {{.name = "zaglavljID", .type = FieldType::Integer},
                                    {.name = "brojdok", .width = 6},
                                    {.name = "fildchange", .width = 100}})
        ->append({{0, 1}, {1, "D-0"}, {2, "brojdok;"}});
    const tables::TablePtr lines = database->createTable(
        "stavke", {{.name = "stavkeID", .type = FieldType::Integer, .autoIncrement = true},
                   {.name = "zaglavljID", .type = FieldType::Integer},
                   {.name = "sifra", .width = 6},
                   {.name = "kolicina", .type = FieldType::Numeric, .width = 10, .decimals = 3},
                   {.name = "cijena", .type = FieldType::Numeric, .width = 12, .decimals = 2},
                   {.name = "iznos", .type = FieldType::Numeric, .width = 12, .decimals = 2},
                   {.name = "korisnik", .width = 40, .nullable = true},
                   {.name = "tip_upd", .width = 1, .nullable = true},
                   {.name = "datum_upd", .type = FieldType::DateTime, .nullable = true}});
    // Field 1 is the header key: the line hangs on header 2, and the document opens on header 1
    // without lines.
    lines->append({{1, 2}, {2, "X9"}, {3, 1}, {4, 100}, {5, 100}});
}

/// The price list as a lookup form: Enter on a row closes it, and closing hands the row to the box that
/// opened it, as (field name, value) pairs in its returnarray.
class cjenik_popis : public zebform {
public:
    cjenik_popis() {
        auto& list = add<sgrid>("lista");
        list.Move(0, 0, 300, 200);
        list.cRecordSource = "vcjenik";
        // The property has to exist before Init stores the opening box in it and Unload reads it
        // back.
        AddProperty("LOOKUPOBJ", true);
        // The first argument is the box that opened the form. Returning true lets the form come
        // up.
        overrideMethod("Init", [this](Object&, Arguments& arguments) -> Value {
            set("LOOKUPOBJ", arguments.at(0));
            return true;
        });
        // Takes the current row of vcjenik as the form closes. Fields count from 0 and the array
        // from 1, so for the row K2 element (1, 1) is "SIFRA" and (2, 2) is 12.25.
        overrideMethod("Unload", [this](Object&, Arguments&) -> Value {
            const cursors::CursorPtr rows = cursors::cursorOf("vcjenik");
            ArrayPtr fields = Array::make(rows->fieldCount(), 2);
            for (int field = 0; field < rows->fieldCount(); ++field) {
                fields->at(field + 1, 1) = rows->layout().field(field).name.toUpper();
                fields->at(field + 1, 2) = rows->value(field);
            }
            get("LOOKUPOBJ").object()->set("returnarray", Value(fields));
            return true;
        });
        Move(0, 0, 320, 220);
    }
};

// Registers the class under its name, which is all that the code box's clookupform has to go by.
KELO_CLASS(cjenik_popis);

/// A document of the test: the header number on header page 2, code, quantity and price of a line in the
/// entry area; the amount is computed when the line is saved.
class dokument : public onetomany {
public:
    dokument() {
        ctable = "vzaglavlj";
        tool_zag().ctable = "vzaglavlj";
        tool_stav().ctable = "vstavke";
        // Gives a new line the key of the current header. Without it the line would belong to no
        // header, and the lines query, which filters by that key, would not bring it back.
        tool_stav().cdefaultvalue = "zaglavljID=vzaglavlj.zaglavljID";
        zaglavlj().cRecordSource = "vzaglavlj";
        stavke().cRecordSource = "vstavke";
        // The grid's columns follow the fields of stavke, key first: the fourth is kolicina and
        // the sixth iznos.
        GRIDFOOTER1()->csumcolumns = "column4, column6";
        auto& number = Pageframe_zag().page(2).add<zebtextbox>("brojdokset1");
        number.setControlSource("vzaglavlj.brojdok");
        number.Move(8, 8, 80);
        number.setTabIndex(1);
        // place goes up only in setTabIndex, after Move has used it: the boxes stand at 8, 118 and
        // 228 and get the tab positions 1, 2 and 3.
        int place = 0;
        for (const char* field : {"sifra", "kolicina", "cijena"}) {
            auto& box = unos_stavke().add<zebtextbox>(field);
            box.setControlSource(QString("vstavke.") + field);
            box.Move(8 + 110 * place, 8, 100);
            box.setTabIndex(++place);
        }
        auto& code = dynamic_cast<zebtextbox&>(*unos_stavke().member("sifra"));
        code.llookup = true;
        code.clookupform = "cjenik_popis";
        code.clookupreturnvalue = "sifra";
        // The price of the chosen row goes into the neighbouring box cijena, so one lookup fills
        // two fields of the line.
        code.storedvalues = "cijena=THIS.PARENT.cijena";
    }

    // Works on the current row of vstavke and not on the boxes, so quantity and price must have
    // reached the cursor by then. A line of 2 at 3 gets the amount 6.
    void calculate_sta() override {
        const cursors::CursorPtr line = cursors::cursorOf("vstavke");
        line->setValue(line->field("iznos"), line->value(line->field("kolicina")).number() *
                                                 line->value(line->field("cijena")).number());
    }
};

/// The same document without totals: `calctotal` set off after the class has built its footer.
class dokument_bez_zbroja : public dokument {
public:
    // The base constructor has already used the footer when this runs. The test then expects
    // GRIDFOOTER1() to give null on the created screen.
    dokument_bez_zbroja() { calctotal = false; }
};

/// The same document with its lines grid built from an init string, so that every fetch of the lines makes
/// the grid's columns anew.
class dokument_s_popisom : public dokument {
public:
    // Entries are separated by semicolons, each with its source, caption and width between #
    // signs. The first column thus shows vstavke.sifra under "Šifra", 60 wide.
    dokument_s_popisom() {
        stavke().cInitGridString = "vstavke.sifra#Šifra#60;vstavke.kolicina#Količina#80;vstavke.cijena#"
                                   "Cijena#80;vstavke.iznos#Iznos#90";
        // With four columns in place of the table's own, quantity is the second and amount the
        // fourth, so the positions set by the base class no longer fit.
        GRIDFOOTER1()->csumcolumns = "column2, column4";
    }
};

class DocumentScreenTest : public test::ScreenTest, public testing::WithParamInterface<BackEnd> {
protected:
    DocumentScreenTest() {
        appset();
        Object& settings = *sessionObject();
        // The refusal tests look this user up in their KORISNIK cursor.
        settings.set("ckorisnik", "MARKO");
        if (GetParam() == BackEnd::Postgres) {
            connectionString = test::freshPostgresDatabase();
            const int handle =
                remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
            remote::Connections::current().get(handle).execute(serverTables);
            settings.set("nconectiontype", 2);
            settings.set("cdatasource", handle);
            settings.set("cconnectionstring", connectionString);
        } else {
            makeLocalTables();
            cursors::WorkAreas::current().openDatabase("merka");
            settings.set("nconectiontype", 1);
            settings.set("cdatasource", "merka");
        }
        // The headers come first because the query for the lines reads vzaglavlj.zaglavljID from
        // their current row. Both cursors have to be open before the screen is created, since its
        // constructor and controls refer to their aliases.
        headers =
            crecursorRW("select * from zaglavlj order by zaglavljID", "zaglavljID", "zaglavlj", "vzaglavlj");
        headers->call("requeryca", true);
        lines = crecursorRW("select * from stavke where zaglavljID = ?vzaglavlj.zaglavljID order by stavkeID",
                            "stavkeID", "stavke", "vstavke");
        screen = create<dokument>();
        screen->windowType = 0; // the test goes on while it shows
        screen->Show();
        user.settle();
    }

    /// Closes the fixture's screen and shows a screen of another class in its place.
    template <typename Screen>
    std::shared_ptr<Screen> reopenAs() {
        // The old screen goes first, as both would work on the same two cursors. Afterwards the
        // fixture's own screen is a released form, so a test must go on with the returned one, and
        // check it, since null is passed through.
        screen->Release();
        user.settle();
        const auto made = create<Screen>();
        if (made) {
            made->windowType = 0;
            made->Show();
            user.settle();
        }
        return made;
    }

    void shot(const QString& name) {
        user.screenshot(QString(GetParam() == BackEnd::Postgres ? "pg_" : "local_") + "document_" + name);
    }
    // Quantity and amount as the footer shows them, for example "7|36". This fits the column
    // numbers of dokument only; the grid with an init string sums other columns.
    QString totals() {
        return screen->GRIDFOOTER1()->shownText("column4") + '|' +
               screen->GRIDFOOTER1()->shownText("column6");
    }
    /// The stored lines in key order, "|" between the columns; on the server as psql reads them.
    QString storedLines() {
        const QString query =
            "select zaglavljID, sifra, kolicina, iznos, tip_upd from stavke order by stavkeID";
        if (GetParam() == BackEnd::Postgres)
            return test::psql(connectionString, query);
        // The query selects a work area of its own. The one selected before is put back at the
        // end, so that the screen's next key meets the area it had.
        const int selected = cursors::WorkAreas::current().selected();
        crecursor(query, "_rows", false);
        const cursors::CursorPtr rows = cursors::cursorOf("_rows");
        QStringList out;
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            QStringList values;
            for (int field = 0; field < rows->fieldCount(); ++field) {
                const Value value = rows->value(field);
                // Texts lose their padding and other values appear in the session's format, with a
                // decimal comma. That differs from psql's output, so a test that compares a whole
                // line needs one text for each back end.
                values << (value.isText() ? trimmed(value.text()) : displayText(value, settings()));
            }
            out << values.join(u'|');
        }
        cursors::WorkAreas::current().close("_rows");
        cursors::WorkAreas::current().select(selected);
        return out.join(u'\n');
    }

    QString connectionString;
    ObjectPtr headers;
    ObjectPtr lines;
    std::shared_ptr<dokument> screen;
};

TEST_P(DocumentScreenTest, ThreeLinesInARowByKeysWithTheTotalsRight) {
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 0);
    EXPECT_EQ(totals(), "0|0");
    shot("browse_empty");
    user.type("{Ctrl+I}"); // no line to edit: no entry opens
    EXPECT_FALSE(screen->unos_stavke().isVisible());
    EXPECT_TRUE(screen->tool_stav().isVisible());

    const auto optionsShown = [this] { return screen->member("Opcije_con1")->get("Visible").isTrue(); };
    user.type("{Ctrl+N}");
    EXPECT_TRUE(screen->unos_stavke().isVisible());
    EXPECT_FALSE(screen->tool_stav().isVisible());
    EXPECT_FALSE(optionsShown());
    EXPECT_EQ(screen->activeControl(), screen->unos_stavke().member("sifra"));
    shot("line_entry");
    // Code, quantity and price, then {Tab} and {Enter} to save. Saving opens the next blank line
    // with the focus on the code, so the following lines are typed without another {Ctrl+N}.
    user.type("A1{Tab}2{Tab}3{Tab}{Enter}");
    shot("after_first_line");
    EXPECT_EQ(screen->activeControl(), screen->unos_stavke().member("sifra"));
    user.type("B2{Tab}1{Tab}10{Tab}{Enter}");
    user.type("C3{Tab}4{Tab}5{Tab}{Enter}");
    // The quantities are 2 + 1 + 4 = 7 and the amounts 2 * 3 + 1 * 10 + 4 * 5 = 36. The blank line
    // that is already open adds nothing.
    EXPECT_EQ(totals(), "7|36");
    shot("three_lines_next_blank");

    EXPECT_FALSE(optionsShown());
    // Gives up the blank fourth line; the three saved ones stay.
    user.type("{Esc}");
    EXPECT_FALSE(screen->unos_stavke().isVisible());
    EXPECT_TRUE(screen->tool_stav().isVisible());
    EXPECT_TRUE(optionsShown());
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 3);
    EXPECT_EQ(totals(), "7|36");
    shot("three_lines_browse");
    const QString stored = storedLines();
    // Header, code and the start of the quantity only: the server goes on with "2.000", the local
    // reader does not.
    EXPECT_TRUE(stored.contains("1|A1|2")) << stored.toStdString();
    // The three new lines and X9, which belongs to the other header.
    EXPECT_EQ(stored.split(u'\n').size(), 4) << stored.toStdString();

    // The next header shows its own line and total at once.
    user.type("{Ctrl+N}");
    user.type("{Esc}");
    screen->Pageframe_zag().setActivePage(1);
    // {Down} has to reach the grid of headers on page 1; there it moves on to D-2, whose single
    // line has quantity 1 and amount 100.
    screen->zaglavlj().SetFocus();
    user.type("{Down}");
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 1);
    EXPECT_EQ(totals(), "1|100");
    shot("second_header");
}

TEST_P(DocumentScreenTest, EditingALineKeepsItsPlaceAndDeletingTheLastEmptiesTheTotals) {
    user.type("{Ctrl+N}A1{Tab}2{Tab}3{Tab}{Enter}B2{Tab}1{Tab}10{Tab}{Enter}{Esc}");
    const cursors::CursorPtr lines = cursors::cursorOf("vstavke");
    // {Ctrl+I} edits the current line, so the first one, A1, is made current.
    lines->goTop();
    user.type("{Ctrl+I}");
    EXPECT_TRUE(screen->unos_stavke().isVisible());
    shot("line_edit");
    // The first {Tab} passes over the code, 5 becomes the quantity, and the price 3 is left alone.
    // The amount becomes 15, so the totals are 5 + 1 = 6 and 15 + 10 = 25.
    user.type("{Tab}5{Tab}{Tab}{Enter}");
    // A saved edit closes the entry; the line stays the first, with its new amount in the totals.
    EXPECT_FALSE(screen->unos_stavke().isVisible());
    // Read without moving the cursor first: the edited line must still be the current one.
    EXPECT_EQ(trimmed(lines->value(lines->field("sifra")).text()), "A1");
    EXPECT_EQ(totals(), "6|25");
    shot("after_line_edit");

    for (int line = 0; line < 2; ++line) {
        // Each {Ctrl+B} asks once, so a fresh answer is queued before each key.
        user.answer(" Da ");
        user.type("{Ctrl+B}");
    }
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 0);
    EXPECT_EQ(totals(), "0|0");
    EXPECT_EQ(storedLines().split(u'\n').size(), 1);
    shot("all_lines_deleted");
}

TEST_P(DocumentScreenTest, ARightClickOnDeleteDeletesEveryLineAndKeepsTheRereadAsItWas) {
    user.type("{Ctrl+N}A1{Tab}2{Tab}3{Tab}{Enter}B2{Tab}1{Tab}10{Tab}{Enter}{Esc}");
    auto& data = dynamic_cast<datacursor&>(*lines);
    data.lautorefresh = true;
    // The right click on the delete button is tried with this flag on; a single question then
    // stands for all the lines of the document.
    screen->tool_stav().ldeleteall = true;
    const Shown& question = user.answer(" Da ");
    user.rightClick(dynamic_cast<Control&>(*screen->tool_stav().member("delete")));
    EXPECT_EQ(question.text, "Sigurni ste da želite obrisati sve zapise ?");
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 0);
    EXPECT_EQ(totals(), "0|0");
    // Deleting many lines must hand the flag back as the test had set it.
    EXPECT_TRUE(data.lautorefresh);
    // The other document's line stays.
    EXPECT_EQ(storedLines().split(u'\n').size(), 1);
}

TEST_P(DocumentScreenTest, ANewHeaderTakesItsNumberAndAnExistingOneKeepsIt) {
    auto& number = dynamic_cast<Control&>(*screen->Pageframe_zag().page(2).member("brojdokset1"));
    EXPECT_FALSE(number.isEnabled());
    user.click(dynamic_cast<Control&>(*screen->tool_zag().member("add")));
    // Disabled while browsing, the number opens for a new header and takes the focus. Further
    // down, editing a stored header leaves it disabled.
    EXPECT_TRUE(number.isEnabled());
    EXPECT_EQ(screen->activeControl(), &number);
    EXPECT_FALSE(screen->tool_stav().isVisible());
    EXPECT_FALSE(screen->member("Opcije_con1")->get("Visible").isTrue());
    user.type("D-3");
    shot("header_entry");
    user.click("Snimi");
    EXPECT_TRUE(screen->member("Opcije_con1")->get("Visible").isTrue());
    EXPECT_FALSE(number.isEnabled());
    EXPECT_TRUE(screen->tool_stav().isVisible());
    EXPECT_EQ(screen->Pageframe_zag().activePage(), 1);
    EXPECT_EQ(cursors::cursorOf("vzaglavlj")->recordCount(), 3);
    // The new header is the current one after saving, so the lines are fetched for its key and
    // there are none.
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 0);

    user.click(dynamic_cast<Control&>(*screen->tool_zag().member("edit")));
    EXPECT_FALSE(number.isEnabled());
    // The first {Esc} ends the editing of the header and leaves the screen open.
    user.type("{Esc}");
    EXPECT_TRUE(screen->tool_stav().isVisible());
    EXPECT_FALSE(screen->isReleased());
}

TEST_P(DocumentScreenTest, F5InTheLineEntryTakesTheCodeAndThePriceFromTheLookup) {
    execScript("SELECT 0\nCREATE CURSOR vcjenik (sifra C(6), cijena N(12,2))\n"
               "INSERT INTO vcjenik VALUES ('K1', 4.5)\nINSERT INTO vcjenik VALUES ('K2', 12.25)\nGO TOP");
    user.type("{Ctrl+N}");
    // The script ended with GO TOP, so the list starts on K1 and {Down} moves to K2. {Enter}
    // closes the form, and its Unload hands that row to the code box.
    const Shown& lookup = user.whenShown([&](const Shown&) {
        user.type("{Down}");
        shot("lookup");
        user.type("{Enter}");
    });
    user.type("{F5}");
    EXPECT_EQ(lookup.purpose, EventLoop::Purpose::Form);
    // Once {F5} has returned the lookup form is gone, and the record of what was shown no longer
    // points to it.
    EXPECT_FALSE(lookup.form);
    const cursors::CursorPtr line = cursors::cursorOf("vstavke");
    EXPECT_EQ(trimmed(line->value(line->field("sifra")).text()), "K2");
    EXPECT_EQ(line->value(line->field("cijena")), Value(*Decimal::parse(u"12.25")));
    shot("after_lookup");
    // Only the quantity is typed; the price from the lookup is passed over with {Tab}. The amount
    // is 2 * 12.25 = 24.50, and {Esc} leaves the blank line that follows.
    user.type("{Tab}2{Tab}{Tab}{Enter}{Esc}");
    // psql prints the server's numbers at their scale, the local reader in the session's format.
    const QString stored = GetParam() == BackEnd::Postgres ? "1|K2|2.000|24.50|U" : "1|K2|2|24,50|U";
    EXPECT_EQ(storedLines().split(u'\n').last(), stored);
}

TEST_P(DocumentScreenTest, TheLinesBarRefusesATableTheUserMayNotChange) {
    // The user's list names tables separated by semicolons. STAVKE in upper case, second and after
    // a blank, still has to match the table behind vstavke.
    execScript("SELECT 0\nCREATE CURSOR KORISNIK (KORISNIK C(8), TABLEPROP M)\nAPPEND BLANK\n"
               "REPLACE KORISNIK WITH 'MARKO', TABLEPROP WITH 'artikli; STAVKE'");
    const Shown& refusal = user.whenShown([&](const Shown&) {
        shot("refused");
        user.type("{Enter}");
    });
    user.type("{Ctrl+N}");
    EXPECT_EQ(refusal.text.trimmed(), "Korisnik nema dozvole mjenjati podatke u tabeli  stavke");
    EXPECT_FALSE(screen->unos_stavke().isVisible());
    EXPECT_TRUE(screen->tool_stav().isVisible());
    // The refusal comes before a blank row is added, so the cursor has nothing pending.
    EXPECT_FALSE(cursors::cursorOf("vstavke")->hasChanges());
}

TEST_P(DocumentScreenTest, TheHeaderBarChecksTheHeaderTable) {
    execScript("SELECT 0\nCREATE CURSOR KORISNIK (KORISNIK C(8), TABLEPROP M)\nAPPEND BLANK\n"
               "REPLACE KORISNIK WITH 'MARKO', TABLEPROP WITH 'ZAGLAVLJ'");
    const Shown& refusal = user.whenShown([&](const Shown&) { user.type("{Enter}"); });
    user.click(dynamic_cast<Control&>(*screen->tool_zag().member("add")));
    // The bar of the headers checks zaglavlj, the table behind its cursor, and not the alias
    // vzaglavlj.
    EXPECT_EQ(refusal.text.trimmed(), "Korisnik nema dozvole mjenjati podatke u tabeli  zaglavlj");
    EXPECT_TRUE(screen->tool_stav().isVisible());
    EXPECT_EQ(cursors::cursorOf("vzaglavlj")->recordCount(), 2);
    EXPECT_FALSE(cursors::cursorOf("vzaglavlj")->hasChanges());
}

TEST_P(DocumentScreenTest, InTheArchiveViewNeitherBarNorKeyChangesARow) {
    user.type("{Ctrl+N}A1{Tab}2{Tab}3{Tab}{Enter}{Esc}");
    const QString before = storedLines();
    // Moves to the second header, so that the return from the archive can show that the place was
    // remembered; the first row would prove nothing.
    cursors::cursorOf("vzaglavlj")->go(2);
    screen->call("getarhiva", "zaglavljID = 1");
    EXPECT_TRUE(screen->arhivamod);
    EXPECT_EQ(screen->caption(), "*ARHIVA*");
    // Fetched by its alias again after the switch, since vzaglavlj now gives the rows of _zaglavlj
    // that fit the condition. The same is done after the way back.
    const cursors::CursorPtr archive = cursors::cursorOf("vzaglavlj");
    ASSERT_EQ(archive->recordCount(), 1);
    EXPECT_EQ(trimmed(archive->value(archive->field("brojdok")).text()), "D-0");
    shot("archive");
    // Nothing opens: a question or an entry would fail the step.
    for (const char* key : {"{Ctrl+N}", "{Ctrl+I}", "{Ctrl+B}"})
        user.type(key);
    for (const char* button : {"add", "edit"})
        user.click(dynamic_cast<Control&>(*screen->tool_zag().member(button)));
    EXPECT_TRUE(screen->tool_stav().isVisible());
    EXPECT_FALSE(screen->unos_stavke().isVisible());
    EXPECT_FALSE(cursors::cursorOf("vzaglavlj")->hasChanges());
    EXPECT_FALSE(cursors::cursorOf("vstavke")->hasChanges());
    EXPECT_EQ(storedLines(), before);

    // Back: the headers of the table, on the one that was current, with its lines.
    screen->call("getarhiva", "");
    EXPECT_FALSE(screen->arhivamod);
    EXPECT_EQ(screen->caption(), "Dokument");
    const cursors::CursorPtr headers = cursors::cursorOf("vzaglavlj");
    EXPECT_EQ(headers->recordCount(), 2);
    EXPECT_EQ(trimmed(headers->value(headers->field("brojdok")).text()), "D-2");
    EXPECT_EQ(totals(), "1|100");
}

TEST_P(DocumentScreenTest, WithoutTotalsTheFooterIsGoneAndLinesAreEnteredAsBefore) {
    const auto plain = reopenAs<dokument_bez_zbroja>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GRIDFOOTER1(), nullptr);
    // The footer has also left the page that held it, not only the accessor.
    EXPECT_EQ(plain->Pageframe_sta().page(1).member("GRIDFOOTER1"), nullptr);
    user.type("{Ctrl+N}A1{Tab}2{Tab}3{Tab}{Enter}B2{Tab}1{Tab}10{Tab}{Enter}{Esc}");
    // The lines grid resizes and scrolls with nothing under it any more.
    plain->stavke().Move(4, 4, 600, 180);
    user.settle();
    EXPECT_EQ(cursors::cursorOf("vstavke")->recordCount(), 2);
    shot("without_totals");
    plain->Release();
    user.settle();
}

TEST_P(DocumentScreenTest, TheLinesGridSortsByItsHeaderAndTheFooterFollowsItThroughEveryRebuild) {
    const auto built = reopenAs<dokument_s_popisom>();
    ASSERT_TRUE(built);
    user.type("{Ctrl+N}B2{Tab}2{Tab}3{Tab}{Enter}A1{Tab}1{Tab}10{Tab}{Enter}{Esc}");
    ASSERT_TRUE(built->member("gridenhancement_stavke"));
    ASSERT_TRUE(built->member("gridenhancement_footer"));
    gridfooter& footer = *built->GRIDFOOTER1();
    // The lines are 2 at 3 and 1 at 10: quantities 3, amounts 6 + 10 = 16.
    EXPECT_EQ(footer.shownText("column2") + '|' + footer.shownText("column4"), "3|16");

    // The columns were made anew by each fetch: widening one still widens the footer's below it.
    QTableView& view = built->stavke().viewOf(1);
    view.horizontalHeader()->resizeSection(0, 150);
    user.settle();
    // The columns of both grids count from 0 here: the first of the lines grid and the one below
    // it in the footer.
    EXPECT_EQ(built->stavke().columns()[0]->width(), 150);
    EXPECT_EQ(footer.columns()[0]->width(), 150);

    // A click on the header sorts the lines once (not there and back), the totals stay.
    const int x = view.horizontalHeader()->sectionViewportPosition(0) + 20;
    user.click(*view.horizontalHeader()->viewport(), QPoint(x, view.horizontalHeader()->height() / 2));
    const cursors::CursorPtr lines = cursors::cursorOf("vstavke");
    lines->goTop();
    // B2 was entered first, so A1 on top shows that the sort took place. A second sort by the same
    // click would have turned the order round again.
    EXPECT_EQ(trimmed(lines->value(lines->field("sifra")).text()), "A1");
    EXPECT_EQ(footer.shownText("column2") + '|' + footer.shownText("column4"), "3|16");
    shot("lines_sorted");
    built->Release();
    user.settle();
}

// Runs the whole set once per back end, under names that end in Local or Postgres.
INSTANTIATE_TEST_SUITE_P(BackEnds, DocumentScreenTest, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

} // namespace
} // namespace kelo
