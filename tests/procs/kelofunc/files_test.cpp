/*
 * Covers the helpers that scripts use for archives, ini files, text, starting programs and file
 * dialogs. The fixture lays out a small folder tree that the archive tests pack and unpack.
 * Answers to boxes and dialogs are given to the user driver before the call that opens them, since
 * that call returns only after the dialog is closed. Most helpers are reached through scripts,
 * some also directly.
 */
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/expr/expression.h"
#include "platform/host/archive.h"
#include "platform/script/script.h"
#include "platform/ui/wait.h"
#include "procs/kelofunc/alias_list.h"
#include "procs/kelofunc/file_dialog.h"
#include "procs/kelofunc/ini_file.h"
#include "procs/kelofunc/xml_text.h"
#include "tests/support/screen_driver.h"

#include <QDir>
#include <QFileDialog>
#include <QRandomGenerator>
#include <QThread>

namespace kelo::test {
namespace {

class Files : public ScreenTest {
protected:
    Files() {
        makeFolder("data\\set1\\Sub");
        writeFile("data\\set1\\a.txt", "a");
        // The capitals in the names let the tests show that file patterns and paths match in any
        // case.
        writeFile("data\\set1\\Sub\\b.DBF", "b");
    }

    static int packToFloppy() { return execScript("RETURN vorarc('data\\set1', 'A:\\KOPIJA.ARC')").toInt(); }
};

TEST_F(Files, ArchivesArePackedAndUnpackedUnderAWaitMessage) {
    EXPECT_EQ(execScript("RETURN vorarc('data\\set1', 'b.arc')"), Value(0));
    // The pattern takes b.DBF from the subfolder and leaves a.txt out. Paths in the archive begin
    // with the packed folder's own name, hence out\set1.
    EXPECT_EQ(execScript("RETURN vorunarc('b.arc', 'out', '*.dbf')"), Value(0));
    EXPECT_TRUE(fileExists("out\\set1\\sub\\b.DBF"));
    EXPECT_FALSE(fileExists("out\\set1\\a.txt"));
    EXPECT_EQ(execScript("RETURN vorunarc('b.arc', 'out')"), Value(0));
    EXPECT_EQ(readFile("out\\set1\\a.txt"), "a");
    EXPECT_EQ(user.waitTexts(),
              QStringList({"Kompresija podataka data\\set1->b.arc ...",
                           "Dekompresija podataka b.arc->out ...", "Dekompresija podataka b.arc->out ..."}));
    EXPECT_EQ(waitText(), "");
    EXPECT_EQ(execScript("RETURN vorunarc('none.arc', 'out', 5)"), Value(2));
    // A missing source gives 2 and leaves the archive made earlier in place.
    EXPECT_EQ(execScript("RETURN vorarc('data\\none', 'b.arc')"), Value(2));
    EXPECT_TRUE(fileExists("b.arc"));
}

TEST_F(Files, FloppyDisksAreAskedForInABox) {
    // Random bytes hardly compress, so the archive needs a second disk. The fixed seed gives the
    // same bytes in each run.
    QByteArray noise(2'000'000, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& byte : noise)
        byte = static_cast<char>(random.bounded(256));
    writeFile("data\\set1\\veliki.bin", noise);
    makeFolder("A:\\");
    // Each disk reports room for exactly one volume, whatever the real drive has free.
    session().service<DriveSpace>().freeBytes = [](const QString&) { return volumeSize; };
    const Shown& first = user.answerByKeys("{Enter}");
    user.answerByKeys("{Enter}");
    EXPECT_EQ(packToFloppy(), 0);
    EXPECT_EQ(first.text, "Insert Backup Disk 1 in Drive");
    EXPECT_EQ(first.buttons.size(), 2);
    EXPECT_TRUE(fileExists("A:\\KOPIJA.ARC.002"));
    EXPECT_EQ(execScript("RETURN vorunarc('A:\\KOPIJA.ARC', 'out')"), Value(0));
    EXPECT_EQ(readFile("out\\set1\\veliki.bin"), noise);

    // Esc at the request for a disk gives up the packing with code 5.
    user.answerByKeys("{Esc}");
    EXPECT_EQ(packToFloppy(), 5);
}

TEST_F(Files, ReadIniMakesTextVariables) {
    // A line is split at its first "=", so put keeps "C:\a=b", and blanks around both parts are
    // dropped. Lines that begin with "*", lack "=" or have an impossible name make no variable.
    writeFile("postav.ini", "* komentar = ne\r\n"
                            "  ime = Vrijednost s razmakom  \r\n"
                            "broj=5\n"
                            "bez jednakosti\n"
                            "\n"
                            "1los = x\n"
                            "postoji = novo\n"
                            "dugi=" +
                                QByteArray(300, 'x') +
                                "\r\n"
                                "put = C:\\a=b\r\n"
                                "šifra = čćž");
    // The existing 7 is replaced by text, and a missing file raises no error.
    execScript("PUBLIC postoji\npostoji = 7\nreadini('postav.ini')\nreadini('nema.ini')");
    EXPECT_EQ(evaluate("ime"), Value("Vrijednost s razmakom"));
    EXPECT_EQ(evaluate("broj"), Value("5"));
    EXPECT_EQ(evaluate("postoji"), Value("novo"));
    EXPECT_EQ(evaluate("put"), Value("C:\\a=b"));
    EXPECT_EQ(evaluate("šifra"), Value("čćž"));
    // Only the first 254 characters of a line count, and "dugi=" takes 5 of them, which leaves
    // 249.
    EXPECT_EQ(evaluate("dugi"), Value(QString(254 - 5, u'x')));
    EXPECT_FALSE(variables().exists("komentar"));
    EXPECT_FALSE(variables().exists("* komentar"));
    EXPECT_FALSE(variables().exists("1los")); // no variable can have that name
}

TEST_F(Files, TextHelpers) {
    // The ampersand has to be replaced before the other characters, or the ones in "&lt;" would be
    // escaped again. Input that is already escaped is not recognised, so "&amp;" becomes
    // "&amp;amp;".
    EXPECT_EQ(f_xmlsupst("a & b < c > \"d\" 'e' &amp;"),
              "a &amp; b &lt; c &gt; &quot;d&quot; &apos;e&apos; &amp;amp;");
    EXPECT_EQ(execScript("RETURN f_xmlsupst('R&D <x>')"), Value("R&amp;D &lt;x&gt;"));
    // From a name with dots the second part is kept, so merka.robprom.sifra gives robprom; a name
    // without a dot stays whole.
    const std::pair<QString, QString> lists[] = {
        {"a.x, b.y,z", "x,y,z"},
        {"merka.robprom.sifra , t.naziv", "robprom,naziv"},
        {"", ""},
        {"x.", ""},
    };
    for (const auto& [list, expected] : lists)
        EXPECT_EQ(removealias(list), expected) << list.toStdString();
    EXPECT_EQ(execScript("RETURN removealias('a.x, b.y, z')"), Value("x,y,z"));
}

TEST_F(Files, WinExecCmdStartsWithoutWaitingAndReportsWhatCannotStart) {
    execScript("WinExecCmd('/bin/sh -c \"echo started > started.txt\"')");
    // The shell makes the file before it writes to it.
    const auto written = [] { return fileExists("started.txt") && readFile("started.txt") == "started\n"; };
    // The program runs on its own, so the test polls for its output, at most 200 times 20 ms, or
    // about 4 seconds.
    for (int tries = 0; tries < 200 && !written(); ++tries)
        QThread::msleep(20);
    EXPECT_EQ(readFile("started.txt"), "started\n");
    const Shown& box = user.answerByKeys("{Enter}");
    execScript("WinExecCmd('no_such_program_anywhere x')");
    EXPECT_EQ(box.text, "Greška kod izvođenjanj komande WinExec :no_such_program_anywhere x");
    EXPECT_EQ(user.waitTexts(),
              QStringList({"/bin/sh -c \"echo started > started.txt\"", "no_such_program_anywhere x"}));
}

TEST_F(Files, MgetfileReturnsTheChosenNames) {
    writeFile("b.txt", "b");
    writeFile("c.dbf", "c");
    const QString here = QDir::toNativeSeparators(QDir::currentPath());
    writeFile("a.txt", "a");
    QString filter;
    const Shown& dialog = user.whenShown([&](const Shown& shown) {
        // The filter must be read while the dialog is open.
        filter = qobject_cast<QFileDialog*>(shown.window.data())->selectedNameFilter();
        user.type("a.txt{Enter}");
    });
    // Each filter is a label and a pattern joined by "~", with a line break between filters. Each
    // chosen name is followed by a line break.
    EXPECT_EQ(mgetfile("Tekst~*.txt\r\nTablice~*.dbf", false, false, false, "Odaberi", false),
              here + "/a.txt\r\n");
    EXPECT_EQ(dialog.title, "Odaberi");
    EXPECT_EQ(filter, "Tekst"); // the first filter given, after "All Files (*.*)"

    // The last argument, .T., allows several files, which are typed in quotes.
    user.whenShown([&](const Shown&) { user.type("\"a.txt\" \"b.txt\"{Enter}"); });
    EXPECT_EQ(execScript("RETURN mgetfile('Tekst~*.txt', 1, 2, 3, 'Više', .T.)"),
              Value(here + "/a.txt\r\n" + here + "/b.txt\r\n"));

    user.whenShown([&](const Shown&) { user.type("{Esc}"); });
    // A cancelled dialog gives a lone line break, not an empty text, so callers cannot test for
    // emptiness.
    EXPECT_EQ(execScript("RETURN mgetfile('')"), Value("\r\n"));
}

TEST_F(Files, TheFileDialogClassKeepsItsFiltersAndResults) {
    execScript("PUBLIC o\no = CREATEOBJECT('CommonGetFileDialog')");
    EXPECT_EQ(evaluate("o.afilterlist[1, 1] + '|' + o.afilterlist[1, 2]"), Value("All Files (*.*)|*.*"));
    EXPECT_EQ(evaluate("o.nfilterindex"), Value(0));
    EXPECT_EQ(evaluate("o.lallowmultiselect"), Value(false));
    execScript("o.AddFilter('Tablice', '*.dbf;*.cdx')");
    // The new filter goes to row 2, after the default one, and becomes the selected one.
    EXPECT_EQ(evaluate("o.nfilterindex"), Value(2));
    // .F. leaves one row that shows all files, while .T. leaves a blank row.
    execScript("o.ClearFilters(.F.)");
    EXPECT_EQ(evaluate("ALEN(o.afilterlist, 1)"), Value(1));
    EXPECT_EQ(evaluate("o.afilterlist[1, 1]"), Value("All files (*.*)"));
    execScript("o.ClearFilters(.T.)");
    EXPECT_EQ(evaluate("o.afilterlist[1, 1]"), Value(""));

    user.whenShown([&](const Shown&) { user.type("novi.txt{Enter}"); });
    execScript("o.ClearFilters(.F.)\no.ctitlebartext = 'Spremi'\no.cinitialdirectory = 'x'");
    // The folder is made after its name is set but before the dialog opens, which is when it is
    // needed.
    makeFolder("x");
    EXPECT_EQ(evaluate("o.GetSaveFileName()"), Value(1));
    const QString folder = QDir::toNativeSeparators(nativePath("x"));
    EXPECT_EQ(evaluate("o.cfilename"), Value(folder + "/novi.txt"));
    // The path has no slash at its end, and cfiletitle holds just the file name. The file itself
    // need not exist for saving.
    EXPECT_EQ(evaluate("o.cfilepath"), Value(folder));
    EXPECT_EQ(evaluate("o.cfiletitle"), Value("novi.txt"));
    EXPECT_EQ(evaluate("o.nfilecount"), Value(1));
    EXPECT_EQ(evaluate("o.nfilterindex"), Value(1));
    user.whenShown([&](const Shown&) { user.type("{Esc}"); });
    EXPECT_EQ(evaluate("o.GetOpenFileName()"), Value(0));
}

} // namespace
} // namespace kelo::test
