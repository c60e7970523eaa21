/*
 * Checks how a table leaves as a file and comes back: _outputcomand writes a cursor to a file,
 * _getinputfile opens a file as inputdata, and _inputcommand moves its rows into a table. Rows in
 * such a file carry the table's name in idtable and the key expression in idkey. Most import tests
 * therefore run exchangeCursor, exchangeFile and import in that order, and compare the tables
 * through rowsOf. Wrong file types, damaged files and key expressions of other forms must be
 * refused with a message and leave the tables as they were.
 */
#include "kelo_class/kelo_class/data_exchange.h"
#include "platform/core/files.h"
#include "platform/core/format.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "tests/support/screen_driver.h"

#include <QComboBox>
#include <QFileDialog>

namespace kelo {
namespace {

using cursors::WorkAreas;

// Relative to the sandbox folder, where drives/c holds what the program sees as drive C.
// sandbox.path() makes it absolute for the Python scripts.
constexpr auto exportFolder = "drives/c/Kelo_tmp/Izvoz_podataka/";

/// A local table of goods with its key, a candidate tag on the code, and three rows, one of them deleted.
class DataExchange : public test::ScreenTest {
protected:
    // The rows take the keys 1, 2 and 3 from AUTOINC. The deleted 003 stays in the file, so
    // RECCOUNT gives 3 and the next new row gets the key 4. The layout is set at the end because
    // place() adds its widgets to it.
    DataExchange() {
        execScript(R"(
            CREATE TABLE roba (robaID I AUTOINC, sifra C(6), naziv C(20), cijena N(10,2), datum D, opis M, ;
                               rowguid C(36))
            INDEX ON sifra TAG sifra CANDIDATE
            INSERT INTO roba (sifra, naziv, cijena, datum, opis, rowguid) ;
                VALUES ("001", "Čokolada", 12.5, {^2024-03-07}, "mliječna", "g-001")
            INSERT INTO roba (sifra, naziv, cijena, datum, rowguid) VALUES ("002", "Šećer", 1.99, {^2024-02-29}, "g-002")
            INSERT INTO roba (sifra, naziv, cijena, rowguid) VALUES ("003", "Obrisana", 5, "g-003")
            DELETE FOR sifra = "003"
            )");
        form->surface()->setLayout(new QVBoxLayout);
    }

    // Adds a control under the given name to the form and its layout. The tests call it before
    // show().
    template <typename T>
    T& place(const QString& name) {
        T& control = form->add<T>(name);
        form->surface()->layout()->addWidget(control.widget());
        return control;
    }

    void show() {
        form->initialize();
        form->Show();
    }

    /// The rows of the table as the data-exchange file holds them: with the table's name and key.
    static void exchangeCursor(const QString& key = "SIFRA") {
        // The key travels in a public variable that the query reads with ?pcKljuc, so a key with
        // quotes in it needs no escaping in the script text. PADR gives idtable and idkey fixed
        // widths of 20 and 200, which leaves room for the longer values that tests write later.
        variables().declarePublic("pcKljuc") = key;
        execScript(R"(SELECT *, PADR("ROBA", 20) AS idtable, PADR(?pcKljuc, 200) AS idkey FROM roba ;
                          INTO CURSOR izvoz)");
    }

    /// The fields of a table's visible rows in the order of their first field, from a fresh look at the file.
    static QString rowsOf(const QString& table,
                          const QStringList& fields = {"sifra", "naziv", "cijena", "robaID", "rowguid"}) {
        // A cursor of its own leaves the record pointer of an already open roba where it was.
        cursors::Cursor cursor(tables::Table::open(table), "pregled");
        QStringList rows;
        for (cursor.goTop(); !cursor.isPastLast(); cursor.skip()) {
            QStringList values;
            for (const QString& field : fields)
                values << displayText(cursor.value(cursor.field(field)), settings()).trimmed();
            rows << values.join(u'|') + "\n";
        }
        // Sorting makes the result independent of the record order. Each row ends with a line
        // break, so a test can append the expected new row to an earlier result, as long as that
        // row sorts last.
        rows.sort();
        return rows.join(QString());
    }

