/*
 * Moves cursors out to XML, tables, fixed-width text and the clipboard, and brings XML back in.
 * Two helpers supply the typed fields and two rows that the first two tests share: one checks the
 * written XML with Python's own parser, the other sends it through the script functions and back.
 * Two more tests work on the roba table, where order, filter and deletion setting decide which
 * rows leave. Reading by a foreign program catches mistakes that a writer and reader of our own
 * could share.
 */
#include "platform/core/files.h"
#include "platform/cursors/clipboard_text.h"
#include "platform/cursors/cursor_xml.h"
#include "platform/script/script.h"
#include "tests/platform/cursors/cursor_support.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kelo::cursors {
namespace {

using enum tables::FieldType;
using Exchange = CursorTest;

// The order matters: everyValue() addresses these fields by position, 0 to 8, and the expected
// schema lists them in the same order. The last field is the nullable one, which the schema shows
// as minOccurs 0.
tables::Fields everyType() {
    return {{.name = "naziv", .width = 8},
            {.name = "kolicina", .type = Numeric, .width = 8, .decimals = 3},
            {.name = "broj", .type = Integer},
            {.name = "datum", .type = Date},
            {.name = "aktivan", .type = Logical},
            {.name = "upisano", .type = tables::FieldType::DateTime},
            {.name = "opis", .type = Memo},
            {.name = "tecaj", .type = Double},
            {.name = "napomena", .width = 3, .nullable = true}};
}

CursorPtr everyValue() {
    const CursorPtr cursor = WorkAreas::current().open(tables::Table::inMemory(everyType()), "Stavke");
    // The number has one decimal more than its field holds, so -12.3455 is expected to come out as
    // -12.346. The memo carries markup characters and a line break that the XML must escape and
    // bring back.
    cursor->append({{0, "Čađa ž"},
                    {1, -12.3455_d},
                    {2, 15},
                    {3, QDate(2024, 2, 29)},
                    {4, true},
                    {5, kelo::DateTime(QDate(2024, 3, 7), QTime(13, 5, 59))},
                    {6, "a & <b>\nc"},
                    {7, 7.5_d},
                    {8, Value::null()}});
    // Sets only two fields. The others keep their blank values, which the tests expect to leave as
    // 0, 0.000, false or an empty element.
    cursor->append({{0, "x"}, {8, "da"}});
    return cursor;
}

TEST_F(Exchange, WritesXmlThatAnotherReaderReadsWithItsSchema) {
    const CursorPtr cursor = everyValue();
    int rows = 0;
    writeFile("stavke.xml", cursorToXml(*cursor, &rows));
    EXPECT_EQ(rows, 2);
    // A null and a blank are told apart in the rows: the null napomena has no element at all in
    // the first row, while the empty dates of the second row have an element without text.
    // Character values keep their padding, so x comes out eight characters wide.
    EXPECT_EQ(test::runPython(R"(
import xml.etree.ElementTree as tree
xsd = '{http://www.w3.org/2001/XMLSchema}'
root = tree.parse('stavke.xml').getroot()
for field in root.iter(xsd + 'sequence').__next__():
    restriction = field.find(f'{xsd}simpleType/{xsd}restriction')
    facets = ','.join(facet.get('value') for facet in restriction)
    print(field.get('name'), field.get('minOccurs'), restriction.get('base'), facets)
for row in root.findall('stavke'):
    print([(value.tag, value.text) for value in row])
)"),
              "naziv None xsd:string 8\n"
              "kolicina None xsd:decimal 8,3\n"
              "broj None xsd:int \n"
              "datum None xsd:date \n"
              "aktivan None xsd:boolean \n"
              "upisano None xsd:dateTime \n"
              "opis None xsd:string \n"
              "tecaj None xsd:double \n"
              "napomena 0 xsd:string 3\n"
              "[('naziv', 'Čađa ž  '), ('kolicina', '-12.346'), ('broj', '15'), ('datum', '2024-02-29'), "
              "('aktivan', 'true'), ('upisano', '2024-03-07T13:05:59'), ('opis', 'a & <b>\\nc'), "
              "('tecaj', '7.5')]\n"
              "[('naziv', 'x       '), ('kolicina', '0.000'), ('broj', '0'), ('datum', None), ('aktivan', "
              "'false'), "
              "('upisano', None), ('opis', None), ('tecaj', '0'), ('napomena', 'da ')]\n");
}

TEST_F(Exchange, ReadsItsXmlBackIntoACursorOrIntoAnOpenOne) {
    const CursorPtr written = everyValue();
    // With 512 the second argument names a file. The call further down leaves the flag out, and
    // there the same argument names a variable.
    EXPECT_EQ(execScript("RETURN CURSORTOXML('stavke', 'stavke.xml', 1, 512)"), Value(2));
    EXPECT_EQ(execScript("RETURN XMLTOCURSOR('stavke.xml', 'natrag', 512)"), Value(2));
    const CursorPtr read = cursorOf("natrag");
    // The expected fields pass through a RecordLayout too, so that both sides are compared as a
    // layout holds them and not as everyType() spells them.
    EXPECT_EQ(read->layout().fields(), tables::RecordLayout(everyType()).fields());
    // Both cursors step together and only the written one ends the loop; that the other has as
    // many rows follows from the 2 returned by XMLTOCURSOR.
    for (written->goTop(), read->goTop(); !written->isPastLast(); written->skip(), read->skip()) {
        for (int field = 0; field < written->fieldCount(); ++field)
            EXPECT_EQ(read->value(field), written->value(field)) << field;
    }

    // The variable is public because a later, separate script run reads it.
    execScript("PUBLIC cXml\nCURSORTOXML('stavke', 'cXml')");
    // This cursor has two of the nine fields, in another order, one of them in capitals and
    // narrower than its source. Values must therefore be matched by name in any case, and "Čađa ž"
    // is cut to the three characters "Čađ".
    const CursorPtr open = WorkAreas::current().open(
        tables::Table::inMemory({{.name = "broj", .type = Integer}, {.name = "NAZIV", .width = 3}}), "open");
    // With 8192 the rows go into the cursor that is already open under this name instead of a new
    // one.
    EXPECT_EQ(execScript("RETURN XMLTOCURSOR(cXml, 'open', 8192)"), Value(2));
    open->goTop();
    EXPECT_EQ(open->value(0), Value(15));
    EXPECT_EQ(open->value(1), Value("Čađ"));

    // Without a schema the widths come from the data: b holds "1" and "123" and so gets width 3.
    // The two bytes in a count as two characters only if the declared encoding is honoured. The
    // second row lacks a and still counts as a row.
    writeFile("bez.xml", "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
                         "<root><r><a>\x9a\xe8</a><b>1</b></r><r><b>123</b></r></root>");
    const tables::TablePtr guessed = tableFromXml(decodeXml(readFile("bez.xml")));
    EXPECT_THAT(guessed->layout().fields(), ElementsAre(testing::Field(&tables::Field::width, 2),
                                                        testing::Field(&tables::Field::width, 3)));
    EXPECT_EQ(guessed->recordCount(), 2);
    EXPECT_EQ(errorOf([] { tableFromXml(QString("<a><b>")); }).number, 2090);
    EXPECT_EQ(errorOf([] { tableFromXml(QString("nije xml")); }).number, 2090);
    // No entity is ever expanded, let alone one that names a file.
    const Error entity = errorOf([] {
        tableFromXml(QString("<!DOCTYPE data [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                             "<data><r><a>&x;</a></r></data>"));
    });
    EXPECT_EQ(entity.number, 2090);
    // Malformed text gives the same number 2090, so only the message shows that the DTD itself was
    // the reason for refusal.
    EXPECT_THAT(entity.message.toStdString(), testing::HasSubstr("DTD"));
}

TEST_F(Exchange, ReadsSchemasWrittenByOtherPrograms) {
    // Unlike our own output, this schema gives simple types as an attribute, wraps the row element
    // in a choice and carries attributes from a foreign namespace, which must not disturb the
    // reading.
    const QString document = R"(<?xml version = "1.0" encoding="UTF-8" standalone="yes"?>
<podaci>
  <xsd:schema id="podaci" xmlns="" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:o="urn:other">
    <xsd:element name="podaci" o:IsDataSet="true">
      <xsd:complexType>
        <xsd:choice maxOccurs="unbounded">
          <xsd:element name="stavka" minOccurs="0" maxOccurs="unbounded">
            <xsd:complexType>
              <xsd:sequence>
                <xsd:element name="broj" type="xsd:int"/>
                <xsd:element name="opis" minOccurs="0">
                  <xsd:simpleType>
                    <xsd:restriction base="xsd:string"><xsd:maxLength value="2147483647"/></xsd:restriction>
                  </xsd:simpleType>
                </xsd:element>
                <xsd:element name="iznos">
                  <xsd:simpleType>
                    <xsd:restriction base="xsd:decimal">
                      <xsd:totalDigits value="12"/><xsd:fractionDigits value="2"/>
                    </xsd:restriction>
                  </xsd:simpleType>
                </xsd:element>
                <xsd:element name="dan" type="xsd:date"/>
                <xsd:element name="vrijedi" type="xsd:boolean"/>
              </xsd:sequence>
            </xsd:complexType>
          </xsd:element>
        </xsd:choice>
        <xsd:anyAttribute namespace="urn:other" processContents="lax"/>
      </xsd:complexType>
    </xsd:element>
  </xsd:schema>
  <stavka><broj>7</broj><opis>Šifra
    s dva retka</opis><iznos>1234.5</iznos><dan>2024-03-07</dan><vrijedi>true</vrijedi></stavka>
  <stavka><broj>8</broj><iznos>-0.01</iznos><dan></dan><vrijedi>false</vrijedi></stavka>
</podaci>)";
    const CursorPtr read = WorkAreas::current().open(tableFromXml(document), "stavka");
    using tables::Field;
    // The string with a maxLength of 2147483647 is too long for a character field and becomes a
    // memo, and its minOccurs of 0 makes it nullable. The 12 total and 2 fraction digits become
    // width 12 and 2 decimals.
    EXPECT_THAT(
        read->layout().fields(),
        ElementsAre(
            testing::AllOf(testing::Field(&Field::name, "broj"), testing::Field(&Field::type, Integer)),
            testing::AllOf(testing::Field(&Field::type, Memo), testing::Field(&Field::nullable, true)),
            testing::AllOf(testing::Field(&Field::type, Numeric), testing::Field(&Field::width, 12),
                           testing::Field(&Field::decimals, 2)),
            testing::Field(&Field::type, Date), testing::Field(&Field::type, Logical)));
    read->goTop();
    // The line break and the indentation after it belong to the value and must not be trimmed.
    EXPECT_EQ(read->value(1), Value("Šifra\n    s dva retka"));
    EXPECT_EQ(read->value(2), Value(1234.5_d));
    EXPECT_EQ(read->value(3), Value(QDate(2024, 3, 7)));
    read->skip();
    EXPECT_EQ(read->value(0), Value(8));
    // The second row has no opis element, which reads as null; its dan element is present but
    // empty, which reads as an empty date.
    EXPECT_EQ(read->value(1), Value::null());
    EXPECT_EQ(read->value(3), Value(QDate()));
    EXPECT_EQ(read->value(4), Value(false));
}

TEST_F(Exchange, CopiesTheVisibleRowsToTablesAndFixedWidthText) {
    // SEEK leaves the cursor on row c, the last in this order, yet each copy is expected to hold
    // all three visible rows: COPY TO starts from the top, not from the current row.
    execScript(R"(
        SET DELETED ON
        USE roba ORDER sifra
        SEEK "c"
        REPLACE opis WITH "prvi opis"
        SET FILTER TO kolicina > 1
        COPY TO izvoz
        COPY TO stari TYPE OLDER
        COPY TO tekst SDF
        )");
    // The newer table has a hidden _NullFlags column, which this reader shows as one more value
    // per row. The older kind has none, and its memo references are 10 wide instead of 4.
    EXPECT_EQ(test::runPython(R"(
import dbfread
for name in ('izvoz.dbf', 'stari.dbf'):
    table = dbfread.DBF(name)
    print(hex(table.header.dbversion), *[f'{f.name}:{f.type}{f.length}' for f in table.fields])
    for row in table:
        print(*row.values(), sep='|')
)"),
              "0x30 SIFRA:C10 NAZIV:C20 KOLICINA:N10 OPIS:M4 _NullFlags:01\n"
              "ab|roba ab|4.0|None|b'\\x00'\nb|roba b|2.0|None|b'\\x00'\nc|roba c|3.0|prvi opis|b'\\x00'\n"
              "0xf5 SIFRA:C10 NAZIV:C20 KOLICINA:N10 OPIS:M10\n"
              "ab|roba ab|4.0|None\nb|roba b|2.0|None\nc|roba c|3.0|prvi opis\n");
    // Columns stand at their field widths of 10, 20 and 10 with no separator, numbers to the
    // right. The memo is left out, even for the row whose opis was filled.
    EXPECT_EQ(readFile("tekst.txt"), "ab        roba ab                   4.00\r\n"
                                     "b         roba b                    2.00\r\n"
                                     "c         roba c                    3.00\r\n");
}

TEST_F(Exchange, CopiesTheVisibleRowsToTheClipboardWithTheirFieldNames) {
    settings().hideDeleted = true;
    const CursorPtr roba = useRoba();
    roba->setOrder("sifra");
    roba->setFilter("kolicina > 1");
    roba->go(3);
    execScript("copycursortoclipboard('roba')");
    // Unlike the fixed-width text, values lose their padding here and are parted by tabs, below a
    // line of field names.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "SIFRA\tNAZIV\tKOLICINA\tOPIS\r\n"
                                                    "ab\troba ab\t4.00\t\r\n"
                                                    "b\troba b\t2.00\t\r\n"
                                                    "c\troba c\t3.00\t\r\n");
    // Copying walks through the rows, so it has to put the cursor back on the record where it
    // stood.
    EXPECT_EQ(roba->recordNumber(), 3);
}

} // namespace
} // namespace kelo::cursors
