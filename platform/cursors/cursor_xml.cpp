/*
 * The writer builds one string, a schema made from the cursor's fields followed by its rows, and
 * encodes it at the end. The reader works in two steps: parse turns text into a Document of schema
 * fields and raw strings without looking at a cursor or table, and appendRows then converts the
 * strings to the target field's type and appends them. tableFromXml and appendXml share both steps
 * and differ in where the fields come from: the document itself or the cursor that is already
 * open. Files pass through decodeXml first, because parse takes text, not bytes.
 */
#include "platform/cursors/cursor_xml.h"

#include "platform/core/code_page.h"

#include <QXmlStreamReader>

namespace kelo::cursors {
namespace {

using tables::Field;
using tables::FieldType;

constexpr int notRows = 2090;
constexpr auto schemaSpace = "http://www.w3.org/2001/XMLSchema";
// The limit between sized text and Memo, for a schema's maxLength and for guessed widths alike:
// 254 is still sized, 255 becomes a Memo.
constexpr int widestText = 254;

[[noreturn]] void failNotRows(const QString& problem) {
    throw Error(notRows, QString("XML ne sadrži retke tablice: %1.").arg(problem));
}

// Writing

/// Escapes what XML reserves, and what code page 1250 cannot hold.
QString escaped(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (const QChar character : text) {
        switch (character.unicode()) {
        case u'&': result += "&amp;"; break;
        case u'<': result += "&lt;"; break;
        case u'>': result += "&gt;"; break;
        case u'"': result += "&quot;"; break;
        default:
            // The final encoding has no byte for such a character, so its number is written:
            // U+03A9 becomes &#x3a9;. Line breaks and tabs stay as they are.
            if (CodePage::standard().byte(character) < 0 ||
                (character.unicode() < 32 && character != u'\n' && character != u'\r' && character != u'\t'))
                result += QString("&#x%1;").arg(character.unicode(), 0, 16);
            else
                result += character;
        }
    }
    return result;
}

QString restriction(const QString& base, const QString& facets = {}) {
    return QString("<xsd:simpleType><xsd:restriction base=\"xsd:%1\">%2</xsd:restriction></xsd:simpleType>")
        .arg(base, facets);
}

QString facet(const char* name, int value) {
    return QString("<xsd:%1 value=\"%2\"/>").arg(QLatin1String(name)).arg(value);
}

// The reader sees just the XML type and its facets, so some field types merge on the way back.
// Currency is written as a decimal of 19 digits with 4 decimals and is read as Numeric, as Float
// is; General is read as Memo.
QString typeOf(const Field& field) {
    switch (field.type) {
    case FieldType::Character:
    case FieldType::Varying: return restriction("string", facet("maxLength", field.width));
    case FieldType::Memo:
    case FieldType::General: return restriction("string");
    case FieldType::Numeric:
    case FieldType::Float:
        return restriction("decimal",
                           facet("totalDigits", field.width) + facet("fractionDigits", field.decimals));
    case FieldType::Currency:
        return restriction("decimal", facet("totalDigits", 19) + facet("fractionDigits", 4));
    case FieldType::Integer: return restriction("int");
    case FieldType::Double: return restriction("double");
    case FieldType::Date: return restriction("date");
    case FieldType::DateTime: return restriction("dateTime");
    case FieldType::Logical: return restriction("boolean");
    }
    return restriction("string");
}

// A nullable field gets minOccurs 0 because its element is missing from the rows where it is null;
// readSchema turns that mark back into nullable.
QString schemaOf(const Cursor& cursor) {
    QString fields;
    for (const Field& field : cursor.layout().fields())
        fields += QString("<xsd:element name=\"%1\"%2>%3</xsd:element>")
                      .arg(escaped(field.name), field.nullable ? " minOccurs=\"0\"" : "", typeOf(field));
    // The three texts go in by one arg call, which fills the places at once. Chained calls would
    // also replace a %2 that happened to occur in a text already put in.
    return QString(
               "<xsd:schema id=\"data\" xmlns:xsd=\"%1\">"
               "<xsd:element name=\"data\"><xsd:complexType><xsd:choice maxOccurs=\"unbounded\">"
               "<xsd:element name=\"%2\" minOccurs=\"0\" maxOccurs=\"unbounded\"><xsd:complexType>"
               "<xsd:sequence>%3</xsd:sequence>"
               "</xsd:complexType></xsd:element></xsd:choice></xsd:complexType></xsd:element></xsd:schema>")
        .arg(QLatin1String(schemaSpace), escaped(cursor.alias().key()), fields);
}

// Gives the forms that valueOf parses. An empty date or moment becomes an empty text, so its
// element is still written and stays distinct from a null, which cursorToXml skips.
QString textOf(const Value& value) {
    switch (value.type()) {
    case Value::Type::Logical: return value.logical() ? "true" : "false";
    case Value::Type::Number:
    case Value::Type::Currency: return value.number().toString();
    case Value::Type::Date: return value.date().isValid() ? value.date().toString(Qt::ISODate) : QString();
    case Value::Type::DateTime: {
        const DateTime moment = value.dateTime();
        return moment.isEmpty()
                   ? QString()
                   : moment.date().toString(Qt::ISODate) + "T" + moment.time().toString("HH:mm:ss");
    }
    default: return value.text();
    }
}

// Reading

struct SchemaField {
    QString name;
    bool optional = false;
    // Stands when the element names no type and holds no restriction.
    QString base = "string";
    // Unset when the facet is absent, so that field() can tell a string of unstated length from a
    // short one.
    std::optional<int> maxLength, totalDigits, fractionDigits;

