#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "tests/support/postgres.h"
#include "tests/support/publisher.h"
#include "tests/support/session_test.h"
#include "tests/support/x_display.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

// The real program, on a display of its own, against web servers on loopback. The tests press the keys that
// its messages wait for, and read what it told the user from its standard error.

namespace kelo {
namespace {

using namespace std::chrono_literals;

constexpr const char* mainWindowTitle = "Nova verzija";
constexpr const char* scriptName = "upgrade_tovix.txt";
const QRegularExpression failure("^GREŠKA");

/// A script that says what it was given and what environment it runs in, and leaves a mark.
const QByteArray goodScript = R"(LPARAMETERS toConfig
? toConfig.UpgScriptSrcPath + "|" + toConfig.UpgScriptDstName + "|" + TRANSFORM(toConfig.CopyOnly)
? DTOC({^2024-03-07}) + "|" + IIF("ABC" = "AB" AND NOT "AB" = "ABC", "prefix", "exact") + "|Šđčćž"
STRTOFILE("ran", "ran.txt")
)";

struct Outcome {
    int status = -1;
    /// What the program told the user, a line for each message.
    QStringList told;
    /// What the script printed.
    QStringList printed;
};

class Downloader : public test::SessionTest {
protected:
    Downloader() {
        makeFolder("site");
        makeFolder("bin");
        makeFolder("runtime");
        QFile::setPermissions(sandbox.path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        install("downloader");
        writeFile("zlib.dll", "present");
    }

    /// The program under another name, with the publisher's key beside it.
    void install(const QString& stem) {
        program = sandbox.path("bin/" + stem);
        const QString built = QCoreApplication::applicationDirPath() + "/downloader";
        // A copy: a link would lead the program to its own folder, and the key beside it.
        ASSERT_TRUE(QFile::copy(built, program));
        writeFile(program + ".pub", publisher.publicKey());
        stem_ = stem;
    }

    /// Puts the file and the publisher's signature of it on the site.
    void publish(const QString& name, const QByteArray& content, const test::Signer& signer) {
        writeFile("site/" + name, content);
        writeFile("site/" + name + ".minisig", signer.sign(name, content));
    }

    void configure(const QString& address, const QString& name = {}, const QString& copyOnly = "false") {
        writeFile(stem_ + ".xml", to1250(QString(R"(<?xml version="1.0" encoding="windows-1250"?>
<data>
  <curconf><upgscriptsrcpath>%1</upgscriptsrcpath><upgscriptdstname>%2</upgscriptdstname>
    <copyonly>%3</copyonly></curconf>
</data>
)")
                                             .arg(address, name, copyOnly)));
    }

    /// Runs the program to its end. Each message that matches `waiting` must keep it waiting until a key is
    /// pressed; the test then presses one.
    Outcome launch(const QRegularExpression& waiting = {}, const std::function<void()>& meanwhile = {}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (offScreen) {
            environment.remove("DISPLAY");
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            environment.insert("DISPLAY", display.name());
            environment.insert("QT_QPA_PLATFORM", "xcb");
        }
        environment.insert("QT_LOGGING_RULES", "*.warning=false");
        environment.insert("XDG_RUNTIME_DIR", sandbox.path("runtime"));
        environment.insert("LSAN_OPTIONS", "print_suppressions=0:suppressions=" +
                                               test::sourcePath("tests/support/system_leaks.supp"));
        for (const QString& name : added.keys())
            environment.insert(name, added.value(name));
        environment.remove("http_proxy");
        if (!proxy.isEmpty())
            environment.insert("http_proxy", proxy);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(sandbox.path());
        process.setReadChannel(QProcess::StandardError);
        process.start(program, QStringList());
        EXPECT_TRUE(process.waitForStarted());
        if (meanwhile)
            meanwhile();
        if (HasFatalFailure()) {
            // What the test did went wrong; the program would only wait for more.
            process.kill();
            process.waitForFinished();
            return {};
        }

        Outcome result;
        QElapsedTimer quiet;
        qsizetype pressedAfter = 0; // the number of lines told when the last key was pressed
        QElapsedTimer total;
        total.start();
        const auto isWaiting = [&] {
            return !waiting.pattern().isEmpty() && !result.told.isEmpty() &&
                   waiting.match(result.told.last()).hasMatch();
        };
        while (process.state() != QProcess::NotRunning && !total.hasExpired(120'000)) {
            if (process.waitForReadyRead(50)) {
                while (process.canReadLine())
                    result.told.append(QString::fromUtf8(process.readLine()).chopped(1));
                quiet.start();
            } else if (isWaiting()) {
                // A key that the program was not yet ready for is pressed again, but only after a while: a
                // program that ends slowly must not look as if it had not waited.
                const bool isFirst = pressedAfter != result.told.size();
                if (!quiet.hasExpired(isFirst ? 300 : 3000))
                    continue;
                EXPECT_TRUE(!isFirst || process.state() == QProcess::Running) << "it did not wait";
                if (process.state() == QProcess::Running)
                    display.press(mainWindowTitle, "space");
                pressedAfter = result.told.size();
                quiet.start();
            }
        }
        if (process.state() != QProcess::NotRunning) {
            ADD_FAILURE() << "it did not end; it told " << result.told.join(" / ").toStdString();
            process.kill();
            process.waitForFinished();
        }
        const QString rest = QString::fromUtf8(process.readAllStandardError()).trimmed();
        if (!rest.isEmpty())
            result.told.append(rest.split(u'\n'));
        result.printed = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

    static QString fetching(const QString& address, const QString& file) {
        return "Download datoteke sa " + address + " -> " + file;
    }

    const test::Signer publisher;
    const test::XDisplay display;
    const test::FileServer site{sandbox.path("site")};
    QString program;
    QString proxy;
    /// Without a display, where nobody can press a key.
    bool offScreen = false;
    /// Given to the program beside the environment of the tests.
    QProcessEnvironment added;

private:
    QString stem_;
};

TEST_F(Downloader, AGoodScriptRunsWithItsConfiguration) {
    install("tovix");
    publish(scriptName, goodScript, publisher);
    const QString address = site.address("/") + scriptName;
    configure(address, "novi.txt", "true");
    writeFile("novi.txt", "STRTOFILE('stale', 'ran.txt')");

    const Outcome run = launch();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.printed, QStringList({address + "|novi.txt|.T.", "07.03.2024|prefix|Šđčćž"}));
    EXPECT_EQ(run.told, QStringList({fetching(address, "novi.txt"), "Upgrade u tijeku ... "}));
    EXPECT_EQ(readFile("ran.txt"), "ran");
    EXPECT_EQ(readFile("novi.txt"), goodScript);
}

TEST_F(Downloader, EveryBadSignatureIsRefusedAndTheScriptDeleted) {
    const QString address = site.address("/") + scriptName;
    const test::Signer stranger;
    const QByteArray other = "STRTOFILE('ran', 'ran.txt')";
    const struct {
        const char* kind;
        std::function<void()> prepare;
        QString reason;
    } cases[] = {
        {"tampered",
         [&] {
             publish(scriptName, goodScript, publisher);
             writeFile("site/" + QString(scriptName), QByteArray(goodScript).replace("07", "08"));
         },
         "datoteka ili njen potpis izmijenjeni su nakon potpisivanja"},
        {"unsigned",
         [&] {
             publish(scriptName, goodScript, publisher);
             removeFile("site/" + QString(scriptName) + ".minisig");
         },
         "datoteka nije potpisana"},
        {"another key", [&] { publish(scriptName, goodScript, stranger); },
         "datoteku nije potpisao izdavač programa"},
        {"another file renamed",
         [&] {
             publish("other.txt", other, publisher);
             for (const QString ending : {"", ".minisig"}) {
                 removeFile("site/" + QString(scriptName) + ending);
                 QFile::rename(sandbox.path("site/other.txt" + ending),
                               sandbox.path("site/") + scriptName + ending);
             }
         },
         "potpis pripada drugoj datoteci"},
        {"name swapped in the trusted comment",
         [&] {
             publish(scriptName, other, publisher);
             const QString signature = "site/" + QString(scriptName) + ".minisig";
             writeFile(
                 signature,
                 publisher.sign("other.txt", other).replace("file:other.txt", "file:upgrade_tovix.txt"));
         },
         "datoteka ili njen potpis izmijenjeni su nakon potpisivanja"},
        {"key in the current folder only",
         [&] {
             publish(scriptName, goodScript, publisher);
             QFile::rename(program + ".pub", sandbox.path("downloader.pub"));
         },
         "ključ izdavača downloader.pub nije pronađen uz program ili nije ispravan"},
    };
    configure(address);
    for (const auto& [kind, prepare, reason] : cases) {
        SCOPED_TRACE(kind);
        prepare();
        const QString refusal = "GREŠKA provjere potpisa upgrade_tovix.txt: " + reason +
                                ". Datoteka je obrisana, upgrade nije moguće izvršiti ! ";
        const Outcome run = launch(failure);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.told, QStringList({fetching(address, scriptName), refusal}));
        EXPECT_TRUE(run.printed.isEmpty());
        EXPECT_FALSE(fileExists(scriptName));
        EXPECT_FALSE(fileExists("ran.txt"));
        writeFile(program + ".pub", publisher.publicKey());
    }
}

TEST_F(Downloader, AFailedDownloadShowsItsCodeAndRunsNoOldScript) {
    test::WebServer server;
    server.serveRaw("/cut", "HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\nWAIT WINDOW 'half'");
    const struct {
        QString path;
        int code;
    } cases[] = {{"/missing", 404}, {"/cut", 4}};
    for (const auto& [path, code] : cases) {
        SCOPED_TRACE(path.toStdString());
        writeFile(scriptName, "STRTOFILE('stale', 'ran.txt')");
        configure(server.address(path));
        const QString notice = fetching(server.address(path), scriptName);
        const Outcome run = launch(failure);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.told,
                  QStringList({notice,
                               "GREŠKA download :" + QString::number(code) + notice +
                                   " download nije moguće izvršiti ! ",
                               "GREŠKA :" + QString::number(code) + " upgrade nije moguće izvršiti ! "}));
        EXPECT_FALSE(fileExists(scriptName));
        EXPECT_FALSE(fileExists("ran.txt"));
    }
}

TEST_F(Downloader, AStalledServerIsAFailedDownloadWithinTheLimit) {
    test::WebServer server;
    server.serveRaw("/stalled", "HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\nhalf", false);
    configure(server.address("/stalled"));
    QElapsedTimer took;
    took.start();
    const Outcome run = launch(failure);
    EXPECT_LT(took.elapsed(), 60'000);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.told.last(), "GREŠKA :6 upgrade nije moguće izvršiti ! ");
    EXPECT_FALSE(fileExists(scriptName));
}

TEST_F(Downloader, AnErrorInTheScriptEndsTheProgramAfterAKey) {
    const struct {
        const char* kind;
        QByteArray script;
        QString told;
    } cases[] = {
        {"raised", "LPARAMETERS toConfig\nx = 1\nERROR 'Šifra ne postoji.'\nSTRTOFILE('ran', 'ran.txt')",
         "Šifra ne postoji. (UPGRADE_TOVIX, 3)"},
        {"syntax", "x = 1\nIF x\nSTRTOFILE('ran', 'ran.txt')\n", "(UPGRADE_TOVIX, 2)"},
        {"endless recursion", "deeper()\nPROCEDURE deeper\ndeeper()\n", "(DEEPER, 3)"},
    };
    const QString address = site.address("/") + scriptName;
    configure(address);
    for (const auto& [kind, script, told] : cases) {
        SCOPED_TRACE(kind);
        publish(scriptName, script, publisher);
        const Outcome run = launch(QRegularExpression(R"(\(\w+, \d+\)$)"));
        EXPECT_EQ(run.status, 4);
        ASSERT_EQ(run.told.size(), 3) << run.told.join('\n').toStdString();
        EXPECT_EQ(run.told[1], "Upgrade u tijeku ... ");
        EXPECT_TRUE(run.told[2].endsWith(told)) << run.told[2].toStdString();
        EXPECT_FALSE(fileExists("ran.txt"));
        // The error handler's report is not involved.
        EXPECT_FALSE(fileExists("c:\\q_5\\exe\\error_log_downloader.txt"));
    }
}

TEST_F(Downloader, OffScreenAFailureEndsAtOnceWithItsTextAndStatus) {
    offScreen = true;
    const QString address = site.address("/") + scriptName;
    const struct {
        const char* kind;
        std::function<void()> prepare;
        int status;
        QString told;
    } cases[] = {
        {"script error",
         [&] { publish(scriptName, "LPARAMETERS toConfig\nERROR 'Šifra ne postoji.'\n", publisher); }, 4,
         "Šifra ne postoji. (UPGRADE_TOVIX, 2)"},
        {"unsigned",
         [&] {
             publish(scriptName, goodScript, publisher);
             removeFile("site/" + QString(scriptName) + ".minisig");
         },
         3,
         "GREŠKA provjere potpisa upgrade_tovix.txt: datoteka nije potpisana. Datoteka je obrisana, upgrade "
         "nije moguće izvršiti ! "},
        {"message box",
         [&] {
             publish(scriptName,
                     "MESSAGEBOX('Nema veze sa serverom.', 16, 'Greška')\nSTRTOFILE('ran', 'ran.txt')",
                     publisher);
         },
         4, "Nema veze sa serverom."},
        {"failed query, whose statement the data cursor shows before it closes the program",
         [&] {
             publish(scriptName,
                     "appset()\noappset.nconectiontype = 1\ncrecursor('select * from nema', 'c1')\n",
                     publisher);
         },
         4, "select * from nema"},
    };
    configure(address);
    for (const auto& [kind, prepare, status, told] : cases) {
        SCOPED_TRACE(kind);
        prepare();
        QElapsedTimer took;
        took.start();
        const Outcome run = launch();
        EXPECT_LT(took.elapsed(), 30'000);
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.told.value(run.told.size() - 1), told) << run.told.join('\n').toStdString();
        EXPECT_FALSE(fileExists("ran.txt"));
    }
}

TEST_F(Downloader, TheErrorHandlerThatAScriptInstallsClosesWithStatusOne) {
    publish(scriptName, "ON ERROR G_PORUKA(ERROR(), MESSAGE(), MESSAGE(1), PROGRAM(), LINENO())\nx = nema\n",
            publisher);
    configure(site.address("/") + scriptName);
    const Outcome run = launch({}, [&] { EXPECT_TRUE(display.press("Sistemska greška", "Return")); });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.told.last(), "Zatvaranje aplikacije ... ");
    EXPECT_TRUE(
        from1250(readFile("c:\\q_5\\exe\\error_log_downloader.txt")).contains("Linija           2\r"));
}

TEST_F(Downloader, ZlibIsFetchedWhenMissingAndKeptOnlyWhenSigned) {
    test::WebServer updates;
    proxy = updates.address();
    const QString address = "http://update.kelo.example/pub/hr/test/tovix/zlib.dll";
    configure(site.address("/missing.txt"));
    const test::Signer stranger;
    for (const test::Signer* signer : {&publisher, &stranger}) {
        removeFile("zlib.dll");
        updates.serve("/pub/hr/test/tovix/zlib.dll", "MZ library");
        updates.serve("/pub/hr/test/tovix/zlib.dll.minisig", signer->sign("zlib.dll", "MZ library"));
        const Outcome run = launch(failure);
        EXPECT_EQ(run.told.value(0), fetching(address, "zlib.dll"));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(fileExists("zlib.dll"), signer == &publisher);
    }
    EXPECT_TRUE(updates.requests().contains(address));
}

/// The sample upgrade as its user meets it: from the main window's menu an article is added on the articles
/// screen and a receipt with two lines entered on the documents screen, one article found with F5, the other
/// typed. The program has ended when it returns.
class Demo : public Downloader {
protected:
    static constexpr const char* mainTitle = "Merka - robno knjigovodstvo";

