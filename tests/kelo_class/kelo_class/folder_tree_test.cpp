/*
 * Shows a folder table as a tree and works it through clicks, keys and its button bar. Rows are
 * written through `table` first; `showTree` then gives up that handle and opens the file as the
 * buffered cursor `cfolder`. Results are checked in three places that can differ: the nodes of the
 * tree, the cursor with its unsaved changes, and the file as Python reads it. Answers to dialogs
 * are queued before the action that raises them, in the order in which the dialogs come.
 */
#include "kelo_class/kelo_class/folder_picker.h"
#include "kelo_class/kelo_class/treecontainer.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/script/script.h"
#include "platform/tables/table.h"
#include "tests/support/screen_driver.h"

#include <QTreeView>

namespace kelo {
namespace {

using tables::FieldType;

const QString rootKey = "A0000000000000000000000000000001";
const QString docsKey = "B0000000000000000000000000000002";
const QString billsKey = "C0000000000000000000000000000003";
const QString oldKey = "D0000000000000000000000000000004";
const QString otherKey = "E0000000000000000000000000000005";

/// A folder table on disk, opened as `cfolder` with table buffering, as the document screens keep it.
class FolderTree : public test::ScreenTest {
protected:
    FolderTree() {
        table =
            tables::Table::create("folderi", {{.name = "treekey", .width = 32},
                                              {.name = "treeparent", .width = 32},
                                              {.name = "treetext", .width = 40},
                                              {.name = "nbar", .type = FieldType::Numeric, .width = 5},
                                              {.name = "privatef", .type = FieldType::Numeric, .width = 1},
                                              {.name = "rstatus", .type = FieldType::Numeric, .width = 1},
                                              {.name = "korisnik", .width = 30},
                                              {.name = "tip_upd", .width = 1},
                                              {.name = "datum_upd", .type = FieldType::DateTime}});
        // This user name is what a deletion stamps into `korisnik`, as the rows read from disk
        // show.
        execScript("appset()\noappset.ckorisnik = 'ANA'");
    }

    void addFolder(const QString& key, const QString& parent, const QString& text, int order) {
        // The numbers are column positions: 3 is `nbar` and 5 is `rstatus`. Position 4,
        // `privatef`, and the three stamp columns after 5 are not set, so a stamp found later
        // comes from the code under test.
        table->append({{0, key}, {1, parent}, {2, text}, {3, order}, {5, 0}});
    }

    /// The usual tree: Dokumenti with Računi (order 1) and Stari (order 4) below it, and Ostalo.
    void addUsualFolders() {
        // Parents are added before their children, since the tree reports and leaves out a row
        // whose parent it has not met yet.
        addFolder(rootKey, "", "Dokumenti", 0);
        addFolder(docsKey, rootKey, "Računi", 1);
        addFolder(billsKey, docsKey, "Ulazni", 1);
        addFolder(oldKey, rootKey, "Stari", 4);
        addFolder(otherKey, "", "Ostalo", 0);
    }

    // Call this after the last `addFolder`, because it empties `table`. Messages about misplaced
    // rows appear while the tree is built, so their answers must be queued before this call.
    treecontainer& showTree() {
        table.reset();
        // Mode 5 is optimistic table buffering: changes stay in the cursor until TABLEUPDATE
        // writes them, and a row that someone else changed meanwhile causes a conflict.
        execScript("USE folderi ALIAS cfolder\n= CURSORSETPROP('Buffering', 5, 'cfolder')");
        auto& tree = form->add<treecontainer>("Treecontainer1");
        // The tree reads its rows through this alias, so it is set before the form initialises and
        // shows.
        tree.calias = "cfolder";
        (new QVBoxLayout(form->surface()))->addWidget(tree.widget());
        form->setWidth(360);
        form->setHeight(420);
        form->initialize();
        form->Show();
        return tree;
    }

    /// A button of the tree's bar, which has pictures and no captions.
    void press(treecontainer& tree, const char* button) {
        user.click(dynamic_cast<Control&>(*tree.member("command")->member(button)));
    }

    static QTreeView& viewOf(treecontainer& tree) { return *static_cast<QTreeView*>(tree.tree().widget()); }

