// The master screen of the example goods screen, driven by real keys and mouse clicks, on the local engine
// and on PostgreSQL: new rows through the edit form, a duplicate, edit, cancel, delete, the permission
// check, and the grid's header sort, column filter and templates.

#include "kelo_class/acursoradapter/datacursor.h"
#include "kelo_class/agrid/sgrid.h"
#include "kelo_class/matform/grid_enhancement.h"
#include "kelo_class/matform/matform.h"
#include "platform/core/array.h"
#include "platform/core/files.h"
#include "platform/core/scoped.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/remote/connections.h"
#include "platform/script/script.h"
#include "platform/tables/container.h"
#include "platform/ui/grid/column.h"
#include "platform/ui/grid/grid.h"
#include "platform/ui/main_window.h"
#include "procs/kelofunc/data_access.h"
#include "procs/kelofunc/session_object.h"
#include "tests/support/postgres.h"
#include "tests/support/screen_driver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace kelo {
namespace {

using cursors::cursorOf;
using cursors::WorkAreas;

// The value that the parameterised tests run with: Local keeps the goods in table files made by
// makeLocalGoods, Postgres in a database filled from postgresGoods. Tests whose expected text
// differs between the two branch on onServer().
enum class BackEnd { Local, Postgres };

// Builds the same three goods and two archive rows as postgresGoods, in the same order, so that
// one expected text serves both back ends. Change the two together.
void makeLocalGoods() {
    using tables::FieldType;
    const tables::ContainerPtr database = tables::Container::create("merka");
    const tables::Fields goods{{.name = "robaID", .type = FieldType::Integer, .autoIncrement = true},
                               {.name = "sifrasklad", .width = 3},
                               {.name = "sifra", .width = 10},
                               {.name = "naziv", .width = 30},
                               {.name = "korisnik", .width = 40, .nullable = true},
                               {.name = "datum_upd", .type = FieldType::DateTime, .nullable = true},
                               {.name = "tip_upd", .width = 1, .nullable = true}};
    const tables::TablePtr rows = database->createTable("roba", goods);
    // The candidate tag makes a code unique, as the unique constraint does on the server. The
    // duplicate test and the refused import depend on it, and the export form is handed SIFRA as
    // the key.
    rows->createTag({.name = "sifra", .key = "sifra", .candidate = true});
    // The numbers are field positions counted from 0, so 1 is sifrasklad, 2 sifra and 3 naziv.
    // Position 0, robaID, is left out because it counts itself: the three rows get 1, 2 and 3, and
    // the first row that a test adds gets 4.
    rows->append({{1, "001"}, {2, "A1"}, {3, "Brašno"}});
    rows->append({{1, "002"}, {2, "B2"}, {3, "Šećer"}});
    rows->append({{1, "001"}, {2, "C3"}, {3, "Čaj"}});
    tables::Fields archive = goods;
    // An archive row carries the key of the goods row that it is an old state of, so robaID must
    // take the value given here instead of counting by itself.
    archive[0].autoIncrement = false;
    // Comes after the seven copied fields, positions 0 to 6, and so is position 7 in the rows
    // below. It holds the names of the changed fields, which the "Promjene" message lists.
    archive.push_back({.name = "fildchange", .width = 100, .nullable = true});
    const tables::TablePtr old = database->createTable("_roba", archive);
    old->append({{0, 1}, {1, "001"}, {2, "A1"}, {3, "Staro brašno"}, {7, "naziv"}});
    old->append({{0, 2}, {1, "002"}, {2, "B2"}, {3, "Stari šećer"}, {7, "naziv"}});
}

// Besides the tables that the local engine gets too, this makes stavka, whose single row refers to
// goods row 3. That foreign key is what makes the server refuse to delete C3. The names are
// unquoted, so the server folds them to lower case, and the default draws keys from the sequence:
// 1, 2 and 3 here, then 4.
constexpr auto postgresGoods =
    "create sequence sq_roba_robaID; "
    "create table roba (robaID integer primary key default nextval('sq_roba_robaID'), sifrasklad varchar(3), "
    "sifra varchar(10) unique, naziv varchar(30), korisnik varchar(40), datum_upd timestamp, "
    "tip_upd varchar(1)); "
    "insert into roba (sifrasklad, sifra, naziv) values ('001', 'A1', 'Brašno'), ('002', 'B2', 'Šećer'), "
    "('001', 'C3', 'Čaj'); "
    "create table stavka (stavkaID integer primary key, robaID integer references roba (robaID)); "
    "insert into stavka values (1, 3); "
    "create table _roba (robaID integer, sifrasklad varchar(3), sifra varchar(10), naziv varchar(30), "
    "korisnik varchar(40), datum_upd timestamp, tip_upd varchar(1), fildchange varchar(100)); "
    "insert into _roba values (1, '001', 'A1', 'Staro brašno', null, null, null, 'naziv'), "
    "(2, '002', 'B2', 'Stari šećer', null, null, null, 'naziv')";

/// The goods screen of the example, derived in C++ from the same few settings.
class roba_lista : public matform {
public:
    // The alias c_roba ties the parts together: ctable, the grid's record source, the columns of
    // the init string and the cursor opened by Load must all name it. The init string has two
    // entries, hence the two columns that the lookup filter test counts. The default puts a new
    // row in store 002, as in the expected "4|002|F6|Papar|MARKO|U".
    roba_lista() {
        setCaption("Artikli");
        ctable = "c_roba";
        ceditform = "ed_artikl";
        cdefaultvalue = "sifrasklad = '002'";
        auto& list = add<sgrid>("Grid1");
        list.Move(10, 10, 500, 300);
        list.cRecordSource = "c_roba";
        list.cInitGridString = "c_roba.sifra#Šifra#90;c_roba.naziv#Naziv#250";
    }
    bool Load() override {
        // The object behind the updatable cursor is kept as a property of the screen. The
        // arguments after the query are the key field, the table that changes go to and the alias.
        AddProperty("oroba", crecursorRW("select * from roba order by robaID", "robaID", "roba", "c_roba"));
        return true;
    }
};

/// The goods screen with its data cursor in the data environment.
class roba_okolina : public roba_lista {
public:
    // The base constructor runs first and sets the captions, names and grid; this one adds where
    // the rows come from. The member name ca_roba is what requeryca is given and what vratica
    // answers, while cupdatetable is what a lookup's table name is compared with.
    roba_okolina() {
        dataenvironmentca = true;
        dataEnvironment = construct<Object>();
        const auto cursor = construct<datacursor>();
        cursor->alias = "c_roba";
        cursor->cupdatetable = "roba";
        cursor->ckeyfield = "robaID";
        cursor->setSqlParserString("select * from roba order by robaID");
        dataEnvironment->addMember("ca_roba", cursor);
    }
    // Replaces the base Load entirely, so crecursorRW is not called and c_roba is opened once, by
    // the data cursor's own initca.
    bool Load() override {
        dataEnvironment->member("ca_roba")->call("initca");
        return true;
    }
};

// Prepares the session and a back end with the goods for one test; the test itself then opens a
// screen. GoogleTest constructs the fixture anew for each test, so keys, rows and settings begin
// from the same state. The handlers for windows are set before the key or click that opens them,
// since that call runs the window to its end.
class MasterScreen : public test::ScreenTest, public testing::WithParamInterface<BackEnd> {
protected:
    MasterScreen() {
        appset();
        Object& settings = *sessionObject();
        // This name is what the stamp writes into korisnik, as in "MARKO|U", and what the
        // permission test puts in its table of users.
        settings.set("ckorisnik", "MARKO");
        if (onServer()) {
            connectionString = test::freshPostgresDatabase();
            // The handle that add returns becomes cdatasource, which a test can read back to run a
            // statement on the same connection. On the local engine cdatasource is the name of the
            // database instead.
            const int handle =
                remote::Connections::current().add(std::make_shared<remote::Connection>(connectionString));
            remote::Connections::current().get(handle).execute(postgresGoods);
            settings.set("nconectiontype", 2);
            settings.set("cdatasource", handle);
            settings.set("cconnectionstring", connectionString);
        } else {
            makeLocalGoods();
            WorkAreas::current().openDatabase("merka");
            settings.set("nconectiontype", 1);
            settings.set("cdatasource", "merka");
        }
        // Has to come before open(), which creates the screen class artikli by name.
        execScript(QString::fromUtf8(readFile(test::sourcePath("examples/roba.prg"))));
    }