    void enterTheSampleRows() {
        publish(scriptName, readFile(test::sourcePath("examples/upgrade_tovix.txt")), publisher);
        configure(site.address("/") + scriptName);
        const Outcome run = launch({}, [&] { byKeys(); });
        EXPECT_EQ(run.status, 0) << run.told.join('\n').toStdString();
    }

    /// The values that a line's save works out: 10 x 0.90 = 9.00 at cost and 10 x 1.30 = 13.00 at the sales
    /// price; 5 x 0.84 = 4.20 and 5 x 1.20 = 6.00. The documents are of the day.
    static bool isEntered(const QString& rows, const std::function<QString(const QDate& day)>& expected,
                          const QDate& started) {
        return rows == expected(started) || rows == expected(QDate::currentDate());
    }

private:
    void use(const QString& title, const QStringList& keys, const QString& text = {}) {
        ASSERT_TRUE(display.focus(title)) << title.toStdString();
        display.keys(keys);
        if (!text.isEmpty())
            display.type(text);
    }

    // A save, and the opening or closing of an entry, empty the keyboard buffer, as the clerk's screens
    // always have: the next keys wait until the screen has done so.
    static void settle() { QThread::msleep(1500); }

    // Under a heavy load the screen may still be emptying its keyboard buffer when Esc comes, and lose it;
    // a screen that is still open after a while gets another Esc.
    void closeByEscape(const QString& title) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            use(title, {"Escape"});
            if (display.closed(title, 4000))
                return;
        }
        FAIL() << title.toStdString() << " stayed open";
    }

    void byKeys() {
        // The articles: Ctrl+N opens the edit form on a new row.
        use(mainTitle, {"F2"});
        use("Artikli", {"ctrl+n"});
        use("Artikl", {}, "3850000000048");
        use("Artikl", {"Tab"}, "Sol morska, 1 kg");
        use("Artikl", {"Tab", "space"});
        ASSERT_TRUE(display.closed("Artikl"));
        use("Artikli", {"Escape"});
        ASSERT_TRUE(display.closed("Artikli"));

        // A receipt: the header bar's add button, the number, "Snimi"; then the lines one after another.
        use(mainTitle, {"F4"});
        ASSERT_TRUE(display.focus("Dokumenti"));
        ASSERT_TRUE(display.click("Dokumenti", 22, 16));
        settle();
        use("Dokumenti", {"Tab", "Tab"}, "3");
        use("Dokumenti", {"Tab", "Tab", "Tab", "space"});
        settle();
        use("Dokumenti", {"ctrl+n"});
        settle();
        use("Dokumenti", {"F5"});
        use("Izbor artikla", {"Down", "Down", "Down", "Return"});
        ASSERT_TRUE(display.closed("Izbor artikla"));
        use("Dokumenti", {"Tab"}, "10");
        use("Dokumenti", {"Tab", "Tab"}, "0,90");
        use("Dokumenti", {"Tab"}, "1,30");
        use("Dokumenti", {"Tab", "space"});
        settle();
        use("Dokumenti", {}, "3850000000017");
        use("Dokumenti", {"Tab"}, "5");
        use("Dokumenti", {"Tab", "Tab"}, "0,84");
        use("Dokumenti", {"Tab"}, "1,20");
        // "Snimi" opens the next blank line, which Esc throws away; the second Esc closes the screen.
        use("Dokumenti", {"Tab", "space"});
        settle();
        use("Dokumenti", {"Escape"});
        settle();
        closeByEscape("Dokumenti");
        use(mainTitle, {"ctrl+q"});
    }
};