    // The base picks the type and the facets give the size. A string with maxLength 40 becomes
    // Character 40, with 255 or no maxLength a Memo; a decimal with totalDigits 10 and
    // fractionDigits 2 becomes Numeric 10,2, and without facets 20,0. A base not listed falls to
    // Memo.
    Field field() const {
        Field made{.name = name, .nullable = optional};
        const auto set = [&](FieldType type, int width = 0, int decimals = 0) {
            made.type = type;
            made.width = width;
            made.decimals = decimals;
        };
        if (base == "string")
            maxLength&&* maxLength <= widestText ? set(FieldType::Character, *maxLength)
                                                 : set(FieldType::Memo);
        else if (base == "decimal")
            set(FieldType::Numeric, totalDigits.value_or(20), fractionDigits.value_or(0));
        else if (base == "int" || base == "integer" || base == "long" || base == "short")
            set(FieldType::Integer);
        else if (base == "double" || base == "float")
            set(FieldType::Double);
        else if (base == "date")
            set(FieldType::Date);
        else if (base == "dateTime")
            set(FieldType::DateTime);
        else if (base == "boolean")
            set(FieldType::Logical);
        else
            set(FieldType::Memo);
        return made;
    }
};

using Row = std::vector<std::pair<Name, QString>>;

// What parse found, not yet converted. With an empty schema tableFromXml guesses the fields, and
// appendRows does not take a missing element for a null.
struct Document {
    std::vector<SchemaField> schema;
    std::vector<Row> rows;
};

// Turns xsd:int into int. Without a colon indexOf gives -1, so the cut starts at 0 and the whole
// name stays.
QString withoutPrefix(QStringView type) {
    return type.mid(type.indexOf(u':') + 1).toString();
}

// Starts with the reader on the schema's start element and returns on its end element, so that
// parse can go on with the root's next child. Names are compared without their prefix, so
// xs:element serves as well as xsd:element.
void readSchema(QXmlStreamReader& reader, Document& document) {
    QStringList open; // the elements within the schema that are open, outermost first
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            if (open.isEmpty())
                return; // the schema's own end
            open.removeLast();
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        const int number = attributes.value("value").toInt();
        // Just an element directly inside a sequence is a field. In the schema that schemaOf
        // writes, the data element is at the top and the row element is inside a choice, so
        // neither is taken for one.
        if (name == "element" && !open.isEmpty() && open.last() == "sequence") {
            document.schema.push_back({.name = attributes.value("name").toString(),
                                       .optional = attributes.value("minOccurs") == u"0"});
            if (attributes.hasAttribute("type"))
                document.schema.back().base = withoutPrefix(attributes.value("type"));
        } else if (!document.schema.empty()) {
            // Restrictions and facets are nested in their field's element, so they belong to the
            // field added last.
            SchemaField& field = document.schema.back();
            if (name == "restriction")
                field.base = withoutPrefix(attributes.value("base"));
            else if (name == "maxLength")
                field.maxLength = number;
            else if (name == "totalDigits")
                field.totalDigits = number;
            else if (name == "fractionDigits")
                field.fractionDigits = number;
        }
        // Comes after the tests above, which need the parent as the last entry and not the element
        // itself.
        open << name;
    }
}

/// The reader takes bytes, which are UTF-8 once the declaration that may name another encoding is gone.
QByteArray asUtf8(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith("<?xml") && trimmed.contains("?>"))
        return trimmed.mid(trimmed.indexOf("?>") + 2).toUtf8();
    return trimmed.toUtf8();
}