    bool onServer() const { return GetParam() == BackEnd::Postgres; }

    // Returns nothing because ASSERT_TRUE leaves the function with a plain return; the assertion
    // ends open() and not the test that called it. windowType must be set before Show, or a modal
    // screen would hold the test there. A test that opens the screen a second time gets a new
    // screen and a new grid pointer.
    void open() {
        const ObjectPtr made = createObject("artikli");
        ASSERT_TRUE(made);
        screen = std::dynamic_pointer_cast<matform>(made);
        screen->windowType = 0; // the test goes on while it shows
        screen->Show();
        user.settle();
        grid = screen->mainGrid();
        ASSERT_TRUE(grid);
    }

    /// The rows of roba as "key|store|code|name|user|type" lines, read past the screen: by psql on the
    /// server, by a query of its own on the local engine.
    QString tableRows() {
        const QString query =
            "select robaID, sifrasklad, sifra, naziv, korisnik, tip_upd from roba order by robaID";
        // psql separates the fields with "|" and prints nothing for null. The local branch builds
        // the same form by trimming the padded text and turning null into an empty string, so an
        // unstamped row reads "3|001|C3|Čaj||" on both.
        if (onServer())
            return test::psql(connectionString, query);
        crecursor(query, "_rows", false);
        const cursors::CursorPtr rows = cursorOf("_rows");
        QStringList lines;
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            QStringList values;
            for (int field = 0; field < rows->fieldCount(); ++field) {
                const Value value = rows->value(field);
                values << (value.isNumber() ? value.number().toString() : value.textOrEmpty().trimmed());
            }
            lines << values.join('|');
        }
        // The alias is fixed, and a test calls this method more than once, so the helper cursor
        // must not stay open between calls.
        WorkAreas::current().close("_rows");
        return lines.join('\n');
    }

    /// The codes of the screen's rows in their order.
    QString shownCodes() {
        const cursors::CursorPtr rows = cursorOf("c_roba");
        const int code = rows->field("sifra");
        QStringList codes;
        // Starts from record number 0, before the first row, and ends when visibleNext gives 0.
        // Going by record number follows the order and filter on the screen without goTop or skip,
        // so a test can ask for the current row right afterwards.
        for (tables::RecordNumber at = rows->visibleNext(0, true); at; at = rows->visibleNext(at, true))
            codes << rows->valueAt(at, code).text().trimmed();
        return codes.join(' ');
    }

    /// Types into the edit form when it shows, then presses its button.
    const test::Shown& whenEditing(const QString& keys, const QString& button = "Snimi") {
        // Only sets the handler; the returned record is filled in when the form shows, so it may
        // be read after the key that opens the form has been typed. The lambda captures keys and
        // button by value because it runs after this method has returned and its arguments may be
        // gone.
        return user.whenShown([this, keys, button](const test::Shown& shown) {
            const QString test = testing::UnitTest::GetInstance()->current_test_info()->name();
            // The name of a parameterised test ends in "/Local" or "/Postgres", and a slash would
            // be taken as a folder in the picture's file name.
            user.screenshot("master_edit_" + QString(test).replace(u'/', u'_'), shown.window);
            // Read before any key is typed, so shownName is what the form opened with. The lookup
            // may find nothing: the screen on the cursor tmp has no c_roba, and shownName then
            // stays as it was.
            if (const cursors::CursorPtr rows = WorkAreas::current().find("c_roba"))
                shownName = rows->value(rows->field("naziv")).text().trimmed();
            user.type(keys);
            user.click(button);
        });
    }

    /// Closes the next message with its only button.
    const test::Shown& acknowledge() {
        return user.whenShown([this](const test::Shown& shown) { user.click(shown.buttons.value(0)); });
    }

    QHeaderView& header() const { return *grid->viewOf(1).horizontalHeader(); }
    void clickHeader(int column, Qt::MouseButton button = Qt::LeftButton) {
        QHeaderView& view = header();
        // Columns are counted from 1 here, sections of the header from 0. The middle of the
        // section keeps the click off the borders that resize it: with sections 90 and 250 wide,
        // column 2 is clicked at 90 + 125 = 215. sectionViewportPosition already allows for
        // sideways scrolling.
        const int x = view.sectionViewportPosition(column - 1) + view.sectionSize(column - 1) / 2;
        user.click(*view.viewport(), QPoint(x, view.height() / 2), button);
    }

    // Shared ownership keeps the object alive after it is released, so a test can still ask
    // isReleased().
    std::shared_ptr<matform> screen;
    // Belongs to the screen and is set by open(), or by the test itself where it shows a screen
    // another way. It must be fetched again for a new screen.
    Grid* grid = nullptr;
    /// The name of the row that the edit form showed when it opened.
    QString shownName;
    // Empty on the local engine; tableRows uses it only on the server.
    QString connectionString;
};

