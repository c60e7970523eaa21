#include "platform/core/error.h"
#include "platform/expr/session.h"
#include "platform/script/script.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

// Keeps a small stock table in a folder of its own, opens it again, and prints what is in the warehouse:
// the framework's table files and program text, from an application that is not the launcher.

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "No folder to work in\n");
        return 2;
    }
    kelo::Session session;
    try {
        kelo::execScript(R"(
            CREATE TABLE stanje (sifra C(6), naziv C(20), kolicina N(10,3), cijena N(12,2))
            INSERT INTO stanje VALUES ("000001", "Vijak M8", 120, 0.35)
            INSERT INTO stanje VALUES ("000002", "Matica M8", 80.5, 0.12)
            INSERT INTO stanje VALUES ("000003", "Podloska", 12, 1.05)
            CLOSE ALL)");
        const kelo::Value total = kelo::execScript(R"(
            USE stanje
            LOCAL nUkupno
            nUkupno = 0
            SCAN
                nUkupno = nUkupno + ROUND(kolicina * cijena, 2)
            ENDSCAN
            RETURN STR(RECCOUNT()) + " artikla, vrijednost " + ALLTRIM(STR(nUkupno, 12, 2)))");
        std::printf("%s\n", qUtf8Printable(total.text().simplified()));
        return 0;
    } catch (const kelo::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
