// Rich text as an RTF document brings it: groups, control words, fonts, colours and escaped bytes.

#include "fuzz/support/fuzz_support.h"

#include "platform/ui/rich_text/rtf.h"

using namespace kelo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp(fuzz::Application::Gui);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::read([&] {
        // What was read must be writable again: the writer meets whatever the reader lets through.
        (void)rich_text::writeRtf(rich_text::readRtf(bytes));
    });
    return 0;
}
