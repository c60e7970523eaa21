#include "kelo_class/agrid/init_string.h"

#include "platform/core/text.h"

#include <QRegularExpression>

#include <cmath>

namespace kelo::agrid {
namespace {

constexpr qsizetype longestFieldName = 40;

/// A decimal number of pixels, rounded half away from zero, after optional blanks.
std::optional<int> pixelsOf(const QString& text) {
    static const QRegularExpression number(R"(^\s*(\d{1,6}(\.\d*)?|\.\d+)\s*$)");
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return static_cast<int>(std::lround(match.captured(1).toDouble()));
}

} // namespace

QString ColumnEntry::header() const {
    return caption.isEmpty() ? source : caption;
}

QString ColumnEntry::alias(const QString& recordSource) const {
    const qsizetype point = source.indexOf(u'.');
    return point < 0 ? recordSource : trimmed(source.left(point));
}

QString ColumnEntry::fieldPart() const {
    const qsizetype point = source.indexOf(u'.');
    return trimmed(point < 0 ? source : source.mid(point + 1, longestFieldName));
}

int ColumnEntry::widthFor(int fieldCharacters) const {
    if (width)
        return *width;
    return std::max(fieldCharacters, static_cast<int>(header().size())) * pixelsPerCharacter;
}

QString cleanInitString(QString text) {
    return text.replace(u'\r', u' ').remove(u'\n');
}

std::vector<ColumnEntry> parseInitString(const QString& text) {
    std::vector<ColumnEntry> entries;
    for (const QString& entry : splitWords(cleanInitString(text), u";")) {
        // The blanks after a last ";" of a set-up written over several lines.
        if (trimmed(entry).isEmpty())
            continue;
        QStringList fields = splitWords(entry, u"#");
        while (fields.size() < 4)
            fields.append(QString());
        ColumnEntry& column = entries.emplace_back();
        column.source = fields[0];
        column.caption = trimmed(fields[1]).isEmpty() ? QString() : fields[1];
        column.width = fields[2].isEmpty() ? std::nullopt : pixelsOf(fields[2]);
        column.checkBox = trimmedLeft(fields[3]).startsWith(u"CHECKBOX", Qt::CaseInsensitive);
    }
    return entries;
}

} // namespace kelo::agrid