    void clickFolder(treecontainer& tree, const QString& text) {
        QTreeView& view = viewOf(tree);
        // The limit of 1 stops the search at the first hit, so the assertion below catches a
        // missing folder but not two folders with the same name. The search is recursive because
        // the folders can lie at any depth.
        const QModelIndexList found = view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                          Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // `visualRect` is empty for a node inside a collapsed branch, so the folders above the
        // wanted one must be expanded.
        user.click(*view.viewport(), view.visualRect(found.front()).center());
    }

    /// The tree as it shows: a line per node, indented by its depth, with its tag.
    static QStringList shownTree(treecontainer& tree, const QString& key = {}, int depth = 0) {
        // Walks the tree depth first, a parent before its children, starting at the top level with
        // the empty key. Računi, at depth 1 with order 1, gives "  Računi 1,": two blanks, the
        // text, then the tag, which is the order and a comma.
        QStringList lines;
        for (const QString& child : tree.tree().childKeys(key)) {
            const TreeView::Node node = *tree.tree().node(child);
            lines.append(QString(2 * depth, u' ') + node.text + " " + node.tag + (node.bold ? " bold" : ""));
            lines.append(shownTree(tree, child, depth + 1));
        }
        return lines;
    }

    /// The rows as an independent reader finds them in the file: text, order, status, user and kind.
    static QString rowsOnDisk() {
        // Rows come in file order, not in tree order, and changes still in the buffer are missing.
        // The last column tells whether `datum_upd` is filled, since the time itself would differ
        // from run to run.
        return test::runPython(R"(
import dbfread
for row in dbfread.DBF('folderi.dbf'):
    print(row['TREETEXT'], row['NBAR'], row['RSTATUS'], row['KORISNIK'], row['TIP_UPD'],
          row['DATUM_UPD'] is not None, sep='|')
)");
    }

    static Value field(const QString& expression) { return evaluate(expression); }

