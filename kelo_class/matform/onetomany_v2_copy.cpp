// Copying the lines of one document (or of a write-off list) and pasting them into another.

#include "kelo_class/crecordset/rtool.h"
#include "kelo_class/matform/onetomany_v2.h"
#include "kelo_class/zeb_base/controls.h"
#include "platform/cursors/cursor.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/session.h"
#include "platform/expr/variables.h"
#include "platform/script/script.h"
#include "procs/kelofunc/dialog.h"
#include "procs/kelofunc/form_utilities.h"

namespace kelo {

namespace {

constexpr int normalFace = 236 + 233 * 256 + 216 * 65536;
constexpr int waitingFace = 255 * 65536;

// The lines of the document that is current in ZAGLAVLJ, with the article's name, tariff and tax.
constexpr char documentLines[] = R"(
PRIVATE pcSk, pcOzn, pcBr
pcSk = ZAGLAVLJ.sifrasklad
pcOzn = ZAGLAVLJ.ozndok
pcBr = ZAGLAVLJ.brojdok
SELECT r.*, p.naziv AS naziv_robe, p.tarifa AS pr_tar, p.porez AS pr_por, 0 AS malop_ ;
    FROM merka!robprom r LEFT JOIN proizvod p ON r.barkod == p.barkod ;
    WHERE r.sifrasklad == ?pcSk AND r.ozndok == ?pcOzn AND r.brojdok == ?pcBr ;
    INTO CURSOR COPY_PASTE READWRITE
)";

// The rows of the write-off list as lines of a document, empty of all else; the write-off form gives the
// warehouse in `sk_odj`. The empty lines come through the session's connection, so they have the fields
// of the movement table where the documents are kept.
constexpr char writeOffLines[] = R"(
crecursor("SELECT r.*, p.naziv AS naziv_robe, p.tarifa AS pr_tar, p.porez AS pr_por, 0 AS malop_ " + ;
    "FROM merka!robprom r LEFT JOIN merka!proizvod p ON r.barkod = p.barkod WHERE 1 = 0", "COPY_PASTE")
SELECT VODJAVA
SCAN
    SELECT COPY_PASTE
    APPEND BLANK
    REPLACE sifrasklad WITH sk_odj, barkod WITH VODJAVA.barkod, izlaz WITH VODJAVA.kolicina, ;
        tipdok WITH "OD", naziv_robe WITH VODJAVA.naziv
    SELECT VODJAVA
ENDSCAN
)";

// Each line is a retail one when its warehouse is.
constexpr char retailMarks[] = R"(
PRIVATE pcSk
SELECT COPY_PASTE
SCAN
    pcSk = COPY_PASTE.sifrasklad
    SELECT malop_ FROM merka!skladist WHERE sifrasklad == ?pcSk INTO CURSOR _skladist
    REPLACE COPY_PASTE.malop_ WITH IIF(RECCOUNT("_skladist") > 0 AND _skladist.malop_ = 1, 1, 0)
    USE IN _skladist
    SELECT COPY_PASTE
ENDSCAN
GO TOP
)";

} // namespace

void onetomany_v2::kopiraj_stavke() {
    auto& button = dynamic_cast<Control&>(*tool_stav().member("copy"));
    if (variables().exists("past_") && variables().get("past_").isTrue()) {
        doForm("o_copy");
        variables().assign("past_", false);
        button.setBackColor(normalFace);
        button.setToolTip("Kopiraj stavke dokumenta u memoriju");
        return;
    }
    cursors::WorkAreas& areas = cursors::WorkAreas::current();
    areas.select(Name(tool_stav().ctable));
    const bool writeOff = tool_stav().ctable.trimmed().compare("VODJAVA", Qt::CaseInsensitive) == 0;
    if (areas.find("COPY_PASTE"))
        areas.close("COPY_PASTE");
    Talk(true);
    execScript(QString(writeOff ? writeOffLines : documentLines) + retailMarks);
    Talk(false);
    const cursors::CursorPtr copied = areas.find("COPY_PASTE");
    if (!copied || copied->recordCount() == 0) {
        dialog(" Dokument nema stavaka ! ", " Poruka ", {"   Ok   "});
        return;
    }
    if (!variables().exists("past_"))
        variables().declarePublic("past_");
    variables().assign("past_", true);
    button.setBackColor(waitingFace);
    button.setToolTip("Upiši kopirane stavke u dokument");
    const auto text = [](cursors::Cursor& rows, const char* field) {
        return rows.value(rows.field(field)).text().trimmed();
    };
    copied->goTop();
    const cursors::CursorPtr list = areas.find("VODJAVA");
    if (writeOff)
        list->goTop();
    dialog(writeOff
               ? " Odjava " + text(*copied, "sifrasklad") + "-" + text(*list, "br_odj") + " je kopirana ! "
               : " Dokument " + text(*copied, "sifrasklad") + "-" + text(*copied, "ozndok") + "-" +
                     text(*copied, "brojdok") + " je kopiran ! ",
           " Poruka ", {"   Ok   "});
}

} // namespace kelo
