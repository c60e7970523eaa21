/*
 * Splits the text set-up of grid columns into entries and fields and reads their visibility and
 * numbers.
 */
#include "kelo_class/jgrid/column_setup.h"

#include "platform/core/decimal.h"
#include "platform/core/text.h"

namespace kelo::jgrid_setup {

ColumnSetup readEntry(const QString& entry) {
    QStringList fields = splitWords(entry, u"#");
    // A short entry is padded so that the seven indexes below exist.
    while (fields.size() < 7)
        fields.append(QString());
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

QStringList entriesOf(const QString& setup) {
    return splitWords(setup, u";");
}

bool showsColumn(const QString& visibility) {
    return visibility.trimmed().startsWith(".T.");
}

int wholeNumber(const QString& text) {
    return Decimal::parseLeading(text.trimmed()).truncated().toInt();
}

} // namespace kelo::jgrid_setup
