#include "kelo_class/agrid/init_string.h"
#include "tests/support/session_test.h"

namespace kelo::agrid {
namespace {

/// Source, caption, width ("-" for none) and check box, as a line.
QString described(const ColumnEntry& entry) {
    return QString("%1|%2|%3|%4")
        .arg(entry.source, entry.caption, entry.width ? QString::number(*entry.width) : "-",
             entry.checkBox ? "box" : "");
}

QStringList described(const QString& text) {
    QStringList columns;
    for (const ColumnEntry& entry : parseInitString(text))
        columns.append(described(entry));
    return columns;
}

TEST(InitString, EntriesAndFieldsFollowTheSplittingRules) {
    const struct {
        const char* text;
        QStringList columns;
    } cases[] = {
        {"   cskripta.opis#Naziv Skripte#309;", {"   cskripta.opis|Naziv Skripte|309|"}},
        {"a;;b;", {"a||-|", "b||-|"}},
        {";;;", {}},
        {"", {}},
        // An empty caption takes no place, so the width becomes the caption; a blank one keeps its place.
        {"naziv##120", {"naziv|120|-|"}},
        {"naziv# #120", {"naziv||120|"}},
        {"iznos#Iznos#80#checkbox", {"iznos|Iznos|80|box"}},
        {"iznos#Iznos#80# CheckBoxMoj#višak", {"iznos|Iznos|80|box"}},
        {"iznos#Iznos#80#box", {"iznos|Iznos|80|"}},
        {"##a.b###Šifra##", {"a.b|Šifra|-|"}},
        // Widths are decimal pixels; one that is no number of pixels is left to the data.
        {"a#A#309.5;b#B#.4;c#C#široko;d#D#-5;e#E#  ", {"a|A|310|", "b|B|0|", "c|C|-|", "d|D|-|", "e|E|-|"}},
        // Written over several lines, as a block of program text gives it.
        {"   k.sifra#Šifra#60;\r\n   k.naziv#Naziv\r\n#200;\r\n",
         {"   k.sifra|Šifra|60|", "    k.naziv|Naziv |200|"}},
        {"UPPER(k.naziv)#Veliko#90", {"UPPER(k.naziv)|Veliko|90|"}},
    };
    for (const auto& [text, columns] : cases)
        EXPECT_EQ(described(text), columns) << text;
}

TEST(InitString, CleaningKeepsEveryCharacterButLineFeeds) {
    EXPECT_EQ(cleanInitString("a\r\nb\nc\r"), "a bc ");
}

TEST(InitString, AliasFieldAndWidthComeFromTheSource) {
    const auto only = [](const QString& text) { return parseInitString(text).front(); };
    EXPECT_EQ(only("   cskripta.opis").alias("c1"), "cskripta");
    EXPECT_EQ(only("opis").alias("c1"), "c1");
    EXPECT_EQ(only("   cskripta . opis ").fieldPart(), "opis");
    EXPECT_EQ(only(" opis ").fieldPart(), "opis");
    EXPECT_EQ(only("c." + QString(45, u'x')).fieldPart(), QString(40, u'x'));

    // A 10-character field with a 20-character caption is as wide as the caption; a given width stays.
    EXPECT_EQ(only("c.naziv#" + QString(20, u'N')).widthFor(10), 140);
    EXPECT_EQ(only("c.naziv#Naziv").widthFor(10), 70);
    EXPECT_EQ(only("c.naziv#" + QString(20, u'N') + "#30").widthFor(10), 30);
    // Without a caption the source is the header: an expression of no field is as wide as its text.
    EXPECT_EQ(only("  c.a+c.b").widthFor(0), 9 * 7);
}

} // namespace
} // namespace kelo::agrid