    std::shared_ptr<Form> form = construct<Form>();
};

/// Types the name into the save dialog, after choosing the type when one is given.
test::ScreenDriver::Step saveAs(test::ScreenDriver& user, const QString& name, int typeDowns = 0) {
    // The step runs after saveAs has returned, so the name and the count are captured by value;
    // only the driver, which outlives the step, is held by reference.
    return [&user, name, typeDowns](const test::Shown& shown) {
        auto* types = shown.window->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_TRUE(types);
        if (typeDowns > 0) {
            types->setFocus();
            for (int down = 0; down < typeDowns; ++down)
                user.type("{Down}");
            // Choosing the type took the focus to the combo box, and the name has to be typed into
            // the edit field.
            shown.window->findChild<QLineEdit*>("fileNameEdit")->setFocus();
        }
        user.screenshot("save_dialog");
        // Ctrl+A selects the name that the dialog offers, so the typing replaces it.
        user.type("{Ctrl+A}" + name + "{Enter}");
    };
}

/// Answers the next box by its button, after a picture of it.
const test::Shown& answerLooked(test::ScreenDriver& user, const QString& picture, const QString& caption) {
    // The returned record is filled when the box appears, so callers read its text and title after
    // the action that raises it.
    return user.whenShown([&user, picture, caption](const test::Shown&) {
        user.screenshot(picture);
        user.click(caption);
    });
}

TEST_F(DataExchange, TheExportButtonWritesTheVisibleRowsInTheChosenFormat) {
    auto& button = place<_outputcomand>("izvoz");
    button.sourcefile = "roba";
    show();
    user.screenshot("outputcomand");
    // The filter drops 002 with its price of 1.99. The deleted 003 costs 5 and would pass it, but
    // is not exported either, so 001 alone remains.
    execScript("SELECT roba\nSET FILTER TO cijena > 2");

    const test::Shown& dialog = user.whenShown(saveAs(user, "izvoz.xls"));
    user.click(button);
    EXPECT_EQ(dialog.title, "Izvoz u :");
    EXPECT_EQ(button.outputype, "xls");
    EXPECT_EQ(button.outputfile, "izvoz.xls");
    EXPECT_EQ(QDir::cleanPath(button.outputdir), QDir::cleanPath(sandbox.path(exportFolder)));
    // The slice 1:4 passes over robaID and takes sifra, naziv and cijena. Texts arrive in the
    // sheet with the blanks that fill the field.
    EXPECT_EQ(test::runPython(R"(
import sys, xlrd
sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for row in range(sheet.nrows):
    print(sheet.row_values(row)[1:4])
)",
                              {sandbox.path(exportFolder) + "izvoz.xls"}),
              "['sifra', 'naziv', 'cijena']\n['001   ', 'Čokolada            ', 12.5]\n");

    // No extension typed: that of the chosen type, which for the older table is .DBF in the end.
    user.whenShown(saveAs(user, "export_podataka", 1));
    user.click(button);
    EXPECT_EQ(button.outputype, "DBASE_DBF");
    EXPECT_EQ(test::runPython(R"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], encoding='cp1250')
print(hex(table.header.dbversion), [row['NAZIV'] for row in table])
)",
                              {sandbox.path(exportFolder) + "export_podataka.DBF"}),
              "0xf5 ['Čokolada']\n");
    // The type's name must not end up as the file's extension.
    EXPECT_FALSE(fileExists(QString(exportFolder) + "export_podataka.DBASE_DBF"));

    user.whenShown(saveAs(user, "izvoz.csv"));
    // The save dialog comes first and the refusal after it, so the answers are registered in that
    // order before the one click.
    const test::Shown& refusal = answerLooked(user, "wrong_type", "  Ok  ");
    user.click(button);
    EXPECT_EQ(refusal.text, "Pogrešan tip datoteke !");
    EXPECT_EQ(refusal.title, "Pazite");
    EXPECT_FALSE(fileExists(QString(exportFolder) + "izvoz.csv"));

    user.whenShown([&](const test::Shown&) { user.type("{Esc}"); });
    user.click(button);
    // The refused name stays in outputfile, and cancelling the dialog does not change it.
    EXPECT_EQ(button.outputfile, "izvoz.csv");
}