// Runs each test of the fixture twice. The lambda's text ends the test's name, where GoogleTest
// accepts letters, digits and underscores and wants no two alike.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, MasterScreen, testing::Values(BackEnd::Local, BackEnd::Postgres),
                         [](const auto& info) {
                             return info.param == BackEnd::Local ? "Local" : "Postgres";
                         });

TEST_P(MasterScreen, CtrlNTypedAndSavedGivesAStampedRowWithItsNewKey) {
    open();
    user.screenshot("master_list");
    // Ctrl+A selects the default name, "Novi 001", so that the typed one replaces it instead of
    // joining it. The code field is typed into directly.
    const test::Shown& form = whenEditing("D4{Tab}{Ctrl+A}Kava{Tab}");
    user.type("{Ctrl+N}");
    EXPECT_EQ(form.title, "Unos - Izmjena");
    EXPECT_EQ(shownName, "Novi 001"); // the second default uses the store that the first has set
    EXPECT_EQ(tableRows(), "1|001|A1|Brašno||\n2|002|B2|Šećer||\n3|001|C3|Čaj||\n4|001|D4|Kava|MARKO|U");
    // The key comes from the back end, so finding 4 in the screen's own cursor shows that it was
    // brought back after the save, not merely written to the table.
    const cursors::CursorPtr rows = cursorOf("c_roba");
    EXPECT_EQ(rows->value(rows->field("robaID")), Value(4));
    EXPECT_TRUE(screen->member("Opcije_con1")->get("Visible").isTrue());
}

TEST_P(MasterScreen, ADuplicateCodeSaysSoAndLeavesNoRow) {
    open();
    const QString before = tableRows();
    // A1 is taken, and the name keeps its default. Two windows follow one key, the edit form and
    // then the message about the duplicate, so both handlers are in place before Ctrl+N is typed.
    whenEditing("A1{Tab}");
    const test::Shown& box = user.whenShown([this](const test::Shown& shown) {
        user.screenshot("master_duplicate", shown.window);
        user.click(" Ok ");
    });
    user.type("{Ctrl+N}");
    user.settle();
    EXPECT_EQ(box.text.trimmed(), "Podatak postoji promjena nije snimljena !");
    EXPECT_EQ(tableRows(), before);
    EXPECT_EQ(shownCodes(), "A1 B2 C3");
}

TEST_P(MasterScreen, EditCancelAndDeleteByKeys) {
    open();
    const QString before = tableRows();
    // The name is typed over and then given up, so the unchanged table shows that the cancel drops
    // what the form had already received.
    whenEditing("{Tab}{Ctrl+A}Riža", "Odustajem");
    user.type("{Ctrl+I}");
    EXPECT_EQ(tableRows(), before);

    whenEditing("{Tab}{Ctrl+A}Glatko brašno{Tab}");
    user.type("{Ctrl+I}");
    EXPECT_EQ(tableRows().section('\n', 0, 0), "1|001|A1|Glatko brašno|MARKO|U");

    // The button captions are matched with their spaces, here and for " Da ". The refused question
    // must leave all three rows.
    user.answer(" Ne ");
    user.type("{Ctrl+B}");
    EXPECT_EQ(shownCodes(), "A1 B2 C3");
    // Goes to the last row and back, which puts A1 under the cursor again before the delete that
    // is confirmed. Only B2 and C3 are left after it, unstamped as they were.
    user.type("{Ctrl+End}");
    EXPECT_EQ(cursorOf("c_roba")->value(cursorOf("c_roba")->field("sifra")).text().trimmed(), "C3");
    user.type("{Ctrl+Home}");
    const test::Shown& question = user.answer(" Da ");
    user.type("{Ctrl+B}");
    EXPECT_EQ(question.text.trimmed(), "Sigurni ste da želite obrisati zapis ?");
    EXPECT_EQ(shownCodes(), "B2 C3");
    EXPECT_EQ(tableRows(), "2|002|B2|Šećer||\n3|001|C3|Čaj||");
}

TEST_P(MasterScreen, TheScreenSeesItsKeysFirstAndTheControlStillReceivesThem) {
    open();
    QStringList seen;
    Control* focused = screen->activeControl();
    ASSERT_TRUE(focused);
    // Notes the key code and the modifier of each key that reaches the control, then passes it on,
    // because without callInherited the control's own handling would be cut off. Three keys are
    // typed into the screen, Ctrl+End, Ctrl+Home and Ctrl+I, so three entries mean that none was
    // lost or delivered twice.
    focused->overrideMethod("KeyPress", [&](Object&, Arguments& arguments) {
        seen << QString::number(arguments.at(0).toInt()) + '/' + QString::number(arguments.at(1).toInt());
        return Object::callInherited(arguments);
    });
    const auto code = [] {
        return cursorOf("c_roba")->value(cursorOf("c_roba")->field("sifra")).text().trimmed();
    };
    user.type("{Ctrl+End}");
    EXPECT_EQ(code(), "C3");
    user.type("{Ctrl+Home}");
    EXPECT_EQ(code(), "A1");
    // Once, after the edit form has closed: the key opened it once.
    whenEditing({}, "Odustajem");
    user.type("{Ctrl+I}");
    EXPECT_EQ(seen.size(), 3) << seen.join(u' ').toStdString();
    EXPECT_FALSE(screen->isReleased());
}

TEST_P(MasterScreen, TheToolbarMovesPastTheLastRowOnceAndStaysOnTheFirst) {
    mainWindow().Show(); // where the toolbar docks
    open();
    const auto press = [this](const char* button) {
        user.click(dynamic_cast<Control&>(*screen->datatoolbar.object()->member(button)));
    };
    const cursors::CursorPtr rows = cursorOf("c_roba");
    // Past the last row there is no value to read, so that position gets a name of its own.
    const auto code = [&] {
        return rows->isPastLast() ? QString("EOF") : rows->value(rows->field("sifra")).text().trimmed();
    };
    press("zadni");
    EXPECT_EQ(code(), "C3");
    press("naprijed");
    EXPECT_EQ(code(), "EOF");
    press("naprijed");
    EXPECT_EQ(code(), "EOF");
    // One step back from the first row must leave the position where it is. The "naprijed" after
    // it proves this: a single step reaches B2, which it would not do from a place before A1.
    press("prvi");
    press("nazad");
    EXPECT_EQ(code(), "A1");
    press("naprijed");
    EXPECT_EQ(code(), "B2");
}