// Reads the whole root element before it returns, and an error on the way throws. So appendXml
// appends nothing from a document that breaks off after some good rows.
Document parse(const QString& text) {
    QXmlStreamReader reader(asUtf8(text));
    Document document;
    // A document type definition may declare entities, even ones that stand for other files; rows need none.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        if (reader.tokenType() == QXmlStreamReader::DTD)
            failNotRows("definicija tipa dokumenta (DTD) nije dozvoljena");
    }
    if (!reader.isStartElement())
        failNotRows(reader.errorString());
    // A child of the root is a row whatever its name, unless it is a schema in the XML Schema
    // namespace.
    while (reader.readNextStartElement()) {
        if (reader.name() == u"schema" && reader.namespaceUri() == QLatin1String(schemaSpace)) {
            readSchema(reader, document);
            continue;
        }
        Row row;
        // Either argument may be evaluated first: after readElementText the reader stands on the
        // field's end element, which has the same name. An element nested in a field is an error
        // to readElementText and ends both loops.
        while (reader.readNextStartElement())
            row.emplace_back(reader.name().toString(), reader.readElementText());
        document.rows.push_back(std::move(row));
    }
    // The loops above also stop on an error, so their end alone does not mean that the root was
    // read to its end.
    if (reader.hasError())
        failNotRows(QString("%1 (redak %2)").arg(reader.errorString()).arg(reader.lineNumber()));
    return document;
}

// Text that does not parse raises no error: a number becomes a default Decimal, a date an invalid
// QDate, and a logical is false unless the text is true or 1.
Value valueOf(const Field& field, const QString& text) {
    switch (field.valueType()) {
    case Value::Type::Logical: return QStringList{"true", "1"}.contains(text.trimmed());
    case Value::Type::Number:
    case Value::Type::Currency: return Decimal::parse(text.trimmed()).value_or(Decimal());
    case Value::Type::Date: return QDate::fromString(text.trimmed(), Qt::ISODate);
    case Value::Type::DateTime: {
        // The first 19 characters reach to the seconds: a time of 12:30:00.250+02:00 is cut to
        // 12:30:00, so the fraction and the zone are dropped without conversion.
        const QDateTime moment = QDateTime::fromString(text.trimmed().left(19), Qt::ISODate);
        return moment.isValid() ? DateTime(moment.date(), moment.time()) : DateTime();
    }
    default: return text;
    }
}

