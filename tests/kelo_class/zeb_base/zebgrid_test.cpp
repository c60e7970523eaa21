/*
 * Drives a grid control through a table named roba, a form and a scripted user, and checks its
 * right-click menu, clipboard copy, hand-over to search classes, parked bindings, user lookup and
 * generated text. Every test fills roba with makeGoods or makeThreeGoods before it calls showGrid,
 * because the grid is bound to that alias. Clicks and answers for a menu or message box are set up
 * on the user object before the call that opens the window. The classes that the grid creates by
 * name are replaced in the session registry, so the tests see the calls and not a search window.
 */
#include "kelo_class/zeb_base/zebgrid.h"
#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/script/script.h"
#include "platform/ui/controls/buttons.h"
#include "platform/ui/controls/text_box.h"
#include "tests/support/grid_form.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QTableView>

namespace kelo::test {
namespace {

// Catches requests to open a local file while it lives and notes their paths, so the test that
// generates code can check them without an editor starting.
class EditorOpener : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by its name as text, so open has to stay invokable and take one QUrl.
    // The compiler would not notice a rename.
    EditorOpener() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // URL handlers belong to the whole process, so the file scheme is given back when the test
    // ends.
    ~EditorOpener() override { QDesktopServices::unsetUrlHandler("file"); }
    Q_INVOKABLE void open(const QUrl& address) { opened.append(address.toLocalFile()); }

    // Local paths in the order they were opened, one entry per request, so a file opened twice
    // shows up as two entries.
    QStringList opened;
};

// Shared steps for the grid tests: building the table, showing the grid, opening its menu and
// replacing the search classes.
class ZebGrid : public ScreenTest {
protected:
    /// roba: sifra, naziv and cijena, and korisnik when asked for, with the rows given.
    void makeGoods(const std::vector<std::tuple<QString, QString, Decimal, QString>>& rows,
                   bool withUser = false) {
        // The order matters: the values below are matched to fields by position, 0 for sifra up to
        // 2 for cijena.
        tables::Fields fields{
            {.name = "sifra", .width = 5},
            {.name = "naziv", .width = 20},
            {.name = "cijena", .type = tables::FieldType::Numeric, .width = 10, .decimals = 2}};
        // korisnik has to come last, because its values are appended at position 3.
        if (withUser)
            fields.push_back({.name = "korisnik", .width = 6});
        auto table = tables::Table::create("roba", fields);
        // Without withUser the fourth element of each row is dropped, since the table then has no
        // field at position 3.
        for (const auto& [code, name, price, user] : rows) {
            tables::FieldValues values{{0, code}, {1, name}, {2, price}};
            if (withUser)
                values.push_back({3, user});
            table->append(values);
        }
        execScript("USE roba");
    }

    // The codes in the last column cover the three outcomes of the user lookup: 12 is a known
    // user, PC#1 a device and 7 an unknown number. The names begin with letters outside ASCII, so
    // display, copy and search are tested with them too.
    void makeThreeGoods(bool withUser = false) {
        makeGoods(
            {{"001", "Šećer", 1.5_d, "12"}, {"002", "Čaj", 2.25_d, "PC#1"}, {"003", "Đumbir", 10_d, "7"}},
            withUser);
    }

    zebgrid& showGrid() { return showGridOn<zebgrid>(form, user, "roba"); }

    // Columns are counted from 1 here, as in their names, while columns() is indexed from 0:
    // cellOf(grid, 2) gives the text box in Column2, which shows naziv.
    static ObjectPtr cellOf(zebgrid& grid, int column) {
        return grid.columns()[column - 1]->member("Text1")->shared_from_this();
    }

    /// The captions of the menu for a cell, as it shows, and whether its first entry can be chosen.
    std::pair<QStringList, bool> openMenu(zebgrid& grid, int column, const QString& screenshot = {}) {
        // Set from inside the callback, because the enabled state is read from the live QMenu
        // while it is open.
        bool copyEnabled = false;
        // The callback must be in place before gridmenu runs. It ends with Esc, which closes the
        // menu without choosing an entry, and the captions are read from the returned record
        // afterwards.
        const Shown& menu = user.whenShown([&](const Shown& shown) {
            copyEnabled = qobject_cast<QMenu*>(shown.window.data())->actions().at(0)->isEnabled();
            if (!screenshot.isEmpty())
                saveWithMenu(screenshot, *shown.window);
            user.type("{Esc}");
        });
        grid.gridmenu(cellOf(grid, column));
        return {menu.buttons, copyEnabled};
    }