    // Null once `showTree` has run, so no rows can be added through it after that.
    tables::TablePtr table;
    std::shared_ptr<Form> form = construct<Form>();
};

TEST_F(FolderTree, ShowsTheFoldersWithTheirImagesAndOrder) {
    addUsualFolders();
    treecontainer& tree = showTree();
    EXPECT_EQ(shownTree(tree), (QStringList{"Dokumenti 0, bold", "  Računi 1,", "    Ulazni 1,", "  Stari 4,",
                                            "Ostalo 0, bold"}));
    const TreeView::Node top = *tree.tree().node(rootKey);
    const TreeView::Node inner = *tree.tree().node(docsKey);
    // A top-level folder keeps image 3 whether selected or not, while an inner one changes from 1
    // to 2. The list has three images, so the numbers count from 1.
    EXPECT_EQ((std::array{top.image, top.selectedImage, inner.image, inner.selectedImage}),
              (std::array{3, 3, 1, 2}));
    EXPECT_TRUE(top.expanded && inner.expanded);
    EXPECT_EQ(tree.tree().imageList()->imageCount(), 3);
    EXPECT_FALSE(tree.tree().imageList()->image(2).isNull());
    EXPECT_EQ(user.focused(), "oleTree");

    clickFolder(tree, "Ulazni");
    user.screenshot("treecontainer");
    EXPECT_EQ(tree.nodekey, billsKey);
    // This is the clicked folder's own key, not the key of Računi above it.
    EXPECT_EQ(tree.parentnodekey, billsKey);
    EXPECT_EQ(tree.cfullpath, "Dokumenti\\Računi\\Ulazni");
    EXPECT_EQ(tree.member("labkey")->get("Caption").text(), billsKey);
    // The click also moves the cursor to the folder's row. The field is 40 wide, so the 6 letters
    // of "Ulazni" are followed by 34 blanks.
    EXPECT_EQ(field("cfolder.treetext"), Value("Ulazni" + QString(34, u' ')));
    // Moving by keyboard has to update the path just as a click does. The node above Ulazni is its
    // parent, Računi.
    user.type("{Up}");
    EXPECT_EQ(tree.cfullpath, "Dokumenti\\Računi");

    EXPECT_EQ(tree.returnprop("KEY"), Value(docsKey));
    EXPECT_EQ(tree.returnprop("text"), Value("Računi"));
    // An unknown property name gives false and a wait message instead of an error. Letter case
    // does not matter, as "KEY" and "text" above show.
    EXPECT_EQ(tree.returnprop("Naziv"), Value(false));
    EXPECT_EQ(user.waitTexts(), QStringList{" POGREŠAN PARAMETAR "});
}

TEST_F(FolderTree, RowsThatComeBeforeTheirParentsAreReportedAndLeftOut) {
    // Ulazni precedes its parent, Siroče names a parent that is not in the table, and Sam svoj is
    // its own parent. Ulazni stays out even though Računi arrives two rows later, so rows are not
    // tried a second time.
    addFolder(billsKey, docsKey, "Ulazni", 1);
    addFolder(rootKey, "", "Dokumenti", 0);
    addFolder(docsKey, rootKey, "Računi", 1);
    addFolder(oldKey, "F0000000000000000000000000000006", "Siroče", 1);
    addFolder(otherKey, otherKey, "Sam svoj", 1);
    const test::Shown& first = user.answer("U redu");
    const test::Shown& second = user.answer("U redu");
    const test::Shown& third = user.answer("U redu");
    treecontainer& tree = showTree();
    EXPECT_EQ(first.text.trimmed(), "Greška u čvoru " + billsKey + "\n Parent " + docsKey);
    EXPECT_TRUE(second.text.contains("Greška u čvoru " + oldKey));
    EXPECT_TRUE(third.text.contains("Greška u čvoru " + otherKey));
    EXPECT_EQ(shownTree(tree), (QStringList{"Dokumenti 0, bold", "  Računi 1,"}));
}

TEST_F(FolderTree, NewFoldersTakeTheNextOrderBelowTheSelectedOne) {
    addUsualFolders();
    treecontainer& tree = showTree();
    int added = 0;
    // Counts the calls of the hook. Three folders are added and the fourth dialog is cancelled, so
    // 3 also shows that a cancelled one does not call it.
    tree.overrideMethod("afternewf", [&added](Object&, Arguments&) { return Value(++added); });

    press(tree, "addf"); // nothing selected: a top-level folder without a question
    clickFolder(tree, "Dokumenti");
    user.answerByKeys("Ponude{Enter}");
    press(tree, "addf");
    clickFolder(tree, "Ponude");
    user.answerByKeys("Prva{Enter}");
    press(tree, "addf");
    user.answer("Odustajem");
    press(tree, "addf");
    EXPECT_EQ(added, 3);
    // Ponude gets 5, one more than the 4 of Stari, though just two folders stood beside it; a
    // count would have given 3. Prva is the first below Ponude and gets 1.
    EXPECT_EQ(shownTree(tree), (QStringList{"Dokumenti 0, bold", "  Računi 1,", "    Ulazni 1,", "  Stari 4,",
                                            "  Ponude 5,", "    Prva 1,", "Ostalo 0, bold", "Root 0,"}));

    // Only the four fields are written; the tree leaves the saving to the holding form.
    execScript("SELECT cfolder\n= TABLEUPDATE(.T., .T.)");
    const QStringList rows = rowsOnDisk().split('\n', Qt::SkipEmptyParts);
    // The first five rows are the usual folders; the new ones follow in the order they were added.
    // Their stamp columns stay empty.
    EXPECT_EQ(rows.mid(5), (QStringList{"Root|0|0|||False", "Ponude|5|0|||False", "Prva|1|0|||False"}));
    const Value key = field("cfolder.treekey");
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(key.text()).hasMatch())
        << key.text().toStdString();
    // The parent stored in the row must agree with the one the tree holds for the same key.
    EXPECT_EQ(field("cfolder.treeparent"), Value(tree.tree().ParentKey(key.text().trimmed())));
}

TEST_F(FolderTree, RenamingChangesOnlyTheName) {
    addUsualFolders();
    treecontainer& tree = showTree();
    press(tree, "editf"); // nothing selected: nothing happens
    clickFolder(tree, "Stari");
    // Five backspaces remove the five letters of "Stari" before the new name is typed.
    user.answerByKeys("{End}{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}Arhiva{Enter}");
    press(tree, "editf");
    clickFolder(tree, "Arhiva");
    user.answerByKeys("{Home}{Shift+End}{Del}{Enter}"); // an empty name changes nothing
    press(tree, "editf");
    EXPECT_EQ(shownTree(tree)[3], "  Arhiva 4,");
    execScript("SELECT cfolder\n= TABLEUPDATE(.T., .T.)");
    // The order stays 4 and the stamp columns stay empty: a rename, unlike a deletion, leaves no
    // user or time.
    EXPECT_EQ(rowsOnDisk().split('\n')[3], "Arhiva|4|0|||False");
}

TEST_F(FolderTree, DeletingMarksAndStampsEveryFolderBelowDepthFirst) {
    addUsualFolders();
    // Added last, so it is the last line on disk although the tree shows it below Računi.
    addFolder("F0000000000000000000000000000006", docsKey, "Izlazni", 2);
    treecontainer& tree = showTree();
    QStringList order;
    execScript("SELECT cfolder"); // the stamps go on the cursor's rows wherever the user is
    // The hook should run once for the whole branch, not once for each folder in it, and not at
    // all when the user declines.
    tree.overrideMethod("afterdeletef", [&order](Object&, Arguments&) {
        order.append("afterdeletef");
        return Value();
    });

    press(tree, "deletef"); // nothing selected: no question
    clickFolder(tree, "Dokumenti");
    const test::Shown& question = user.answer(" Ne ");
    press(tree, "deletef");
    EXPECT_EQ(question.title, "Pazite");
    EXPECT_EQ(question.buttons, (QStringList{" Ne ", " Da "}));
    EXPECT_TRUE(question.text.contains("Sigurni ste da želite obrisati označenu mapu ?"));
    // Six lines are the five usual folders and Izlazni, so declining removed nothing.
    EXPECT_EQ(shownTree(tree).size(), 6);

    user.answer(" Da ");
    press(tree, "deletef");
    user.screenshot("treecontainer_deleted");
    EXPECT_EQ(shownTree(tree), QStringList{"Ostalo 0, bold"});
    EXPECT_EQ(order, QStringList{"afterdeletef"});
    // No TABLEUPDATE is called here, so the deletion wrote these rows itself. Dokumenti, the
    // chosen folder, is marked but not stamped; the four folders below it have the mark, the user,
    // the kind and the time. Ostalo lies outside the branch and is unchanged.
    EXPECT_EQ(rowsOnDisk(), "Dokumenti|0|1|||False\n"
                            "Računi|1|1|ANA|B|True\n"
                            "Ulazni|1|1|ANA|B|True\n"
                            "Stari|4|1|ANA|B|True\n"
                            "Ostalo|0|0|||False\n"
                            "Izlazni|2|1|ANA|B|True\n");
}

// The counterpart of deleting a whole branch: with nothing below the folder, the mark waits in the
// buffer for whoever holds the cursor to save it.
TEST_F(FolderTree, AFolderWithoutSubFoldersIsOnlyMarkedInTheBuffer) {
    addUsualFolders();
    treecontainer& tree = showTree();
    clickFolder(tree, "Ostalo");
    user.answer(" Da ");
    press(tree, "deletef");
    EXPECT_EQ(field("cfolder.rstatus"), Value(1));
    // State 2 means the field was edited and not yet written, which fits the old 0 still found on
    // disk below.
    EXPECT_EQ(field("GETFLDSTATE('rstatus', 'cfolder')"), Value(2));
    EXPECT_EQ(rowsOnDisk().split('\n')[4], "Ostalo|0|0|||False");
}

TEST_F(FolderTree, AFailedWriteAndALoopOfParentsAreReported) {
    addUsualFolders();
    // The extra row closes a ring: Dokumenti is above Računi, which is above a row with the key of
    // Dokumenti again. Following children by key alone would never end.
    addFolder(rootKey, docsKey, "Dvojnik", 2); // a second row of the top folder's key, below its own child
    const test::Shown& misplaced = user.answer("U redu");
    treecontainer& tree = showTree();
    EXPECT_TRUE(misplaced.text.contains("Greška u čvoru " + rootKey));

    // Stari is renamed here and then changed by another user, so its write conflicts.
    clickFolder(tree, "Stari");
    user.answerByKeys("{End}ji{Enter}");
    user.answer("U redu"); // the tree is built again after the new name
    press(tree, "editf");
    // Opening the table a second time changes the row on disk behind the buffer of `cfolder`. The
    // pending new name for Stari then no longer matches what was read, so writing it fails.
    execScript("USE folderi AGAIN IN 0 ALIAS drugi\nREPLACE treetext WITH 'Tuđe' FOR treekey = '" + oldKey +
               "' IN drugi\nUSE IN drugi");
    clickFolder(tree, "Dokumenti");
    // The three answers serve one press, in this order: the question, the failed write, and the
    // message that names the repeated key.
    user.answer(" Da ");
    const test::Shown& failure = user.answer(" Ok ");
    const test::Shown& loop = user.answer("U redu");
    press(tree, "deletef");
    EXPECT_EQ(failure.title, "Pazite");
    EXPECT_TRUE(failure.text.startsWith(" Podatak postoji promjena nije snimljena ! \n"))
        << failure.text.toStdString();
    EXPECT_TRUE(loop.text.contains("Greška u čvoru " + rootKey)) << loop.text.toStdString();
    EXPECT_EQ(field("cfolder.rstatus"), Value(1)); // the marks stay in the buffer
}

TEST_F(FolderTree, TheHiddenButtonsExportAndRebuild) {
    addUsualFolders();
    // The target exists and is empty beforehand, so the export has to replace its content.
    writeFile("izvoz.dbf", "");
    treecontainer& tree = showTree();
    // These two buttons are hidden by default and must be made visible before the user can click
    // them.
    Object& command = *tree.member("command");
    for (const char* button : {"exportf", "refreshf"})
        command.member(button)->set("Visible", true);
    clickFolder(tree, "Ostalo");
    user.whenShown([this](const test::Shown&) { user.type("izvoz.dbf{Enter}"); });
    press(tree, "exportf");
    // All five rows are exported although Ostalo was selected, so the selection does not limit the
    // export.
    EXPECT_EQ(test::runPython("import dbfread\n"
                              "print(*(row['TREETEXT'] for row in dbfread.DBF('izvoz.dbf')), sep='|')"),
              "Dokumenti|Računi|Ulazni|Stari|Ostalo\n");

    // The row goes straight into the cursor, so the tree learns of it when it is rebuilt. No order
    // is given, hence the tag "0,".
    execScript("INSERT INTO cfolder (treekey, treeparent, treetext) VALUES ('F6', '" + otherKey +
               "', 'Nova')");
    press(tree, "refreshf");
    EXPECT_EQ(shownTree(tree).mid(4), (QStringList{"Ostalo 0, bold", "  Nova 0,"}));
}

TEST_F(FolderTree, ThePickerHandsBackTheChosenKey) {
    addUsualFolders();
    table.reset();
    // `showTree` is not used, because the picker brings its own form and tree and needs just the
    // open `cfolder` cursor.
    execScript("USE folderi ALIAS cfolder");
    // The three reactions queued here serve the three `getkvldir` calls below in turn: choose
    // Ulazni, cancel, and confirm without having clicked a folder. The last two both give an empty
    // key.
    user.whenShown([this](const test::Shown& shown) {
        auto& body = dynamic_cast<getkvlfolderc&>(*shown.form->member("ctreecontainer"));
        auto& tree = dynamic_cast<treecontainer&>(*body.member("Treecontainer1"));
        // The bar with the add, rename and delete buttons is hidden in the picker, so folders can
        // be chosen there but not changed through it.
        EXPECT_FALSE(tree.member("command")->get("Visible").logical());
        clickFolder(tree, "Ulazni");
        EXPECT_EQ(body.member("putanja")->get("Value"), Value("Dokumenti\\Računi\\Ulazni"));
        user.screenshot("getkvlfolderf");
        user.click("Odabir");
    });
    const test::Shown& picker = user.answer("Odustajem");
    user.answer("Odabir"); // before any click
    EXPECT_EQ(evaluate("getkvldir('')"), Value(billsKey));
    EXPECT_EQ(evaluate("getkvldir('')"), Value(""));
    EXPECT_EQ(picker.title, "Odaberite putanju");
    EXPECT_EQ(evaluate("getkvldir('')"), Value(""));
}

} // namespace
} // namespace kelo
