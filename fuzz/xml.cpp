// An XML file of rows, as an import brings it: the declaration's encoding, the schema and the rows.

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/table_reading.h"

#include "platform/cursors/cursor_xml.h"

using namespace kelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString document = cursors::decodeXml(fuzz::bytesOf(data, size));
    fuzz::read([&] { fuzz::readWholeTable(*cursors::tableFromXml(document)); });
    return 0;
}