TEST_F(DataExchange, TheChosenFileOpensAsInputdataAndAnotherTypeIsRefused) {
    exchangeCursor();
    makeFolder("drives/c/kelo_tmp/Uvoz_podataka");
    // The copy holds two rows, because the query behind izvoz leaves out the deleted one; RECCOUNT
    // of inputdata is checked against that below.
    execScript("SELECT izvoz\nCOPY TO ('" + sandbox.path("drives/c/kelo_tmp/Uvoz_podataka/roba.dbf") + "')");
    writeFile("drives/c/kelo_tmp/Uvoz_podataka/roba.txt", "tekst");
    auto& chooser = place<_getinputfile>("datoteka");
    show();
    // The dialog opens in the import folder, and the program's current folder must be the same
    // afterwards, both after a choice and after a cancel.
    const QString folder = QDir::currentPath();

    const test::Shown& dialog = user.whenShown([&](const test::Shown& shown) {
        user.screenshot("getinputfile_dialog");
        EXPECT_EQ(QDir::cleanPath(qobject_cast<QFileDialog*>(shown.window.data())->directory().path()),
                  QDir::cleanPath(sandbox.path("drives/c/kelo_tmp/Uvoz_podataka")));
        user.type("roba.dbf{Enter}");
    });
    user.click("...");
    EXPECT_EQ(dialog.title, "Odabir datoteke za uvoz podataka");
    EXPECT_TRUE(dialog.buttons.contains("Otvori")) << dialog.buttons.join(u',').toStdString();
    EXPECT_EQ(chooser.inputtype, "dbf");
    EXPECT_EQ(evaluate("RECCOUNT('inputdata')"), Value(2));
    EXPECT_EQ(chooser.member("textbox1")->get("Value"), Value(chooser.inputfile));
    EXPECT_EQ(QDir::currentPath(), folder);
    user.screenshot("getinputfile");

    user.whenShown([&](const test::Shown&) { user.type("roba.txt{Enter}"); });
    const test::Shown& refusal = user.answer("  Ok  ");
    // Click is called directly here because its return value is checked, which a simulated mouse
    // click would not hand back.
    EXPECT_EQ(chooser.member("Zebcommandbutton1")->call("Click"), Value(false));
    EXPECT_EQ(refusal.text, "Pogrešan tip datoteke !");
    // The earlier choice had opened roba.dbf as inputdata; the refusal leaves no old data under
    // that name for an import to pick up.
    EXPECT_EQ(evaluate("USED('inputdata')"), Value(false));

    user.whenShown([&](const test::Shown&) { user.type("{Esc}"); });
    EXPECT_EQ(chooser.member("Zebcommandbutton1")->call("Click"), Value(false));
    EXPECT_EQ(QDir::currentPath(), folder);
}

/// Writes the exchange cursor to the import folder through the export button, and opens it as inputdata.
void exchangeFile(const QString& type) {
    makeFolder("drives/c/kelo_tmp/Uvoz_podataka");
    // Sets the names and types directly on the controls, so no file dialog appears. The type
    // serves as the extension too: "dbf" gives roba.dbf. Both objects are local and go when the
    // script ends, while inputdata stays open for import().
    execScript(QString(R"(
        LOCAL loIzvoz, loUlaz
        loIzvoz = CREATEOBJECT("_outputcomand")
        loIzvoz.sourcefile = "izvoz"
        loIzvoz.outputdir = "c:\kelo_tmp\Uvoz_podataka"
        loIzvoz.outputfile = "roba.%1"
        loIzvoz.outputype = "%1"
        loIzvoz.output()
        loUlaz = CREATEOBJECT("_getinputfile")
        loUlaz.inputfile = "c:\kelo_tmp\Uvoz_podataka\roba.%1"
        loUlaz.inputtype = "%1"
        loUlaz.opendata()
        )")
                   .arg(type));
}

int import(const QString& alias = {}, bool replace = false) {
    // The object is public because the evaluate call below runs outside the script that makes it.
    execScript(QString("PUBLIC poUvoz\npoUvoz = CREATEOBJECT('_inputcommand')\npoUvoz.replacetype = %1")
                   .arg(replace ? ".T." : ".F."));
    // Without an alias the rows go into the table named in the file. The result is the number of
    // rows written, whether added or overwritten.
    return evaluate(alias.isEmpty() ? "poUvoz.uvoz()" : "poUvoz.uvoz('" + alias + "')").toInt();
}

