/*
 * Turns the table behind a report into a Definition whose bands hold their own objects and parsed
 * expressions. readDefinition copies out the records that are not deleted and goes over them
 * twice: first for the paper, margins, standard font and bands, then for the objects, which
 * placeObject hands to a band by their vertical position. assemble then sorts the bands into their
 * slots, and checkTotals runs last because it needs the finished list of groups. A problem found
 * on the way ends in failDefinition, so the caller gets a whole definition or an error.
 */
#include "platform/ui/report/definition.h"

#include "platform/core/paths.h"
#include "platform/tables/errors.h"
#include "platform/tables/table.h"

namespace kelo::report {
namespace {

constexpr int reportRecord = 1;
// Accepted as a kind of record, but nothing is read from it.
constexpr int dataEnvironment = 25;
constexpr int bandRecord = 9;

// Callers rely on this not returning: parsed, for one, has no return statement after its call.
[[noreturn]] void failDefinition(const QString& path, const QString& problem) {
    throw Error(errors::corruptFile,
                QString("Datoteka %1 nije ispravna definicija izvještaja: %2.").arg(path, problem));
}

/// One record of the definition, read by field name; a field that the table lacks reads as empty.
class ObjectRecord {
public:
    // Keeps references only, so the table and the record's bytes must outlive this object.
    ObjectRecord(tables::Table& table, const QByteArray& record) : table_(table), record_(record) {}

