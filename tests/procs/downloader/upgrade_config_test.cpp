#include "procs/downloader/upgrade_config.h"

#include "platform/core/code_page.h"
#include "platform/core/files.h"
#include "platform/cursors/work_areas.h"
#include "tests/support/session_test.h"

namespace kelo {
namespace {

class UpgradeConfigTest : public test::SessionTest {
protected:
    static QByteArray document(const QString& records) {
        return to1250(R"(<?xml version="1.0" encoding="windows-1250" standalone="yes"?>
<data>
    <xsd:schema id="data" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
        <xsd:element name="curconf"><xsd:complexType><xsd:sequence>
            <xsd:element name="upgscriptsrcpath"/></xsd:sequence></xsd:complexType></xsd:element>
    </xsd:schema>)" + records +
                      "\n</data>\n");
    }

    const UpgradeConfig defaults = UpgradeConfig::defaults();
};

TEST_F(UpgradeConfigTest, DefaultsPointAtTheUpdateServer) {
    EXPECT_EQ(defaults.UpgScriptSrcPath, "http://update.kelo.example/pub/hr/test/tovix/upgrade_tovix.txt");
    EXPECT_EQ(defaults.UpgScriptDstName, "upgrade_tovix.txt");
    EXPECT_FALSE(defaults.CopyOnly);
    const ObjectPtr object = defaults.toObject();
    EXPECT_EQ(object->get("upgscriptdstname"), Value("upgrade_tovix.txt"));
    EXPECT_EQ(object->get("CopyOnly"), Value(false));
}

TEST_F(UpgradeConfigTest, TheFirstRecordOverridesWhatItFills) {
    const QString longName = QString("d").repeated(230);
    const struct {
        const char* kind;
        QString records;
        bool copyOnlyBefore;
        UpgradeConfig expected;
    } cases[] = {
        {"blank address, a name",
         "<curconf><upgscriptsrcpath>   </upgscriptsrcpath><upgscriptdstname> novi.txt </upgscriptdstname>"
         "<copyonly>true</copyonly></curconf>",
         false,
         {defaults.UpgScriptSrcPath, "novi.txt", true}},
        {"only the first record",
         "<curconf><UpgScriptSrcPath>http://a/b.txt</UpgScriptSrcPath></curconf>"
         "<curconf><upgscriptsrcpath>http://c/d.txt</upgscriptsrcpath><copyonly>true</copyonly></curconf>",
         false,
         {"http://a/b.txt", defaults.UpgScriptDstName, false}},
        {"false does not switch it off",
         "<curconf><copyonly>false</copyonly><nepoznato>x</nepoznato></curconf>",
         true,
         {defaults.UpgScriptSrcPath, defaults.UpgScriptDstName, true}},
        {"code page 1250 and the width of the field",
         "<curconf><upgscriptdstname>Šđčćž Ж " + longName + "</upgscriptdstname></curconf>",
         false,
         {defaults.UpgScriptSrcPath, ("Šđčćž ? " + longName).left(200), false}},
        {"a flag written on lines of its own",
         "<curconf><copyonly>\n    true\n</copyonly></curconf>",
         false,
         {defaults.UpgScriptSrcPath, defaults.UpgScriptDstName, true}},
        {"no record", "", false, defaults},
    };
    cursors::WorkAreas::current().select(3);
    for (const auto& [kind, records, copyOnlyBefore, expected] : cases) {
        SCOPED_TRACE(kind);
        writeFile("downloader.xml", document(records));
        UpgradeConfig config = defaults;
        config.CopyOnly = copyOnlyBefore;
        applyConfigurationFile(config, "downloader.xml");
        // The work cursor is gone, and the selected area is the one before.
        EXPECT_EQ(cursors::WorkAreas::current().find("curconf"), nullptr);
        EXPECT_EQ(cursors::WorkAreas::current().selected(), 3);
        EXPECT_EQ(config.UpgScriptSrcPath, expected.UpgScriptSrcPath);
        EXPECT_EQ(config.UpgScriptDstName, expected.UpgScriptDstName);
        EXPECT_EQ(config.CopyOnly, expected.CopyOnly);
    }
}

TEST_F(UpgradeConfigTest, ABadFileIsAnErrorAndChangesNothing) {
    const struct {
        const char* kind;
        QByteArray bytes;
    } cases[] = {
        {"not XML", "upgscriptsrcpath=http://a/b.txt"},
        {"cut off", document("<curconf><upgscriptsrcpath>http://a/b.txt</upgscriptsrcpath>").chopped(12)},
    };
    for (const auto& [kind, bytes] : cases) {
        SCOPED_TRACE(kind);
        writeFile("downloader.xml", bytes);
        UpgradeConfig config = defaults;
        const Error error = test::errorOf([&] { applyConfigurationFile(config, "downloader.xml"); });
        EXPECT_TRUE(error.message.startsWith("XML ne sadrži retke tablice")) << error.message.toStdString();
        EXPECT_EQ(config.UpgScriptSrcPath, defaults.UpgScriptSrcPath);
        EXPECT_EQ(cursors::WorkAreas::current().find("curconf"), nullptr);
    }
    EXPECT_EQ(test::errorOf([] {
                  UpgradeConfig config;
                  applyConfigurationFile(config, "none.xml");
              }).number,
              errors::notFound);
}

TEST_F(UpgradeConfigTest, AnExternalEntityIsNeverRead) {
    writeFile("secret.txt", "http://evil/x.txt");
    writeFile("downloader.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"" +
                                    QUrl::fromLocalFile(sandbox.path("secret.txt")).toEncoded() +
                                    "\">]>\n<r><c><upgscriptsrcpath>&x;</upgscriptsrcpath></c></r>");
    UpgradeConfig config = defaults;
    test::errorOf([&] { applyConfigurationFile(config, "downloader.xml"); });
    EXPECT_EQ(config.UpgScriptSrcPath, defaults.UpgScriptSrcPath);
}

} // namespace
} // namespace kelo