TEST_P(MasterScreen, AUserWhoMayNotChangeTheTableIsRefusedEverywhereButTheList) {
    // The memo lists the tables that the user may not change. ROBA stands there in capitals,
    // between spaces and after a line break, while the screen's table is roba, so the test also
    // covers how an entry is cut out and compared. The other entries must not matter.
    execScript(R"(CREATE CURSOR korisnik (korisnik C(10), tableprop M)
APPEND BLANK
REPLACE korisnik WITH "MARKO", tableprop WITH "artikl;" + CHR(13) + CHR(10) + " ROBA ;x")");
    open();
    const QString before = tableRows();
    for (const char* key : {"{Ctrl+N}", "{Ctrl+I}", "{Ctrl+B}"}) {
        const test::Shown& refusal = user.whenShown([this](const test::Shown& shown) {
            user.screenshot("master_refused");
            user.click(shown.buttons.value(0));
        });
        user.type(key);
        EXPECT_EQ(refusal.text.trimmed(), "Korisnik nema dozvole mjenjati podatke u tabeli  roba") << key;
    }
    EXPECT_EQ(tableRows(), before);
    // Set for the message that the direct call of inportdata shows; the refusal is also reported
    // by its result, 0.
    acknowledge();
    EXPECT_EQ(screen->call("inportdata"), Value(0));

    // In the TEMPRA application (and in KVL) the list refuses nobody.
    execScript("PUBLIC aaplikacija\nDIMENSION aaplikacija(5)\naaplikacija(5) = 'tempra'");
    // Cancelled, so this shows that the form opens and writes nothing.
    const test::Shown& form = whenEditing({}, "Odustajem");
    user.type("{Ctrl+I}");
    EXPECT_EQ(form.title, "Unos - Izmjena");
}

TEST_P(MasterScreen, HeaderSortColumnFilterAndATemplateSavedAndLoaded) {
    // Brašno, Šećer, Čaj: the local engine sorts in the order of the code page, the server by its collation.
    const QString ascending = onServer() ? "A1 C3 B2" : "A1 B2 C3";
    const QString descending = onServer() ? "B2 C3 A1" : "C3 B2 A1";
    // The filter takes the store of the top row, and the list is in descending order by then. On
    // the server B2 is on top, the only row of store 002. On the local engine C3 is on top, from
    // store 001, which A1 shares, and the two keep the descending order.
    const QString sameStoreAsTop = onServer() ? "B2" : "C3 A1";
    open();
    clickHeader(2); // Naziv
    EXPECT_EQ(shownCodes(), ascending);
    clickHeader(2);
    EXPECT_EQ(shownCodes(), descending);
    user.screenshot("master_sorted");

    // Sorting does not by itself decide which row is current, so the top one is made current
    // before the filter takes its value.
    cursorOf("c_roba")->goTop();
    grid->Refresh();
    user.answer("Filtriraj po vrijednosti");
    clickHeader(3, Qt::RightButton); // Skladište, of the top row
    EXPECT_EQ(shownCodes(), sameStoreAsTop);
    user.screenshot("master_filtered");

    // The menu choice opens a second window, which asks for the template's name. The template is
    // saved while both the sort and the filter are on.
    user.answer("Spremi predložak");
    user.whenShown([this](const test::Shown&) { user.type("samo jedno{Enter}"); });
    clickHeader(1, Qt::RightButton);
    // Removing the filter brings all rows back but leaves the sort, so the order is still the
    // descending one.
    user.answer("Ukloni filtere");
    clickHeader(1, Qt::RightButton);
    EXPECT_EQ(shownCodes(), descending);

    QSettings file(gridenhancement::preferencesFile(), QSettings::IniFormat);
    file.beginGroup("artikli/grid1/templates");
    EXPECT_EQ(file.childGroups(), QStringList{"samo jedno"}) << file.fileName().toStdString();
    file.endGroup();

    clickHeader(2); // ascending again: the template must turn it back
    EXPECT_EQ(shownCodes(), ascending);
    user.answer("Učitaj predložak samo jedno");
    clickHeader(1, Qt::RightButton);
    EXPECT_EQ(shownCodes(), sameStoreAsTop);
    // With the filter gone again the order alone is visible. It was ascending just before the
    // template was loaded, so descending can only have come from the template.
    user.answer("Ukloni filtere");
    clickHeader(1, Qt::RightButton);
    EXPECT_EQ(shownCodes(), descending); // the template's sort
}

TEST_P(MasterScreen, TheArchiveViewShowsTheOldRowsWritesNothingAndComesBackToTheRow) {
    open();
    cursorOf("c_roba")->go(2); // B2
    datacursor& data = *screen->dataCursor();
    // A condition that holds for every row: it changes nothing in the list but can be recognised
    // when the test checks that leaving the archive restores it.
    data.setWhere("1 = 1");
    grid->Refresh(); // the archive of B2, chosen from the options button by the mouse
    // The options button shows from the first edit on.
    EXPECT_FALSE(screen->member("Opcije_con1")->get("Visible").isTrue());
    whenEditing({}, "Odustajem");
    user.type("{Ctrl+I}");
    const auto options = [this] {
        // The menu opens inside this click, so the answer has to be set before options() is
        // called, as choose and message do.
        user.click(dynamic_cast<Control&>(*screen->member("Opcije_con1")->member("Opcije")));
    };
    const auto choose = [&](const QString& choice) {
        user.answer(choice);
        options();
    };
    // The choice, then the message that it shows.
    const auto message = [&](const QString& choice) -> const test::Shown& {
        user.answer(choice);
        const test::Shown& shown = acknowledge();
        options();
        return shown;
    };
    choose("Arhiva artikla");
    user.screenshot("master_archive");
    EXPECT_EQ(screen->caption(), "*ARHIVA*");
    EXPECT_TRUE(screen->arhivamod);
    // The archive holds old rows of both A1 and B2, so a single B2 shows that it is limited to the
    // row that was current. With cupdatetable empty, the data cursor has no table to send a change
    // to.
    EXPECT_EQ(shownCodes(), "B2");
    EXPECT_EQ(data.cupdatetable, "");
    const auto newButton = [this] {
        return dynamic_cast<Control&>(*screen->datatoolbar.object()->member("novi")).isEnabled();
    };
    // Called directly, as when the window gets the focus again, because activation sets the
    // toolbar's buttons too and must not turn the new button back on in the archive.
    screen->call("Activate");
    EXPECT_FALSE(newButton());
    EXPECT_EQ(cursorOf("c_roba")->value(cursorOf("c_roba")->field("naziv")).text().trimmed(), "Stari šećer");
    const QString before = tableRows();
    for (const char* key : {"{Ctrl+N}", "{Ctrl+I}", "{Ctrl+B}"})
        user.type(key); // nothing opens: a form or a question would fail the step
    EXPECT_EQ(tableRows(), before);
    const test::Shown& changed = message("Promjene");
    EXPECT_EQ(changed.text.trimmed(), "Promjenjeni podaci su :\nnaziv");

    // The same choice leads into the archive and out of it. On the way out the caption, the table
    // to update, the condition and the current row must all be as they were before.
    choose("Arhiva artikla");
    EXPECT_EQ(screen->caption(), "Artikli");
    EXPECT_FALSE(screen->arhivamod);
    EXPECT_EQ(data.cupdatetable, "roba");
    EXPECT_TRUE(newButton());
    EXPECT_EQ(data.where(), "1 = 1");
    EXPECT_EQ(data.sqlParserString(), data.sqlParserString().toUpper());
    EXPECT_EQ(shownCodes(), "A1 B2 C3");
    EXPECT_EQ(cursorOf("c_roba")->value(cursorOf("c_roba")->field("sifra")).text().trimmed(), "B2");
    user.screenshot("master_back_from_archive");
    const test::Shown& outside = message("Promjene");
    EXPECT_EQ(outside.text.trimmed(), "Opcija je dostupna samo kroz arhivu !");
}