// The rows are read from the tables by a reader of the format that we did not write.
TEST_F(Demo, KeepsWhatItsUserEnteredByKeys) {
    const QDate started = QDate::currentDate();
    enterTheSampleRows();
    const QString rows = test::runPython(R"(
import dbfread
def rows(name, fields, keep=lambda row: True):
    for row in dbfread.DBF(name + '.dbf', encoding='cp1250'):
        if keep(row):
            print(name, *[row[field] for field in fields], sep='|')
rows('roba', ['SIFRASKLAD', 'SIFRA', 'NAZIV', 'JMJ', 'KORISNIK'], lambda row: row['ROBAID'] > 3)
rows('zaglavlj', ['SIFRASKLAD', 'OZNDOK', 'BROJDOK', 'TIPDOK', 'GODINA_OBR', 'DATDOK', 'KORISNIK'],
     lambda row: row['BROJDOK'] == '3')
rows('robprom', ['SIFRASKLAD', 'OZNDOK', 'BROJDOK', 'TIPDOK', 'DATDOK', 'BARKOD', 'ULAZ', 'NABAVNA_', 'ULAZ_NAV',
                 'CIJENA_', 'ULAZ_VRIJ'], lambda row: row['BROJDOK'] == '3' or row['ROBPROMID'] > 6)
)");
    EXPECT_TRUE(isEntered(
        rows,
        [](const QDate& day) {
            const QString date = day.toString(Qt::ISODate);
            return "roba|001|3850000000048|Sol morska, 1 kg|kom|DEMO\n"
                   "zaglavlj|001|PR|3|15|2026|" +
                   date + "|DEMO\nrobprom|001|PR|3|15|" + date +
                   "|3850000000048|10.0|0.9|9.0|1.3|13.0\nrobprom|001|PR|3|15|" + date +
                   "|3850000000017|5.0|0.84|4.2|1.2|6.0\n";
        },
        started))
        << rows.toStdString();
}