TEST_F(DataExchange, ExportThenImportRoundTripsInBothFileTypes) {
    exchangeCursor();
    for (const QString type : {"dbf", "XML"}) {
        // SELECT 0 takes a free work area, so that the new table does not close the one open in
        // the current area. Each file type gets its own target, novadbf and novaXML, with a key
        // field named after it.
        execScript(QString(R"(
            SELECT 0
            CREATE TABLE nova%1 (nova%1ID I AUTOINC, sifra C(6), naziv C(20), cijena N(10,2), datum D, opis M, ;
                               rowguid C(36))
            )")
                       .arg(type));
        exchangeFile(type);
        const test::Shown& done = answerLooked(user, "import_done", " Ok  ");
        // The alias given here wins over the file's idtable, which still says ROBA.
        EXPECT_EQ(import("nova" + type), 2) << type.toStdString();
        EXPECT_EQ(done.text, " Uvoz podataka završen !");
        EXPECT_EQ(done.title, "Poruka");
        EXPECT_EQ(evaluate("ALIAS()"), Value("NOVA" + type.toUpper()));
        const QStringList fields{"sifra", "naziv", "cijena", "datum", "opis"};
        EXPECT_EQ(rowsOf("nova" + type, fields), rowsOf("roba", fields)) << type.toStdString();
        // The key and the rowguid are not carried over: the new table numbers its rows 1 and 2
        // itself, and rowguid stays empty.
        EXPECT_EQ(rowsOf("nova" + type, {"sifra", "nova" + type + "ID", "rowguid"}), "001|1|\n002|2|\n");
    }
    // The comparison above would also pass if both tables were wrong in the same way, so the
    // source is checked against written values.
    EXPECT_EQ(rowsOf("roba", {"sifra", "naziv", "cijena", "datum", "opis"}),
              "001|Čokolada|12,50|07.03.2024|mliječna\n002|Šećer|1,99|29.02.2024|\n");
    EXPECT_THAT(user.waitTexts(), testing::Contains("U obradi 2 od 2 ... "));
}

TEST_F(DataExchange, ExistingKeysAreLeftAloneOrOverwrittenAsTheButtonSays) {
    exchangeCursor();
    // The file now has a changed 001, an unchanged 002 and a new 004, and its robaID and rowguid
    // differ from the local ones, so that a value taken over by mistake would show.
    execScript(R"(
        UPDATE izvoz SET naziv = "Čokolada tamna", cijena = 14.25 WHERE sifra = "001"
        INSERT INTO izvoz (sifra, naziv, cijena, idtable, idkey) VALUES ("004", "Sol", 0.8, "ROBA", "SIFRA")
        UPDATE izvoz SET robaID = 99, rowguid = "iz-datoteke"
        )");
    exchangeFile("dbf");
    const QString before = rowsOf("roba");
    user.answer(" Ok  ");
    EXPECT_EQ(import(), 1); // into the table that the file names
    // Only 004 is added. It has the table's next key 4, not the 99 of the file, and an empty
    // rowguid instead of "iz-datoteke".
    EXPECT_EQ(rowsOf("roba"), before + "004|Sol|0,80|4|\n");
    user.answer(" Ok  ");
    EXPECT_EQ(import(), 0); // a second time: every key exists
    // The count includes the deleted 003, so four records are three visible rows.
    EXPECT_EQ(evaluate("RECCOUNT('roba')"), Value(4));

    user.answer(" Ok  ");
    // With replacement the rows 001, 002 and 004 all find their match, and 002 counts although its
    // values are the same.
    EXPECT_EQ(import("roba", true), 3);
    // The local key and rowguid stay; the deleted row is no row to match.
    EXPECT_EQ(rowsOf("roba"), "001|Čokolada tamna|14,25|1|g-001\n002|Šećer|1,99|2|g-002\n004|Sol|0,80|4|\n");
}

