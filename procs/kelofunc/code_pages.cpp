#include "procs/kelofunc/code_pages.h"

#include "platform/core/code_page.h"
#include "platform/core/text.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/tables/transaction.h"
#include "platform/ui/wait.h"

#include <array>

namespace kelo {
namespace {

/// Č, č, Ć, ć, Đ, đ, Š, š, Ž, ž as each table writes them: each capital before its small letter.
using LetterTable = std::array<uchar, 10>;

const LetterTable& letterTable(const QString& name) {
    static const LetterTable sevenBit{94, 126, 93, 125, 92, 124, 91, 123, 64, 96};
    static const LetterTable dos{172, 159, 143, 134, 209, 208, 230, 231, 166, 167};
    static const LetterTable windows{200, 232, 198, 230, 208, 240, 138, 154, 142, 158};
    const QString trimmedName = trimmed(name);
    if (trimmedName == u"437")
        return sevenBit;
    if (trimmedName == u"852")
        return dos;
    if (trimmedName == u"1250")
        return windows;
    throw Error(errors::badArgument, "Tablica znakova \"" + name + "\" nije podržana.");
}

QString tableName(const Value& name) {
    if (name.isText())
        return name.text();
    if (name.isNumber())
        return name.number().normalized().toString();
    return "437";
}

const CodePage& codePage(int number) {
    if (const CodePage* found = CodePage::find(number))
        return *found;
    throw Error(errors::badArgument, QString("Kodna stranica %1 nije podržana.").arg(number));
}

} // namespace

QString withLettersOf(const QString& sourceTable, const QString& targetTable, const QString& text) {
    const LetterTable& source = letterTable(sourceTable);
    const LetterTable& target = letterTable(targetTable);
    const CodePage& characters = CodePage::standard();
    const auto placeIn = [&](QChar character) {
        for (size_t place = 0; place < source.size(); ++place)
            if (character == characters.character(source[place]))
                return static_cast<int>(place);
        return -1;
    };
    // The text is upper-cased in 1250 before its letters are swapped. The letters of the other tables are
    // bytes that mean something else in 1250, and upper-casing would turn some of them into other letters
    // (852's "č" into its "Ć"), so those are swapped as they stand, small letters staying small.
    const bool lettersOf1250 = &source == &letterTable("1250");
    QString result;
    result.reserve(text.size());
    for (const QChar character : text) {
        int place = lettersOf1250 ? -1 : placeIn(character);
        const QChar upperCased = place >= 0 ? character : upper(QString(character)).front();
        if (place < 0)
            place = placeIn(upperCased);
        result += place >= 0 ? characters.character(target[place]) : upperCased;
    }
    return result;
}

Value concp(const Value& sourceTable, const Value& targetTable, const Value& text) {
    if (!text.isText())
        return false;
    return withLettersOf(tableName(sourceTable), tableName(targetTable), text.text());
}

QString convertedCodePage(const QString& text, int source, int target) {
    return from1250(codePage(target).encode(codePage(source).decode(to1250(text))));
}

void CP_CONVERT_DATA(const QString& alias, int source, int target) {
    const cursors::SelectedArea kept(Name(trimmed(alias)));
    const cursors::CursorPtr rows = cursors::cursorOf();
    // Converting twice would spoil the texts, so a failure leaves them all unconverted.
    tables::Transaction transaction;
    for (int field = 0; field < rows->fieldCount(); ++field) {
        const tables::Field& description = rows->layout().field(field);
        if (description.type != tables::FieldType::Character)
            continue;
        showWait("Konverzija kodne strane za :" + upper(description.name) + " ... ");
        for (rows->goTop(); !rows->isPastLast(); rows->skip()) {
            if (rows->isDeleted())
                continue;
            const Value value = rows->value(field);
            rows->setValue(field,
                           value.isText() ? convertedCodePage(value.text(), source, target) : QString());
        }
    }
    transaction.commit();
}

KELO_PROCEDURE(concp);
KELO_PROCEDURE(CP_CONVERT_DATA);

} // namespace kelo
