#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/cursor_xml.h"
#include "platform/cursors/work_areas.h"
#include "platform/expr/registration.h"
#include "platform/expr/session.h"

// CURSORTOXML() and XMLTOCURSOR().

namespace kelo::cursors {
namespace {

constexpr int elementCentric = 1;
constexpr int toFile = 512;      ///< the output, or the input, is a file's name
constexpr int intoCursor = 8192; ///< the rows are added to an open cursor

bool hasFlag(const std::optional<Value>& flags, int flag) {
    return flags && flags->isNumber() && (flags->toInt() & flag) != 0;
}

CursorPtr cursorNamed(const Value& area) {
    WorkAreas& areas = WorkAreas::current();
    if (area.isNumber()) {
        if (CursorPtr cursor = areas.cursorIn(area.toInt()))
            return cursor;
        return areas.get();
    }
    return areas.get(area.isText() ? area.text().trimmed() : QString());
}

int cursorToXmlFunction(const Value& area, const QString& output, const std::optional<Value>& format,
                        const std::optional<Value>& flags) {
    if (format && format->isNumber() && format->toInt() != elementCentric)
        throw Error(errors::badArgument, "CURSORTOXML piše samo po jedan element za svako polje.");
    int rows = 0;
    const QByteArray document = cursorToXml(*cursorNamed(area), &rows);
    if (hasFlag(flags, toFile))
        writeFile(output, document);
    else
        variables().assign(Name(output.trimmed()), CodePage::standard().decode(document));
    return rows;
}

int xmlToCursorFunction(const QString& input, const std::optional<QString>& alias,
                        const std::optional<Value>& flags) {
    const QString document = hasFlag(flags, toFile) ? decodeXml(readFile(input)) : input;
    const Name name = alias && !alias->trimmed().isEmpty() ? Name(alias->trimmed()) : Name("xmlresult");
    WorkAreas& areas = WorkAreas::current();
    if (hasFlag(flags, intoCursor))
        return appendXml(*areas.get(name), document);
    return areas.open(tableFromXml(document), name)->recordCount();
}

} // namespace

/// Writes the rows of a cursor as XML, to a text or a file, and returns their number.
KELO_BUILT_IN("CURSORTOXML", cursorToXmlFunction);
/// Reads XML rows, from a text or a file, into a cursor and returns their number.
KELO_BUILT_IN("XMLTOCURSOR", xmlToCursorFunction);

} // namespace kelo::cursors