TEST_F(DataExchange, AFailedWriteStopsTheImportAtItsRowAndSaysWhy) {
    // Runs once without buffering and once with table buffering. The first new code differs
    // between the passes, 004 and then 005, because the row from the first pass stays in the
    // table. The script text contains a bracket followed by a quote, which would end a plain raw
    // string, hence the prg delimiter.
    for (const int buffering : {1, 5}) {
        // The file is wider: its "001" has blanks that the local key lacks, so it counts as new, and its
        // write then fails on the candidate tag.
        execScript(QString(R"prg(
            CURSORSETPROP('Buffering', %1, 'roba')
            IF USED('izvoz')
                USE IN izvoz
            ENDIF
            SELECT 0
            CREATE CURSOR izvoz (sifra C(8), naziv C(20), idtable C(10), idkey C(20))
            INSERT INTO izvoz VALUES ("00%2", "Nova %1", "ROBA", "TRANSFORM(SIFRA)")
            INSERT INTO izvoz VALUES ("001", "Dvojnik", "ROBA", "TRANSFORM(SIFRA)")
            INSERT INTO izvoz VALUES ("009", "Nikad", "ROBA", "TRANSFORM(SIFRA)")
            )prg")
                       .arg(buffering)
                       .arg(buffering == 1 ? 4 : 5));
        exchangeFile("dbf");
        const test::Shown& failure = answerLooked(user, "import_failed", "Uredu");
        // The first row is written and counted, the second fails, and the third is not tried: 009
        // is missing from the final rows.
        EXPECT_EQ(import(), 1);
        EXPECT_EQ(failure.title, "Greška");
        EXPECT_EQ(failure.text, "Uvoz je prekinut u retku 2: Narušena je jedinstvenost indeksa SIFRA.\n"
                                "Taj redak nije snimljen; snimljenih redaka prije njega: 1.");
        EXPECT_FALSE(WorkAreas::current().get("roba")->hasChanges()); // the failed row is reverted
    }
    // One row from each pass is kept, so stopping does not take back what was written before the
    // failing row.
    EXPECT_EQ(rowsOf("roba", {"sifra", "naziv"}), "001|Čokolada\n002|Šećer\n004|Nova 1\n005|Nova 5\n");
}

TEST_F(DataExchange, AKeyOfAnotherFormIsRefusedBeforeAnyRowAndNothingOfItRuns) {
    // Pairs of a key expression and a part of the message it must give. They cover an empty key, a
    // function that is not allowed, a constant or an operator in the wrong place, a field argument
    // where a constant is due, broken syntax, unknown fields and a wrong number or type of
    // arguments. IDKEY is a field of the file but not of roba.
    const std::vector<std::pair<QString, QString>> keys{
        {"", "U tabeli za uvoz podataka polje IDkey je prazno uvoz nije dozvoljen "},
        {"SIFRA+STRTOFILE('x', 'izvedeno.txt')", "funkcija STRTOFILE nije dozvoljena"},
        {"SIFRA+'A'", "dijelovi su mu samo polja i funkcije spojeni s +"},
        {"PADL(SIFRA, LEN(NAZIV))", "argumenti funkcije PADL nakon prvoga su konstante"},
        {"UPPER(SIFRA", "nije izraz"},
        {"SIFRA-NAZIV", "dijelovi su mu samo polja i funkcije spojeni s +"},
        {"ROBA.SIFRA", "dijelovi su mu samo polja i funkcije spojeni s +"},
        {"NEPOSTOJI", "polje NEPOSTOJI ne postoji"},
        {"PADR(SIFRA)", "funkcija PADR ima pogrešan broj argumenata"},
        {"IDKEY", "ne odgovara tablici ROBA"},
        {"DTOS(NAZIV)", "nije moguće izračunati za retke tablice ROBA"},
    };
    for (const auto& [key, problem] : keys) {
        // The cursor of the previous pass is closed first; in the first pass there is none.
        if (evaluate("USED('izvoz')").isTrue())
            execScript("USE IN izvoz");
        exchangeCursor(key);
        // The codes become 004 and 005, from the keys 1 and 2 plus 3. Neither is in roba, so rows
        // would be added if the key were accepted, and a result of 0 shows the refusal.
        execScript("UPDATE izvoz SET sifra = '00' + TRANSFORM(robaID + 3)");
        exchangeFile("dbf");
        const test::Shown& refusal = answerLooked(user, "key_refused", "Uredu");
        EXPECT_EQ(import(), 0) << key.toStdString();
        EXPECT_EQ(refusal.title, "Greška");
        EXPECT_THAT(refusal.text.toStdString(), testing::HasSubstr(problem.toStdString()))
            << key.toStdString();
    }
    // The table's name comes from the file as well, and is no path.
    execScript("USE IN izvoz");
    exchangeCursor();
    execScript(R"(UPDATE izvoz SET idtable = "..\roba")");
    exchangeFile("dbf");
    const test::Shown& refusal = user.answer("Uredu");
    EXPECT_EQ(import(), 0);
    EXPECT_THAT(refusal.text.toStdString(), testing::HasSubstr("ne imenuje tablicu"));
    // Three records are what the fixture made, so none of the refused imports added a row.
    EXPECT_EQ(evaluate("RECCOUNT('roba')"), Value(3));
    // The file would exist if the STRTOFILE in one of the keys had been run.
    EXPECT_FALSE(fileExists("izvedeno.txt"));

    // Every function that table keys use, nested, with constants.
    execScript("USE IN izvoz");
    exchangeCursor("UPPER(ALLTRIM(SIFRA))+DTOS(DATUM)+DTOC(DATUM)+STR(CIJENA,10,2)+PADL(NAZIV,25,'*')+"
                   "PADR(TRANSFORM(CIJENA),12)");
    // The added row takes its idkey from the row of 001, so the long expression is written once.
    // Its date is left empty, which the key's DTOS and DTOC must cope with.
    execScript("INSERT INTO izvoz (sifra, naziv, cijena, idtable, idkey) ;\n"
               "VALUES ('004', 'Sol', 0.8, 'ROBA', (SELECT idkey FROM izvoz WHERE sifra = '001'))");
    exchangeFile("XML");
    const test::Shown& done = user.answerByKeys("{Enter}");
    EXPECT_EQ(import(), 1);
    EXPECT_EQ(done.text, " Uvoz podataka završen !"); // 002 with another price is another key
    EXPECT_EQ(rowsOf("roba", {"sifra", "cijena"}), "001|12,50\n002|1,99\n004|0,80\n");
}