    Value value(const char* name) const {
        const int field = table_.layout().find(name);
        return field < 0 ? Value() : table_.value(record_.data(), field);
    }
    double number(const char* name) const {
        const Value found = value(name);
        return found.isNumber() ? found.number().toDouble() : 0;
    }
    // Cuts the fraction off toward zero, so 2.9 reads as 2; a field that is missing or not a
    // number gives 0.
    int whole(const char* name) const { return static_cast<int>(number(name)); }
    QString text(const char* name) const { return value(name).textOrEmpty().trimmed(); }

private:
    tables::Table& table_;
    const QByteArray& record_;
};

// Face and size fall back to the standard font when the record leaves them empty or not positive.
QFont fontOf(const ObjectRecord& record, const QFont& standard) {
    QFont font = standard;
    if (const QString face = record.text("fontface"); !face.isEmpty())
        font.setFamily(face);
    if (const int size = record.whole("fontsize"); size > 0)
        font.setPointSize(size);
    // The style is not inherited: its bits replace all three settings, so 3 gives bold and italic
    // without underline, and a missing field, read as 0, clears them.
    const int style = record.whole("fontstyle");
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    return font;
}

Qt::Alignment alignmentOf(int offset) {
    switch (offset) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

/// A label's text stands in quotes, as a text constant; without them it is taken as it stands.
QString labelText(const QString& written) {
    const QString text = written.trimmed();
    // The length check keeps a lone quote mark as text, and both ends must carry the same mark.
    const bool quoted =
        text.size() >= 2 && text.front() == text.back() && (text.front() == u'"' || text.front() == u'\'');
    return quoted ? text.mid(1, text.size() - 2) : text;
}

// Rethrows a parse error as a corrupt definition that names the file, the expression and the
// parser's message.
Expression parsed(const QString& path, const QString& text) {
    try {
        return Expression(text);
    } catch (const Error& error) {
        failDefinition(path, QString("izraz \"%1\" (%2)").arg(text, error.message));
    }
}

// Codes below 2 leave the total running over the whole report, 2 restarts it on each page, and
// from 3 on the code names a group: 3 is group 0, the outermost, and 5 is group 2.
TotalReset resetOf(int code) {
    if (code == 2)
        return {.at = TotalReset::At::Page};
    if (code > 2)
        return {.at = TotalReset::At::Group, .group = code - 3};
    return {};
}

ReportObject objectOf(const QString& path, const ObjectRecord& record, ObjectKind kind, const QFont& font) {
    ReportObject object{.kind = kind,
                        .place = {record.number("hpos"), record.number("vpos"), record.number("width"),
                                  record.number("height")},
                        .font = fontOf(record, font),
                        .alignment = alignmentOf(record.whole("offset"))};
    if (kind == ObjectKind::Label)
        object.label = labelText(record.text("expr"));
    if (kind == ObjectKind::Field) {
        object.expression = parsed(path, record.text("expr"));
        object.picture = record.text("picture");
        const int total = record.whole("totaltype");
        // The bound is Highest rather than the last enumerator, so the code for Deviation is
        // refused here; the check must precede the cast.
        if (total < 0 || total > static_cast<int>(TotalKind::Highest))
            failDefinition(path, QString("vrsta zbroja %1").arg(total));
        object.total = static_cast<TotalKind>(total);
        object.reset = resetOf(record.whole("resettotal"));
    }
    return object;
}

// Must stay in step with BandKind, since readDefinition casts a code that passes here straight to
// it; 2 and 6 are gaps in that enum.
bool isBandKind(int code) {
    return code == 0 || code == 1 || code == 3 || code == 4 || code == 5 || code == 7 || code == 8;
}

/// The bands in the order of their records, with each object in the band where its top lies.
struct Reading {
    std::vector<Band> bands;
    // Shares its index with bands. Each top is the sum of the heights before it, so the values
    // never fall.
    std::vector<double> tops;
};

// Searches from the last band up and takes the first whose top is not below the object's, then
// makes the position relative to that band. With band heights 20, 10 and 8 the tops are 0, 20 and
// 30, so an object at 25 goes to the second band at 5. Where a band of height 0 shares its top
// with the next, the later one gets the object.
void placeObject(const QString& path, Reading& reading, ReportObject object) {
    for (size_t band = reading.bands.size(); band-- > 0;) {
        if (object.place.top() >= reading.tops[band]) {
            object.place.moveTop(object.place.top() - reading.tops[band]);
            reading.bands[band].objects.push_back(std::move(object));
            return;
        }
    }
    failDefinition(path, "objekt iznad prve trake");
}

// Moves the bands into their slots and refuses a second band of a kind that may occur once.
Definition assemble(const QString& path, std::vector<Band> bands) {
    Definition definition;
    const auto single = [&](std::optional<Band>& slot, Band& band) {
        if (slot)
            failDefinition(path, QString("dvije trake vrste %1").arg(static_cast<int>(band.kind)));
        slot = std::move(band);
    };
    // Held as an optional first, because Definition::detail is a plain Band and could not show
    // that no detail band was found.
    std::optional<Band> detail;
    for (Band& band : bands) {
        switch (band.kind) {
        case BandKind::Title: single(definition.title, band); break;
        case BandKind::PageHeader: single(definition.pageHeader, band); break;
        case BandKind::GroupHeader:
            if (band.groupBy.isNull())
                failDefinition(path, "grupa bez izraza");
            definition.groupHeaders.push_back(std::move(band));
            break;
        case BandKind::Detail: single(detail, band); break;
        case BandKind::GroupFooter:
            // Footers stand innermost first in the table, mirroring the headers, so each goes to
            // the front: headers A, B and footers B, A end as A, B in both lists. The layout pairs
            // them by index.
            definition.groupFooters.insert(definition.groupFooters.begin(), std::move(band));
            break;
        case BandKind::PageFooter: single(definition.pageFooter, band); break;
        case BandKind::Summary: single(definition.summary, band); break;
        }
    }
    if (!detail)
        failDefinition(path, "nema trake podataka");
    if (definition.groupHeaders.size() != definition.groupFooters.size())
        failDefinition(path, "grupe nemaju svaka svoje zaglavlje i podnožje");
    definition.detail = std::move(*detail);
    return definition;
}

// A group number can be judged only once all headers are known: with two groups, reset codes 3 and
// 4 pass and 5 fails.
void checkTotals(const QString& path, const Definition& definition) {
    for (const Band* band : definition.bands())
        for (const ReportObject& object : band->objects)
            if (object.reset.at == TotalReset::At::Group &&
                object.reset.group >= std::ssize(definition.groupHeaders))
                failDefinition(path, "zbroj se vraća na grupu koje nema");
}

} // namespace

// The pointers lead into this Definition and its vectors, so they must not be used after it is
// moved, changed or destroyed.
std::vector<const Band*> Definition::bands() const {
    std::vector<const Band*> all{&detail};
    for (const auto* band : {&title, &pageHeader, &pageFooter, &summary})
        if (*band)
            all.push_back(&**band);
    for (const auto* group : {&groupHeaders, &groupFooters})
        for (const Band& band : *group)
            all.push_back(&band);
    return all;
}

QString definitionFile(const QString& name) {
    return withDefaultExtension(name.trimmed(), "frx");
}

Definition readDefinition(const QString& name) {
    const QString path = definitionFile(name);
    const tables::TablePtr table = tables::Table::open(path, tables::Access::Shared);
    const tables::RecordLayout& layout = table->layout();
    // Checked up front because ObjectRecord reads a missing field as empty, which would surface
    // later as an unknown object of kind 0.
    if (layout.find("objtype") < 0 || layout.find("expr") < 0)
        failDefinition(path, "nema polja objtype i expr");
    // Both passes below read these bytes, and each ObjectRecord refers to them without copying.
    std::vector<QByteArray> records;
    for (tables::RecordNumber number = 1, count = table->recordCount(); number <= count; ++number) {
        QByteArray bytes = table->record(number);
        if (!tables::RecordLayout::isDeleted(bytes.data()))
            records.push_back(std::move(bytes));
    }

    // The report record and the bands come first, since the objects take their font and their band.
    Definition page;
    QFont font("DejaVu Sans", 9);
    Reading reading;
    for (const QByteArray& bytes : records) {
        const ObjectRecord record(*table, bytes);
        const int kind = record.whole("objtype");
        if (kind == reportRecord) {
            // The paper changes only when both sides are positive; a margin of 0 or less likewise
            // keeps its default.
            if (record.number("width") > 0 && record.number("height") > 0)
                page.paper = {record.number("width"), record.number("height")};
            if (record.number("hpos") > 0)
                page.leftMargin = record.number("hpos");
            if (record.number("vpos") > 0)
                page.topMargin = record.number("vpos");
            font = fontOf(record, font);
        } else if (kind == bandRecord) {
            const int code = record.whole("objcode");
            if (!isBandKind(code))
                failDefinition(path, QString("traka vrste %1").arg(code));
            // A negative height counts as 0, which keeps the tops in rising order for placeObject.
            Band band{.kind = static_cast<BandKind>(code), .height = std::max(0.0, record.number("height"))};
            if (band.kind == BandKind::GroupHeader && !record.text("expr").isEmpty())
                band.groupBy = parsed(path, record.text("expr"));
            // Must run before the band is added, while bands.back() is still the band above.
            reading.tops.push_back(reading.tops.empty() ? 0
                                                        : reading.tops.back() + reading.bands.back().height);
            reading.bands.push_back(std::move(band));
        }
    }
    for (const QByteArray& bytes : records) {
        const ObjectRecord record(*table, bytes);
        const int kind = record.whole("objtype");
        // The object kinds run from 5 to 8 without a gap, so this range test covers them all.
        if (kind >= static_cast<int>(ObjectKind::Label) && kind <= static_cast<int>(ObjectKind::Field))
            placeObject(path, reading, objectOf(path, record, static_cast<ObjectKind>(kind), font));
        else if (kind != reportRecord && kind != bandRecord && kind != dataEnvironment)
            failDefinition(path, QString("objekt vrste %1").arg(kind));
    }
    // Only now may the bands be moved out, since placeObject needed them in record order beside
    // their tops.
    Definition definition = assemble(path, std::move(reading.bands));
    definition.paper = page.paper;
    definition.leftMargin = page.leftMargin;
    definition.topMargin = page.topMargin;
    checkTotals(path, definition);
    return definition;
}

} // namespace kelo::report