// The same screens on a server: psql reads the rows, whose keys the server's sequences gave.
TEST_F(Demo, OnTheServerKeepsWhatItsUserEnteredByKeys) {
    const QString server = test::freshPostgresDatabase();
    added.insert("DEMO_POSTGRES", server);
    const QDate started = QDate::currentDate();
    enterTheSampleRows();
    const QString rows =
        test::psql(server,
                   "select 'roba', robaID, sifrasklad, sifra, rtrim(naziv), jmj, rtrim(korisnik) from roba "
                   "where robaID > 3 union all "
                   "select 'zaglavlj', zaglavljID, sifrasklad, ozndok || rtrim(brojdok), tipdok, "
                   "datdok::text, rtrim(korisnik) from zaglavlj where zaglavljID > 5 order by 1, 2") +
        '\n' +
        test::psql(server,
                   "select robpromID, ozndok || rtrim(brojdok), datdok, barkod, ulaz, nabavna_, ulaz_nav, "
                   "cijena_, ulaz_vrij from robprom where robpromID > 6 order by robpromID");
    EXPECT_TRUE(isEntered(
        rows,
        [](const QDate& day) {
            const QString date = day.toString(Qt::ISODate);
            return "roba|4|001|3850000000048|Sol morska, 1 kg|kom|DEMO\n"
                   "zaglavlj|6|001|PR3|15|" +
                   date + "|DEMO\n7|PR3|" + date + "|3850000000048|10.000|0.9000|9.00|1.30|13.00\n8|PR3|" +
                   date + "|3850000000017|5.000|0.8400|4.20|1.20|6.00";
        },
        started))
        << rows.toStdString();
}

} // namespace
} // namespace kelo