TEST_F(DataExchange, AFileThatCannotBeReadOpensNothing) {
    makeFolder("drives/c/kelo_tmp/Uvoz_podataka");
    // Each entry gives a name, the bytes and a part of the expected message. The first is no table
    // at all, the second has a tag left open, and the third declares an external entity, for which
    // the message must name the DTD.
    const std::vector<std::tuple<QString, QByteArray, QString>> files{
        {"kriva.dbf", "nije tablica",
         "Datoteku c:\\kelo_tmp\\Uvoz_podataka\\kriva.dbf nije moguće otvoriti za uvoz"},
        {"kriva.xml", "<data><roba><sifra>001</data>", "XML ne sadrži retke tablice"},
        {"entitet.xml",
         "<?xml version=\"1.0\"?><!DOCTYPE data [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
         "<data><roba><sifra>&x;</sifra><idkey>SIFRA</idkey></roba></data>",
         "DTD"},
    };
    for (const auto& [name, bytes, problem] : files) {
        writeFile("drives/c/kelo_tmp/Uvoz_podataka/" + name, bytes);
        const test::Shown& refusal = user.answer("  Ok  ");
        // The last three letters of the name serve as the input type, so "kriva.dbf" is opened as
        // dbf and the others as xml.
        execScript(QString("PUBLIC poUlaz\npoUlaz = CREATEOBJECT('_getinputfile')\n"
                           "poUlaz.inputfile = 'c:\\kelo_tmp\\Uvoz_podataka\\%1'\npoUlaz.inputtype = '%2'")
                       .arg(name, name.right(3)));
        EXPECT_EQ(evaluate("poUlaz.opendata()"), Value(false)) << name.toStdString();
        EXPECT_THAT(refusal.text.toStdString(), testing::HasSubstr(problem.toStdString()));
        EXPECT_EQ(refusal.title, "Pazite");
        EXPECT_EQ(evaluate("USED('inputdata')"), Value(false));
    }
}