TEST_P(MasterScreen, AsALookupEnterHandsTheWholeRowBackAndEscNothing) {
    for (const bool chosen : {true, false}) {
        const ObjectPtr caller = createObject("Custom");
        const ArrayPtr returned = std::make_shared<Array>();
        // A single false is what the array holds until a row is chosen; after Esc it must be
        // unchanged.
        returned->resize(1);
        returned->at(1) = false;
        caller->AddProperty("returnarray", returned);
        // The arguments are the caller, the table, an empty one, the filter and a reference value
        // that the screen keeps in lookuprefparam. The filter leaves A1 and C3, so one Down goes
        // from the first to C3, past the hidden B2.
        const ObjectPtr made = createObject("artikli", {caller, "roba", "", "sifrasklad = '001'", "ref"});
        screen = std::dynamic_pointer_cast<matform>(made);
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->get("prekid").isTrue());
        EXPECT_EQ(screen->lookuprefparam, Value("ref"));
        screen->windowType = 0;
        screen->Show();
        user.settle();
        EXPECT_EQ(shownCodes(), "A1 C3"); // the lookup filter
        user.screenshot("master_lookup");
        user.click(*screen->mainGrid()->widget());
        user.type(chosen ? "{Down}{Enter}" : "{Down}{Esc}");
        EXPECT_TRUE(screen->isReleased());
        const Value array = caller->get("returnarray");
        if (chosen) {
            // A pair for each of the seven fields of roba, name and value, makes 14 elements. Row
            // 3 is the third field, sifra: column 1 holds its name in capitals and column 2 its
            // value.
            ASSERT_EQ(array.array()->size(), 14);
            EXPECT_EQ(array.array()->at(3, 1), Value("SIFRA"));
            EXPECT_EQ(array.array()->at(3, 2).text().trimmed(), "C3");
        } else {
            EXPECT_EQ(array.array()->size(), 1);
            EXPECT_EQ(array.array()->at(1), Value(false));
        }
    }
}

TEST_P(MasterScreen, TheHeaderMenuExportsTheShownRowsToAWorkbook) {
    open();
    // The value to filter by is taken from the current row, so B2 is made current first. The
    // workbook must then hold the heading row and B2, not the two rows that the filter hides.
    cursorOf("c_roba")->go(2); // B2, the only row of store 002
    grid->Refresh();
    user.answer("Filtriraj po vrijednosti");
    clickHeader(3, Qt::RightButton);
    user.answer("Izvoz u Excel");
    const test::Shown& saving =
        user.whenShown([this](const test::Shown&) { user.type("{Ctrl+A}artikli.xls{Enter}"); });
    clickHeader(3, Qt::RightButton);
    EXPECT_EQ(saving.title, "Izvoz u :");
    // The slice [1:4] takes the second to fourth columns and so leaves out the key. The values are
    // stripped because the local engine pads text to the field's width.
    EXPECT_EQ(test::runPython(R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for row in range(sheet.nrows):
    print([value.strip() for value in sheet.row_values(row)[1:4]])
)",
                              QStringList{sandbox.path("drives/c/Kelo_tmp/Izvoz_podataka/artikli.xls")}),
              "['sifrasklad', 'sifra', 'naziv']\n['002', 'B2', 'Šećer']\n");
}

TEST_P(MasterScreen, ChosenColumnsAndWidthsAreTheUsersNextTime) {
    open();
    // Two menus follow one click, the second with the names of the columns, so two answers are
    // set. Choosing a column that is shown hides it.
    user.answer("Odabir stupaca");
    user.answer("Skladište");
    clickHeader(1, Qt::RightButton);
    // Skladište is the third column; this list counts from 0, whereas clickHeader counts from 1.
    EXPECT_FALSE(grid->columns()[2]->isVisible());
    grid->columns()[1]->setWidth(300);
    // The first screen is gone before the second opens, so the hidden column and the width of 300
    // can only come from the stored preferences.
    screen->Release();
    user.settle();

    open();
    user.screenshot("master_chosen_columns");
    EXPECT_FALSE(grid->columns()[2]->isVisible());
    EXPECT_EQ(grid->columns()[1]->width(), 300);
    EXPECT_TRUE(grid->columns()[0]->isVisible());
}

TEST_P(MasterScreen, CtrlTOpensTheFindDialogOnTheMainGridsCurrentCell) {
    open();
    user.click(*grid->widget());
    QString field;
    Value value;
    const test::Shown& find = user.whenShown([&](const test::Shown& shown) {
        user.screenshot("master_find");
        // Read while the dialog is open, since Esc closes it and its controls with it.
        field = shown.form->member("findfildname")->get("Value").textOrEmpty();
        value = shown.form->member("findvalue")->get("Value");
        user.type("{Esc}");
    });
    user.type("{Ctrl+T}");
    EXPECT_EQ(find.title, "Traži");
    EXPECT_EQ(field.trimmed(), "C_ROBA.SIFRA");
    EXPECT_EQ(value.textOrEmpty().trimmed(), "A1");
}

