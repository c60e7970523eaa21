// A container file (dbc) beside its sound memo and index: its catalogue rows, names and properties.

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/table_reading.h"

#include "platform/expr/error_handling.h"
#include "platform/tables/container.h"

using namespace kelo;
using namespace kelo::tables;

// libFuzzer calls this once, before the first input. The table, memo and index files made here
// stay in place for all the inputs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    {
        // The inner block lets go of the container and its table before the finished file is read
        // as the seed.
        const ContainerPtr container = Container::create("baza");
        const TablePtr table = container->createTable(
            "artikli_skladista",
            {{.name = "sifra_artikla", .type = FieldType::Integer, .autoIncrement = true},
             {.name = "naziv_artikla",
              .type = FieldType::Character,
              .width = 30,
              .defaultValue = "\"novi\"",
              .caption = "Naziv"}});
        table->createTag({.name = "sifra", .key = "sifra_artikla", .primary = true});
        table->append({{1, "kruh"}});
        container->createTable("skladista", {{.name = "oznaka", .type = FieldType::Character, .width = 4}});
    }
    fuzz::offerSeed("baza.dbc", fuzz::readFile("baza.dbc"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only the container file is replaced, so damaged catalogue rows meet sound companions.
    fuzz::writeFile("baza.dbc", fuzz::bytesOf(data, size));
    fuzz::read([] {
        const ContainerPtr container = Container::open("baza");
        // Each name gets attempts of its own, so that an error in one entry need not end the
        // reading of the others.
        for (const QString& name : container->tableNames()) {
            (void)attempt([&] { (void)container->fieldNames(name); });
            (void)attempt([&] {
                if (const TablePtr table = container->openTable(name))
                    fuzz::readWholeTable(*table);
            });
        }
    });
    return 0;
}