/// The fields of a document without a schema: texts as wide as their longest value.
tables::Fields guessedFields(const Document& document) {
    tables::Fields fields;
    QHash<Name, int> positions;
    // All rows are searched, so a field missing from the first one is still found, and fields
    // stand in order of first appearance. Texts of 3 and 12 characters give width 12; a field with
    // just empty texts keeps width 1.
    for (const Row& row : document.rows) {
        for (const auto& [name, text] : row) {
            if (!positions.contains(name)) {
                positions.insert(name, static_cast<int>(fields.size()));
                fields.push_back({.name = name.key(), .width = 1});
            }
            Field& field = fields[positions.value(name)];
            field.width = std::max(field.width, static_cast<int>(text.size()));
        }
    }
    for (Field& field : fields) {
        if (field.width > widestText)
            field = {.name = field.name, .type = FieldType::Memo};
    }
    if (fields.empty())
        failNotRows("nema ni sheme ni redaka");
    return fields;
}

// A row is appended even when none of its elements match a field, so the result is the number of
// rows in the document.
int appendRows(Cursor& cursor, const Document& document) {
    for (const Row& row : document.rows) {
        tables::FieldValues values;
        std::vector<bool> given(cursor.fieldCount(), false);
        for (const auto& [name, text] : row) {
            if (const int field = cursor.findField(name); field >= 0) {
                values.push_back({field, valueOf(cursor.layout().field(field), text)});
                given[field] = true;
            }
        }
        // With a schema, a missing element means null: if a row lacks a nullable price, price is
        // set to null. Fields that are not nullable are left out of the values.
        for (int field = 0; field < cursor.fieldCount() && !document.schema.empty(); ++field) {
            if (!given[field] && cursor.layout().field(field).nullable) // a schema leaves out nulls
                values.push_back({field, Value::null()});
        }
        cursor.append(values);
    }
    return static_cast<int>(document.rows.size());
}

} // namespace

QByteArray cursorToXml(Cursor& cursor, int* rows) {
    // The declared encoding has to agree with CodePage::standard(), which encodes the text below;
    // decodeXml picks its decoder by this declaration.
    QString text = "<?xml version=\"1.0\" encoding=\"windows-1250\" standalone=\"yes\"?>\n<data>\n" +
                   schemaOf(cursor) + "\n";
    const QString row = escaped(cursor.alias().key());
    int written = 0;
    for (cursor.goTop(); !cursor.isPastLast(); cursor.skip(), ++written) {
        text += "<" + row + ">";
        for (int field = 0; field < cursor.fieldCount(); ++field) {
            const Value value = cursor.value(field);
            if (value.isNull())
                continue;
            const QString name = escaped(cursor.layout().field(field).name);
            text += "<" + name + ">" + escaped(textOf(value)) + "</" + name + ">";
        }
        text += "</" + row + ">\n";
    }
    if (rows)
        *rows = written;
    return CodePage::standard().encode(text + "</data>\n");
}

// Lower-casing the declaration lets the encoding's name match in any letter case. A file without a
// declaration, or with one that names no encoding, is read as UTF-8, the default of XML.
QString decodeXml(const QByteArray& file) {
    const QByteArray head = file.left(file.indexOf("?>")).toLower();
    const bool utf8 = !head.startsWith("<?xml") || !head.contains("encoding") || head.contains("utf-8");
    return utf8 ? QString::fromUtf8(file) : CodePage::standard().decode(file);
}

tables::TablePtr tableFromXml(const QString& text) {
    const Document document = parse(text);
    tables::Fields fields;
    for (const SchemaField& field : document.schema)
        fields.push_back(field.field());
    // Also reached when a schema lists no fields. A schema with fields but no rows gives an empty
    // table, while a document with neither fails in guessedFields.
    if (fields.empty())
        fields = guessedFields(document);
    const tables::TablePtr table = tables::Table::inMemory(fields);
    Cursor loading(table, "xml");
    appendRows(loading, document);
    return table;
}

int appendXml(Cursor& cursor, const QString& text) {
    return appendRows(cursor, parse(text));
}

} // namespace kelo::cursors