TEST_P(MasterScreen, CtrlZHandsTheWholeTableToTheExportFormAndTheCopyButtonTheShownRows) {
    // A stand-by form class that records what it is given: its arguments, the selected alias and
    // that cursor's row count, all in one public variable that outlives the form.
    execScript(R"(
DEFINE CLASS exportdata AS zebform
    WindowType = 1
    PROCEDURE Init
        LPARAMETERS tcTable, tcKey, tcNewFields, tcFieldList
        PUBLIC gcIzvoz
        gcIzvoz = tcTable + "|" + tcKey + "|" + ALIAS() + "|" + TRANSFORM(RECCOUNT()) + "|" + tcNewFields
    ENDPROC
ENDDEFINE)");
    mainWindow().Show();
    open();
    screen->expinpnewfilds = "novo";
    // Separates the two exports. The export form must still get all 3 rows, in a cursor of its own
    // named CROBA, while the copy button must give the heading and the one row of store 002.
    cursorOf("c_roba")->setFilter("sifrasklad = '002'");
    grid->Refresh();
    user.whenShown([](const test::Shown& shown) { shown.form->Release(); });
    user.type("{Ctrl+Z}");
    // The server's unique key comes as an expression over its columns.
    EXPECT_EQ(evaluate("gcIzvoz"),
              Value(onServer() ? "ROBA|TRANSFORM(SIFRA)|CROBA|3|novo" : "ROBA|SIFRA|CROBA|3|novo"));
    // The export selects its own cursor, so the screen's has to be selected again afterwards.
    EXPECT_EQ(WorkAreas::current().get()->alias().upper(), "C_ROBA");

    user.click(dynamic_cast<Control&>(*screen->datatoolbar.object()->member("copy")));
    // The text ends with a line break, which would otherwise count as a third, empty line.
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[1].contains("Šećer")) << lines[1].toStdString();
}

/// Writes the goods rows, with the table's name and the key, to a data-exchange file; returns its path.
QString goodsExchangeFile(const QString& key, const QStringList& rows) {
    QString script =
        "SELECT 0\nCREATE CURSOR izvoz (sifrasklad C(3), sifra C(10), naziv C(30), idtable C(10), "
        "idkey C(40))\n";
    for (const QString& row : rows)
        script += QString("INSERT INTO izvoz VALUES (%1, 'ROBA', '%2')\n").arg(row, key);
    execScript(script + "COPY TO uvoz_robe.dbf\nUSE IN izvoz");
    return QDir::current().filePath("uvoz_robe.dbf");
}

TEST_P(MasterScreen, CtrlUHandsTheDataCursorToTheImportFormAndTheGridShowsTheNewRows) {
    execScript(QString::fromUtf8(readFile(test::sourcePath("examples/inportdata.prg"))));
    const QString file = goodsExchangeFile("SIFRA", {"'001', 'A1', 'Brašno bijelo'", "'003', 'E5', 'Sol'"});
    open();
    const QString before = tableRows();
    const test::Shown& importScreen = user.whenShown([&](const test::Shown&) {
        // The file dialog opens from within the import screen, so its handler is set inside the
        // outer one, just before the click on "...". The answer to the closing message is likewise
        // set before "Uvoz >".
        user.whenShown([&](const test::Shown&) { user.type(file + "{Enter}"); });
        user.click("...");
        user.click("Zamijeni postojeće retke");
        user.screenshot(QString(onServer() ? "pg_" : "local_") + "master_import");
        user.answer(" Ok  ");
        user.click("Uvoz >");
    });
    user.type("{Ctrl+U}");
    EXPECT_EQ(importScreen.title, "Uvoz podataka");
    // The existing code keeps its row and key and takes the file's name; the new one gets its key from the
    // back end.
    EXPECT_EQ(WorkAreas::current().get()->alias().upper(), "C_ROBA");
    EXPECT_EQ(shownCodes(), "A1 B2 C3 E5");
    EXPECT_EQ(grid->columns().size(), 3u); // rebuilt from its init string
    // The bar after the name keeps the replacement to the whole field. Imported rows are not
    // stamped: the last two fields stay empty, unlike those of a row saved through the edit form.
    EXPECT_EQ(tableRows(), QString(before).replace("A1|Brašno|", "A1|Brašno bijelo|") + "\n4|003|E5|Sol||");
}

// The three rows stand for the three outcomes: Sol is added with key 4, "Brašno drugo" is refused
// because A1 is taken, and Papar is never reached. What was saved before the refusal stays, and
// the refused row leaves no change waiting in the cursor.
TEST_P(MasterScreen, AnImportedRowTheBackEndRefusesStopsTheImportThereAndIsReverted) {
    execScript(QString::fromUtf8(readFile(test::sourcePath("examples/inportdata.prg"))));
    // Keyed by name, the second row is new, and its code is taken.
    const QString file = goodsExchangeFile(
        "NAZIV", {"'003', 'E5', 'Sol'", "'003', 'A1', 'Brašno drugo'", "'003', 'F6', 'Papar'"});
    open();
    const QString before = tableRows();
    const test::Shown& failure = user.whenShown([&](const test::Shown&) {
        user.whenShown([&](const test::Shown&) { user.type(file + "{Enter}"); });
        user.click("...");
        // The box is filled in during the click on "Uvoz >", so its text is checked after that
        // click.
        const test::Shown& box = user.answer("Uredu");
        user.click("Uvoz >");
        EXPECT_THAT(box.text.toStdString(), testing::StartsWith("Uvoz je prekinut u retku 2: "));
        EXPECT_THAT(box.text.toStdString(), testing::EndsWith("snimljenih redaka prije njega: 1."));
        user.click("Izlaz"); // the screen stays open after a failure
    });
    user.type("{Ctrl+U}");
    EXPECT_EQ(failure.title, "Uvoz podataka");
    EXPECT_FALSE(cursorOf("c_roba")->hasChanges());
    EXPECT_EQ(shownCodes(), "A1 B2 C3 E5");
    EXPECT_EQ(tableRows(), before + "\n4|003|E5|Sol||");
}