    /// The form with the menu over it, when KELO_SCREENSHOTS names a folder.
    void saveWithMenu(const QString& name, QWidget& menu) {
        const QString folder = qEnvironmentVariable("KELO_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // The menu is a window of its own, so grabbing the form does not include it. Its corner is
        // mapped through screen coordinates: a menu at (300, 200) over a window at (100, 50) is
        // painted at (200, 150).
        QWidget& window = *form->widget()->window();
        QPixmap picture = window.grab();
        // The painter is a temporary and ends with this statement, so the picture is finished
        // before it is saved.
        QPainter(&picture).drawPixmap(window.mapFromGlobal(menu.mapToGlobal(QPoint(0, 0))), menu.grab());
        EXPECT_TRUE(picture.save(folder + '/' + name + ".png"));
    }

    /// A stand-in for a class of the search library, which records how it was called.
    void standIn(const char* className, QStringList& calls) {
        // The factory keeps the className pointer and a reference to calls, so the name should be
        // a literal and the list must outlive every object made from the class.
        session().registry.defineClass(className, [className, &calls] {
            const ObjectPtr made = construct<Object>();
            // These two children and focusobj are what the afind entry below reads back, so they
            // must exist before the grid fills them in.
            made->add<Object>("findfildname").AddProperty("Value");
            made->add<Object>("findvalue").AddProperty("Value");
            made->AddProperty("focusobj");
            // Builds one recorder per method. The method name is captured by value, because the
            // loop variable that supplies it moves on.
            const auto record = [className, &calls](const char* method) {
                return [className, method, &calls](Object& self, Arguments& arguments) {
                    QString call = QString("%1.%2").arg(className, method);
                    // An object argument is noted by its name, which shows what was passed:
                    // "colvex.colvex:Column2" means the sort received the column and not the text
                    // box in it.
                    if (!arguments.empty() && arguments[0].isObject())
                        call += ":" + arguments[0].object()->name();
                    // The search properties are read at the moment of Show, so they count only if
                    // the grid set them earlier. Field, value and the owner of the focused cell
                    // give "afind.Show:ROBA.NAZIV=Đumbir@Column2". The value is trimmed because
                    // naziv is padded to 20 characters.
                    if (QString(className) == "afind" && QString(method) == "Show")
                        call += QString(":%1=%2@%3")
                                    .arg(self.get("findfildname").object()->get("Value").text(),
                                         self.get("findvalue").object()->get("Value").text().trimmed(),
                                         self.get("focusobj").object()->owner()->name());
                    calls.push_back(call);
                    return Value(true);
                };
            };
            // Each class gets all three methods, so a call to the wrong one is recorded and fails
            // the comparison of the lists.
            for (const char* method : {"Show", "colvex", "colvexsql"})
                made->overrideMethod(method, record(method));
            return made;
        });
    }

    // Empty until showGrid has run, so the steps that use the form or save a picture of it come
    // after that.
    std::shared_ptr<Form> form;
};

TEST_F(ZebGrid, HasItsDefaults) {
    makeThreeGoods();
    zebgrid& grid = showGrid();
    EXPECT_FALSE(grid.deleteMark());
    EXPECT_EQ(grid.gridLines(), 3);
    EXPECT_EQ(grid.highlightRowLineWidth, 0);
    EXPECT_EQ(grid.rowHeight(), 19);
    EXPECT_EQ(grid.highlightStyle(), 2);
    // One string checks five properties: STR gives " 19" for the row height, C stands for lcopy
    // being on, and an x would appear if one of the three sort and filter switches were on.
    EXPECT_EQ(execScript("LPARAMETERS toGrid\nRETURN STR(toGrid.RowHeight, 3) + IIF(toGrid.lcopy, 'C', '') + "
                         "IIF(toGrid.lsort OR toGrid.lsqlsort OR toGrid.lsqlfiltermode, 'x', '')",
                         {grid.asValue()}),
              Value(" 19C"));
    // Scripts make one by its name.
    EXPECT_EQ(execScript("LPARAMETERS toForm\n"
                         "toForm.AddObject('druga', 'zebgrid')\n"
                         "toForm.druga.RecordSource = 'roba'\n"
                         "RETURN toForm.druga.Columns(2).ControlSource + STR(toForm.druga.ColumnCount, 2)",
                         {form->asValue()}),
              Value("roba.naziv 3"));

    // The current row stays marked while another control has the focus.
    qobject_cast<Control*>(form->member("next"))->SetFocus();
    // Makes sure the focus really left the grid, otherwise the next check would prove nothing.
    EXPECT_EQ(user.focused(), "next");
    EXPECT_TRUE(grid.isCurrentRowHighlighted());
}

TEST_F(ZebGrid, MenuOffersWhatTheGridAllows) {
    // The copy entry stays in the menu in all cases and is greyed when the table has no rows or
    // lcopy is off. lsort adds the sort entry, which names the field of the clicked column.
    const struct {
        bool rows;
        bool copy;
        bool sort;
        bool withUser;
        bool marker;
        QStringList captions;
        bool copyEnabled;
    } cases[] = {
        {true, true, false, false, false, {"Kopiraj u Clipboard", "-", "Filter", "Traži"}, true},
        {false, true, false, false, false, {"Kopiraj u Clipboard", "-", "Filter", "Traži"}, false},
        {true,
         false,
         true,
         false,
         false,
         {"Kopiraj u Clipboard", "-", "Filter", "Traži", "Sortiraj po : naziv"},
         false},
        {true,
         true,
         true,
         true,
         true,
         {"Kopiraj u Clipboard", "-", "Filter", "Traži", "Sortiraj po : naziv", "Genereira kod za grid",
          "Korisnik je ?"},
         true},
    };
    for (const auto& [rows, copy, sort, withUser, marker, captions, copyEnabled] : cases) {
        SCOPED_TRACE(captions.join('/').toStdString());
        // Each case creates roba anew, so the table of the case before has to be closed first.
        execScript("CLOSE TABLES ALL");
        if (rows)
            makeThreeGoods(withUser);
        else
            makeGoods({}, withUser);
        // The marker is a file on disk and outlasts a loop step, so it is written or removed
        // explicitly for each case.
        if (marker)
            writeFile(zeb_base::gridCodeMarker, "");
        else
            removeFile(zeb_base::gridCodeMarker);
        zebgrid& grid = showGrid();
        grid.lcopy = copy;
        grid.lsort = sort;
        // The menu opens at the mouse pointer.
        QCursor::setPos(grid.viewOf(2).viewport()->mapToGlobal(QPoint(90, 30)));
        // Only the last case has seven captions, so one screenshot is taken, with the fullest
        // menu.
        EXPECT_EQ(openMenu(grid, 2, captions.size() == 7 ? "grid-menu" : ""),
                  std::pair(captions, copyEnabled));
    }
}

TEST_F(ZebGrid, RowsThatAFilterOrTheDeletionMarkHidesStillCountForTheCopy) {
    makeThreeGoods();
    // Leaves no visible row: record 1 is deleted and also filtered out, then DELETE ALL marks 002
    // and 003, the two the filter lets through. The three records are still in the table, so the
    // copy stays enabled.
    execScript("SET DELETED ON\nGO 1\nDELETE\nSET FILTER TO sifra <> '001'\nDELETE ALL");
    zebgrid& grid = showGrid();
    EXPECT_EQ(openMenu(grid, 2), std::pair(QStringList{"Kopiraj u Clipboard", "-", "Filter", "Traži"}, true));
}

TEST_F(ZebGrid, CopiesItsRecordSourceToTheClipboard) {
    makeThreeGoods();
    zebgrid& grid = showGrid();
    // The filter drops 001 at 1.5 and keeps 2.25 and 10. The record pointer is put on 2 so that a
    // move during the copy can be noticed.
    execScript("GO 2\nSET FILTER TO cijena > 2");
    user.whenShown([&](const Shown&) { user.click("Kopiraj u Clipboard"); });
    grid.gridmenu(cellOf(grid, 1));
    // Field names in capitals, tabs between values, CR LF after each row including the last, and
    // numbers with a decimal comma and the field's two decimals.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "SIFRA\tNAZIV\tCIJENA\r\n"
                                                    "002\tČaj\t2,25\r\n"
                                                    "003\tĐumbir\t10,00\r\n");
    // Record 3 was copied too, yet the pointer is back where the user left it.
    EXPECT_EQ(cursors::cursorOf("roba")->recordNumber(), 2);
}

TEST_F(ZebGrid, MenuChoicesRunTheGridsMethodsByName) {
    makeThreeGoods();
    zebgrid& grid = showGrid();
    QStringList run;
    // Replacing the methods on this one object shows that the menu looks them up by name at run
    // time, so an override made from outside takes effect.
    for (const char* method : {"filter", "find"})
        grid.overrideMethod(method, [&run, method](Object&, Arguments&) {
            run << method;
            return Value();
        });
    for (const char* caption : {"Filter", "Traži"}) {
        // Armed again for each caption, before gridmenu opens the menu that is to be clicked.
        user.whenShown([&](const Shown&) { user.click(caption); });
        grid.gridmenu(cellOf(grid, 2));
    }
    EXPECT_EQ(run, (QStringList{"filter", "find"}));
}

TEST_F(ZebGrid, HandsTheCellToTheSearchClassesByName) {
    makeThreeGoods();
    zebgrid& grid = showGrid();
    QStringList calls;
    for (const char* name : {"filter", "afind", "colvex"})
        standIn(name, calls);
    // find takes the search value from the cell, so the grid is refreshed after the move to make
    // the cell show Đumbir.
    execScript("GO 3");
    grid.Refresh();

    grid.filter();
    grid.find(cellOf(grid, 2));
    // Leaves no entry in calls.
    grid.setorder(cellOf(grid, 2)); // lsort is off
    grid.lsort = true;
    grid.setorder(cellOf(grid, 2));
    // lsort is still on here, so the colvexsql entry shows that lsqlsort takes precedence over the
    // plain sort.
    grid.lsqlsort = true;
    grid.setorder(cellOf(grid, 3));
    EXPECT_EQ(calls, (QStringList{"filter.Show", "afind.Show:ROBA.NAZIV=Đumbir@Column2",
                                  "colvex.colvex:Column2", "colvex.colvexsql:Column3"}));
    // One sort object serves the form.
    EXPECT_NE(form->member("colvex"), nullptr);
    // Two sorts have run by now, so an object added per call would be counted twice.
    EXPECT_EQ(std::ranges::count_if(form->members(),
                                    [](const ObjectPtr& member) {
                                        return member->name().compare("colvex", Qt::CaseInsensitive) == 0;
                                    }),
              1);
}

TEST_F(ZebGrid, ParksItsBindingsWhileTheCursorIsRefilled) {
    makeThreeGoods();
    zebgrid& grid = showGrid();
    grid.setColumnCount(2);
    // The sources carry no alias, so they fit whichever table is open under roba when they are
    // restored.
    grid.columns()[0]->setControlSource("naziv");
    grid.columns()[1]->setControlSource("cijena");
    grid.Refresh();

    // Parking moves the record source to cgRecordSource and each column's source to the column's
    // comment, then unbinds the grid. With no source the model has no rows, so the table can be
    // replaced underneath it.
    grid.save_grid_status();
    EXPECT_EQ(grid.recordSource(), "");
    EXPECT_EQ(grid.get("cgRecordSource"), Value("roba"));
    EXPECT_EQ(grid.columns()[0]->comment, "naziv");
    EXPECT_EQ(grid.viewOf(1).model()->rowCount(), 0);

    // The refill: another table under the same alias.
    tables::Table::create("roba2",
                          {{.name = "naziv", .width = 10},
                           {.name = "cijena", .type = tables::FieldType::Numeric, .width = 8, .decimals = 2}})
        ->append({{0, "Žito"}, {1, 4_d}});
    // USE closes the old table in this work area, and the alias keeps the parked name roba valid
    // for the new one.
    execScript("USE roba2 ALIAS roba");
    // With the source cleared, the value checked after the restore can only come from the column's
    // comment.
    grid.columns()[0]->setControlSource("");
    grid.restore_grid_status();
    EXPECT_EQ(grid.recordSource(), "roba");
    EXPECT_EQ(grid.columns()[0]->controlSource(), "naziv");
    ASSERT_EQ(grid.viewOf(1).model()->rowCount(), 1);
    EXPECT_EQ(grid.viewOf(1).model()->index(0, 0).data().toString().trimmed(), "Žito");
    // The model covers the whole grid and counts columns from 0, so cijena is at index 1 even when
    // reached through the second view.
    EXPECT_EQ(grid.viewOf(2).model()->index(0, 1).data().toString(), "4,00");
}

TEST_F(ZebGrid, RestoringWithoutParkingSaysSoAndStillRestoresTheSources) {
    makeThreeGoods();
    zebgrid& grid = showGrid();
    // Set by hand in place of save_grid_status, so the column has something to restore while
    // cgRecordSource was not filled.
    grid.columns()[0]->comment = "naziv";
    const Shown& notice = user.pressAnyKey();
    grid.restore_grid_status();
    EXPECT_EQ(notice.text, "this.cgRecordSource ... nije definiran !");
    EXPECT_EQ(grid.columns()[0]->controlSource(), "naziv");
    // The record source keeps its value, as there is no parked name to put in its place.
    EXPECT_EQ(grid.recordSource(), "roba");
}

TEST_F(ZebGrid, TellsWhoEnteredTheRow) {
    makeThreeGoods(true);
    zebgrid& grid = showGrid();
    // SELECT 0 picks a free work area, so that creating q5kor does not close roba, and the last
    // line goes back to roba. The user with code 0 is there for the final check, with a code that
    // is not a number.
    execScript("CREATE DATABASE q5dataset\n"
               "SELECT 0\n"
               "CREATE TABLE q5kor (sifrak N(5), prezime C(20), ime C(15))\n"
               "INSERT INTO q5kor VALUES (12, 'Horvat', 'Ana')\n"
               "INSERT INTO q5kor VALUES (0, 'Nitko', 'Nula')\n"
               "SELECT roba");
    // Record 1 holds 12 and finds Horvat Ana. Record 2 holds a device name. Record 3 holds 7,
    // which q5kor lacks, and the message quotes it padded to the field's width of 6.
    const std::pair<int, QString> cases[] = {
        {1, "Korisnik je Horvat Ana"},
        {2, "Korisnik je uređaj PC#1   kod unosa nije vodila evidencija korisnika !"},
        {3, "Korisnik je '7     ' ili se kod unosa nije vodila evidencija korisnika !"},
    };
    for (const auto& [record, message] : cases) {
        execScript(QString("GO %1").arg(record));
        const Shown& box = user.answer("U redu");
        grid.getkorisnik();
        EXPECT_EQ(box.text, message);
        EXPECT_EQ(box.title, "Poruka");
        // The lookup reads another table, but roba must be the selected area again afterwards.
        EXPECT_EQ(cursors::WorkAreas::current().get()->alias(), Name("roba"));
    }
    // A code that is no number counts as 0.
    execScript("GO 3\nREPLACE korisnik WITH 'abc'");
    const Shown& box = user.answer("U redu");
    grid.getkorisnik();
    EXPECT_EQ(box.text, "Korisnik je Nitko Nula");
}

TEST_F(ZebGrid, WritesItsColumnsAsSetUpTextForAListGrid) {
    makeThreeGoods();
    zebgrid& grid = showGrid();
    grid.setColumnCount(3);
    // The alias is written roba here and ROBA on the third column, which the step that drops
    // aliases below depends on.
    grid.columns()[0]->setControlSource("roba.sifra");
    grid.columns()[0]->header()->setCaption("Šifra");
    grid.columns()[0]->setWidth(60);
    grid.columns()[2]->setControlSource("ROBA.cijena");
    grid.columns()[2]->header()->setCaption("Cijena");
    grid.columns()[2]->setWidth(80);
    // Leaves a gap in the column names, so the text has to be built from the columns that exist
    // and not from Column1 up to a count.
    grid.RemoveObject("Column2");
    // Called with 1, the method returns the text itself: source, caption and width joined by #,
    // with a semicolon between columns.
    EXPECT_EQ(grid.gengridcode(1), "   roba.sifra#Šifra#60;    ROBA.cijena#Cijena#80");

    // Without the marker the tool does nothing.
    EditorOpener editor;
    EXPECT_EQ(grid.gengridcode(0), "");
    // Also shows that the call with 1 above wrote no file.
    EXPECT_FALSE(fileExists(zeb_base::gridCodeFile));

    // A right click on the grid beside its rows runs it; "Ne" drops the alias written in its own case.
    writeFile(zeb_base::gridCodeMarker, "");
    const Shown& question = user.answer("Ne");
    QTableView& rows = grid.viewOf(1);
    // The point lies five pixels inside the lower right corner, beyond the two columns of 60 and
    // 80 and below the three rows, so the click hits no cell.
    user.click(*rows.viewport(), QPoint(rows.viewport()->width() - 5, rows.viewport()->height() - 5),
               Qt::RightButton);
    EXPECT_EQ(question.text, "Dodati Alias na kolone");
    EXPECT_EQ(question.buttons, (QStringList{"Da", "Ne"}));
    // The prefix roba. is gone from sifra, while ROBA.cijena keeps its own because the case
    // differs. The file is in code page 1250, where \x8A is Š, and its lines end in a bare CR.
    EXPECT_EQ(readFile(zeb_base::gridCodeFile), "*!GSG_V1.0_START Grid Source Generator\r"
                                                "THIS.cRecordSource = \"roba\"\r"
                                                "TEXT TO THIS.cInitGridString NOSHOW\r"
                                                "   sifra#\x8Aifra#60;\r"
                                                "   ROBA.cijena#Cijena#80\r"
                                                "ENDTEXT\r"
                                                "DODEFAULT()\r"
                                                "*!GSG_V1.0_END");
    ASSERT_EQ(editor.opened.size(), 1);
    EXPECT_TRUE(editor.opened[0].endsWith("GSG.TXT", Qt::CaseInsensitive));

    // Pasted into the creation method of a list grid, it sets the record source and the init string.
    const QString block = decodeText(readFile(zeb_base::gridCodeFile));
    // Runs the generated block as real code, so its syntax and the CR line ends are tested as
    // well. The text comes back with CR LF between its lines and none after the last.
    const Value made = execScript("DEFINE CLASS listgrid AS Custom\n"
                                  "cRecordSource = ''\n"
                                  "cInitGridString = ''\n"
                                  "PROCEDURE Init\n" +
                                  block +
                                  "\nENDPROC\n"
                                  "ENDDEFINE\n"
                                  "loGrid = CREATEOBJECT('listgrid')\n"
                                  "RETURN loGrid.cRecordSource + '|' + loGrid.cInitGridString");
    EXPECT_EQ(made, Value("roba|   sifra#Šifra#60;\r\n   ROBA.cijena#Cijena#80"));
}

TEST_F(ZebGrid, ASearchClassThatIsMissingIsAnErrorThatNamesIt) {
    makeThreeGoods();
    zebgrid& grid = showGrid();
    // With lsort off setorder would return before it creates the class, and no error would come.
    grid.lsort = true;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"FILTER", [&] { grid.filter(); }},
        {"AFIND", [&] { grid.find(cellOf(grid, 1)); }},
        {"COLVEX", [&] { grid.setorder(cellOf(grid, 1)); }},
    };
    for (const auto& [name, step] : steps) {
        // A class that the session defines as nothing is missing, whatever the program holds.
        session().registry.defineClass(name, {});
        const Error error = errorOf(step);
        EXPECT_EQ(error.number, errors::unknownClass);
        // The comparison is case sensitive, so the message has to give the class name in capitals.
        EXPECT_TRUE(error.message.contains(name)) << error.message.toStdString();
    }
}

} // namespace
} // namespace kelo::test

#include "zebgrid_test.moc"