TEST_F(DataExchange, ATableFileCutShortOrMissingItsMemoOpensNothing) {
    exchangeCursor();
    makeFolder("drives/c/kelo_tmp/Uvoz_podataka");
    execScript("SELECT izvoz\nCOPY TO ('" + sandbox.path("drives/c/kelo_tmp/Uvoz_podataka/cijela.dbf") +
               "')");
    const QByteArray whole = readFile("drives/c/kelo_tmp/Uvoz_podataka/cijela.dbf");
    // One record is far longer than 40 bytes, as idkey alone takes 200, so the cut leaves the last
    // record incomplete while the header still counts it.
    writeFile("drives/c/kelo_tmp/Uvoz_podataka/kratka.dbf", whole.left(whole.size() - 40));
    // The bytes are complete, but opis is a memo field whose texts lie in a separate file, and
    // none is written beside this copy.
    writeFile("drives/c/kelo_tmp/Uvoz_podataka/bez_mema.dbf", whole);
    for (const QString name : {"kratka.dbf", "bez_mema.dbf"}) {
        const test::Shown& refusal = user.answer("  Ok  ");
        execScript(QString("PUBLIC poUlaz\npoUlaz = CREATEOBJECT('_getinputfile')\n"
                           "poUlaz.inputfile = 'c:\\kelo_tmp\\Uvoz_podataka\\%1'\npoUlaz.inputtype = 'DBF'")
                       .arg(name));
        EXPECT_EQ(evaluate("poUlaz.opendata()"), Value(false)) << name.toStdString();
        EXPECT_THAT(refusal.text.toStdString(), testing::HasSubstr("nije moguće otvoriti za uvoz"));
    }
}

TEST_F(DataExchange, TheSuitesExportAndImportScreensMoveATable) {
    execScript(readFile(test::sourcePath("examples/exportdata.prg")));
    execScript(readFile(test::sourcePath("examples/inportdata.prg")));
    execScript("UPDATE roba SET naziv = 'Čokolada bijela' WHERE sifra = '001'\nSELECT roba");

    // The step for the save dialog is registered inside the step for the screen, just before the
    // click that opens the dialog. The last click closes the screen, which lets DO FORM return.
    const test::Shown& exportScreen = user.whenShown([&](const test::Shown&) {
        user.screenshot("exportdata");
        user.whenShown(saveAs(user, "roba.xml"));
        user.click("Izvoz u >>");
        user.click("Izlaz");
    });
    execScript("DO FORM exportdata WITH 'ROBA', 'SIFRA', '', ''");
    EXPECT_EQ(exportScreen.title, "Izvoz podataka");
    const QString file = sandbox.path(exportFolder) + "roba.xml";
    // Reads the rows back with a separate XML parser. The table name and the key passed to the
    // form must appear in both rows as idtable and idkey.
    EXPECT_EQ(test::runPython(R"(
import sys, xml.etree.ElementTree as tree
for row in tree.parse(sys.argv[1]).getroot().findall('izvozpodataka'):
    print(row.findtext('sifra').strip(), row.findtext('naziv').strip(), row.findtext('idtable').strip(), row.findtext('idkey').strip())
)",
                              {file}),
              "001 Čokolada bijela ROBA SIFRA\n002 Šećer ROBA SIFRA\n");

    // Another installation: the same table with an older name for one row.
    execScript("UPDATE roba SET naziv = 'Čokolada' WHERE sifra = '001'");
    // The import screen takes an object and not a name, so a plain Custom with an alias property
    // is passed to it.
    execScript("PUBLIC poKursor\npoKursor = CREATEOBJECT('Custom')\nADDPROPERTY(poKursor, 'alias', 'roba')");
    const test::Shown& importScreen = user.whenShown([&](const test::Shown&) {
        // Three things come up in turn: the file dialog after "...", then the message at the end
        // of the import, whose answer has to be registered before the import button is clicked.
        user.whenShown([&](const test::Shown&) { user.type(file + "{Enter}"); });
        user.click("...");
        user.click("Zamijeni postojeće retke");
        user.screenshot("inportdata");
        user.answer(" Ok  ");
        user.click("Uvoz >"); // closes the screen when it is done
    });
    execScript("DO FORM inportdata WITH poKursor");
    EXPECT_EQ(importScreen.title, "Uvoz podataka");
    // The name set back to "Čokolada" is overwritten from the file, and no second 001 appears.
    EXPECT_EQ(rowsOf("roba", {"sifra", "naziv"}), "001|Čokolada bijela\n002|Šećer\n");
}

} // namespace
} // namespace kelo