TEST_P(MasterScreen, UnderTheLegacySignInADeletedRowIsStampedFirst) {
    // A screen on a table of its own, whose deleted rows stay in the file to be read.
    execScript(R"(
        SELECT 0
        CREATE TABLE brisani (sifra C(10), korisnik C(40), tip_upd C(1), datum_upd T)
        INSERT INTO brisani (sifra) VALUES ("A1")
        INSERT INTO brisani (sifra) VALUES ("B2")
        CURSORSETPROP("Buffering", 5)
        DEFINE CLASS brisani_lista AS matform
            ctable = "brisani"
            ADD OBJECT Grid1 AS sgrid WITH Width = 400, Height = 200, cRecordSource = "brisani"
        ENDDEFINE)");
    // The stamp before a delete depends on this public variable, which is set before the screen is
    // created and changed to "F" for the second delete.
    variables().declarePublic("loginx") = " T2";
    screen = std::dynamic_pointer_cast<matform>(createObject("brisani_lista"));
    ASSERT_TRUE(screen);
    screen->windowType = 0;
    screen->Show();
    user.settle();
    user.answer(" Da ");
    user.type("{Ctrl+Home}{Ctrl+B}");
    // Without the legacy scheme nothing is stamped.
    variables().assign(Name("loginx"), "F");
    user.answer(" Da ");
    // A1 is deleted and hidden by now, so Ctrl+Home lands on B2.
    user.type("{Ctrl+Home}{Ctrl+B}");

    // A deleted row is marked and stays in the file, but is skipped while hideDeleted is on. The
    // setting returns to its former value at the end of the scope.
    const Scoped deletedShown(settings().hideDeleted, false);
    // Opens the table a second time under its own alias, so the test sees what was written and not
    // what the screen's buffer holds. A1 must carry the user, the type B and today's date; B2 is
    // deleted without a stamp.
    cursors::Cursor rows(tables::Table::open("brisani"), "pregled");
    QStringList seen;
    for (rows.goTop(); !rows.isPastLast(); rows.skip()) {
        const Value when = rows.value(rows.field("datum_upd"));
        seen << QString("%1|%2|%3|%4|%5")
                    .arg(rows.isDeleted() ? "obrisan" : "živ",
                         rows.value(rows.field("sifra")).text().trimmed(),
                         rows.value(rows.field("korisnik")).text().trimmed(),
                         rows.value(rows.field("tip_upd")).text().trimmed(),
                         when.isDateTime() && when.dateTime().date() == QDate::currentDate() ? "danas" : "");
    }
    EXPECT_EQ(seen, QStringList({"obrisan|A1|MARKO|B|danas", "obrisan|B2|||"}));
}

TEST_P(MasterScreen, RequerycaFillsACursorOfTheDataEnvironmentOrOfTheObjectNamed) {
    screen = create<roba_okolina>(Arguments{false, false, false, false, false});
    ASSERT_TRUE(screen);
    // A second data cursor, kept outside the data environment and reachable only as a property of
    // the screen. It is filled with A1 and C3 before the new row exists.
    const auto holder = construct<Object>();
    const auto first = construct<datacursor>();
    first->alias = "c_prvi";
    first->setSqlParserString("select sifra from roba where sifrasklad = '001' order by sifra");
    holder->addMember("ca_prvi", first);
    first->call("initca");
    screen->AddProperty("oizvori", holder);
    // Inserted past the screen, so neither cursor knows of it until requeried: c_roba then goes
    // from 3 rows to 4, c_prvi from 2 to 3.
    const QString added = "insert into roba (sifrasklad, sifra, naziv) values ('001', 'D4', 'Kava')";
    if (onServer())
        remote::Connections::current().get(sessionObject()->get("cdatasource").toInt()).execute(added);
    else
        execScript(added);

    EXPECT_EQ(screen->requeryca("ca_roba", true), Value(true));
    EXPECT_EQ(cursorOf("c_roba")->recordCount(), 4);
    EXPECT_EQ(screen->requeryca("ca_prvi", true, "THIS.oizvori"), Value(true));
    EXPECT_EQ(cursorOf("c_prvi")->recordCount(), 3);
    // Without the third argument the name is looked for in the data environment, which has ca_roba
    // but no ca_prvi.
    EXPECT_EQ(test::errorOf([&] { screen->requeryca("ca_prvi", true); }).number, errors::unknownMember);
}

TEST_P(MasterScreen, AScreenDerivedInCppFromTheSameSettingsAddsARow) {
    screen = create<roba_lista>(Arguments{false, false, false, false, false});
    ASSERT_TRUE(screen);
    screen->windowType = 0;
    screen->Show();
    user.settle();
    EXPECT_TRUE(screen->get("gridenhancement").isObject());
    whenEditing("F6{Tab}{Ctrl+A}Papar{Tab}");
    user.type("{Ctrl+N}");
    // Takes the text from the fourth line to the end, so an unexpected fifth row would fail the
    // comparison too.
    EXPECT_EQ(tableRows().section('\n', 3), "4|002|F6|Papar|MARKO|U");
}

TEST_P(MasterScreen, AMainGridThatIsNotThereLeavesTheScreenWithoutTheEnhancement) {
    // The path names a control that the form does not have. The screen must still be created and
    // keep the path as written, while an ordinary screen gets thisform.grid1 and the enhancement.
    execScript("DEFINE CLASS bez_popisa AS artikli\n cactivegridcontrol = 'thisform.nema'\nENDDEFINE");
    const ObjectPtr made = createObject("bez_popisa");
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->member("gridenhancement"));
    EXPECT_EQ(made->get("cactivegridcontrol"), Value("thisform.nema"));
    const ObjectPtr usual = createObject("artikli");
    EXPECT_TRUE(usual->member("gridenhancement"));
    EXPECT_EQ(usual->get("cactivegridcontrol"), Value("thisform.grid1"));
}

TEST_P(MasterScreen, ALookupFilterGoesIntoTheDataEnvironmentsCursorOfTheTable) {
    // The first name differs from the cursor's cupdatetable, "roba", in case and by a trailing
    // space and must still match. The second matches none, so vratica gives an empty text and the
    // filter is not applied.
    for (const char* table : {"ROBA ", "nema"}) {
        screen = create<roba_okolina>(Arguments{false, table, "", "sifrasklad = '001'", false});
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->vratica(table), QString(table) == "nema" ? "" : "ca_roba");
        screen->windowType = 0;
        screen->Show();
        user.settle();
        grid = screen->mainGrid();
        // A table that no cursor of the environment changes leaves the rows as they were.
        EXPECT_EQ(shownCodes(), QString(table) == "nema" ? "A1 B2 C3" : "A1 C3") << table;
        EXPECT_EQ(grid->columns().size(), 2u);
        // Both rounds use the alias c_roba, so the first screen is released before the next is
        // created.
        screen->Release();
        user.settle();
    }
}

TEST_P(MasterScreen, ANewRowCancelledOnAnUnbufferedCursorLeavesNoRow) {
    execScript(R"(
CREATE CURSOR tmp (sifra C(10), naziv C(30))
DEFINE CLASS tmp_lista AS matform
    ctable = "tmp"
    ceditform = "ed_tmp"
    ADD OBJECT Grid1 AS sgrid WITH Width = 400, Height = 200, cRecordSource = "tmp"
ENDDEFINE
DEFINE CLASS ed_tmp AS addform
    ADD OBJECT sifra AS zebtextbox WITH ControlSource = "tmp.sifra"
ENDDEFINE)");
    screen = std::dynamic_pointer_cast<matform>(createObject("tmp_lista"));
    ASSERT_TRUE(screen);
    screen->windowType = 0;
    screen->Show();
    user.settle();
    // The cursor has no buffering from which an appended row could simply be reverted, so the
    // cancel has to take the row out again itself.
    whenEditing("X9", "Odustajem");
    user.type("{Ctrl+N}");
    EXPECT_EQ(cursorOf("tmp")->recordCount(), 0);
}

/// Whether the buttons of the screen's data toolbar can be pressed.
bool toolbarEnabled(matform& screen) {
    // A cast of a null pointer gives null, so a missing button counts as disabled. The screen must
    // have a toolbar of its own, though, since its object is used without a check.
    auto* button = dynamic_cast<Control*>(screen.datatoolbar.object()->member("novi"));
    return button && button->isEnabled();
}

TEST_P(MasterScreen, TheToolbarIsOffWhileTheEditFormRunsAndItsNewButtonAddsARow) {
    mainWindow().Show(); // where the toolbar docks
    open();
    ASSERT_TRUE(screen->datatoolbar.isObject());
    EXPECT_EQ(screen->datatoolbar.object()->className().toLower(), "tbar");
    EXPECT_TRUE(toolbarEnabled(*screen));
    user.screenshot("master_toolbar", mainWindow().widget());
    // Starts as false and is set while the form is open, so the test also fails if the form never
    // shows.
    bool offWhileEditing = false;
    user.whenShown([&](const test::Shown&) {
        offWhileEditing = !toolbarEnabled(*screen);
        user.type("E5{Tab}{Ctrl+A}Sol{Tab}");
        user.click("Snimi");
    });
    user.click(dynamic_cast<Control&>(*screen->datatoolbar.object()->member("novi")));
    EXPECT_TRUE(offWhileEditing);
    EXPECT_TRUE(toolbarEnabled(*screen));
    EXPECT_EQ(tableRows().section('\n', 3), "4|001|E5|Sol|MARKO|U");
    // Held here because the screen lets go of its toolbar on release, and the test asks about the
    // toolbar after that.
    const ObjectPtr toolbar = screen->datatoolbar.object();
    screen->Release();
    EXPECT_TRUE(toolbar->isReleased()); // no toolbar stays behind its screen
}

TEST_P(MasterScreen, WithTheMainMenuTheToolbarIsMirroredInTheCommandBarsAndAGlobalToolbarIsShared) {
    // Both variables must exist before the screen is created: oglmenu makes it mirror its toolbar
    // in the command bars and hide it, and otoolbar receives the toolbar for later screens to
    // share.
    execScript("PUBLIC oglmenu, otoolbar\noglmenu = CREATEOBJECT('Custom')");
    open();
    Object* mirror = screen->member("commandbar");
    ASSERT_TRUE(mirror);
    EXPECT_EQ(mirror->get("MasterToolbar"), screen->datatoolbar);
    EXPECT_FALSE(dynamic_cast<Control&>(*screen->datatoolbar.object()).isVisible());
    EXPECT_EQ(evaluate("otoolbar"), screen->datatoolbar);
    screen->call("Deactivate"); // another window has the focus: the mirror's items are skipped
    EXPECT_TRUE(mirror->get("Skip").isTrue());
    screen->call("Activate");
    EXPECT_FALSE(mirror->get("Skip").isTrue());
    const ObjectPtr second = createObject("artikli");
    EXPECT_FALSE(second->get("datatoolbar").isObject()); // the application's toolbar serves it
    const ObjectPtr toolbar = screen->datatoolbar.object();
    // The reverse of the test before: a shared toolbar must outlive the screen that made it.
    screen->Release();
    EXPECT_FALSE(toolbar->isReleased());
}

// A suite of its own for what only the server can do. GoogleTest ties tests to the suite's name,
// so those of MasterScreen are not run again through this class.
class MasterScreenOnServer : public MasterScreen {};
INSTANTIATE_TEST_SUITE_P(OnServer, MasterScreenOnServer, testing::Values(BackEnd::Postgres));

TEST_P(MasterScreenOnServer, ADeleteTheServerRefusesSaysSoAndKeepsTheRow) {
    open();
    user.type("{Ctrl+End}"); // C3, which a line of stavka names
    // The question comes first and the message about the failure second, so the handlers are set
    // in that order.
    user.answer(" Da ");
    const test::Shown& failed = user.whenShown([this](const test::Shown& shown) {
        user.screenshot("master_delete_failed");
        user.click(shown.buttons.value(0));
    });
    user.type("{Ctrl+B}");
    EXPECT_EQ(failed.text.trimmed(), "Brisanje nije uspjelo !");
    EXPECT_EQ(shownCodes(), "A1 B2 C3");
    // The row is already marked as deleted in the cursor when the server refuses, so the mark must
    // be taken back or a later save would send it again. Three rows make two line breaks below.
    EXPECT_FALSE(cursorOf("c_roba")->hasChanges());
    EXPECT_EQ(tableRows().count('\n'), 2);
}

TEST(MasterScreenText, TheArchiveRenamesTheTableOnlyAsAWholeWordOutsideLiterals) {
    // Each case gives the statement, the old name, the new name and the result. The name is
    // matched regardless of case but not inside robpromID or robprom2, nor in a literal; after
    // "merka!" it is still a whole word. The result is in capitals throughout, literals included,
    // so 'robprom' becomes 'ROBPROM' without the underscore.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"select robprom.*, robpromID from robprom where opis = 'robprom'", "robprom", "_robprom",
         "SELECT _ROBPROM.*, ROBPROMID FROM _ROBPROM WHERE OPIS = 'ROBPROM'"},
        {"SELECT * FROM merka!_ROBPROM", "_robprom", "robprom", "SELECT * FROM MERKA!ROBPROM"},
        {"select * from robprom2 join robprom on 1=1", "robprom", "_robprom",
         "SELECT * FROM ROBPROM2 JOIN _ROBPROM ON 1=1"},
    };
    for (const auto& [statement, from, to, expected] : cases)
        EXPECT_EQ(matform_text::renameTable(statement, from, to), expected) << statement;
}

} // namespace
} // namespace kelo
