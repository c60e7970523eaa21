// Program text: the statements, blocks, routines and classes of a script, parsed but not run.

#include "fuzz/support/fuzz_support.h"

#include "platform/core/code_page.h"
#include "platform/script/parser.h"

using namespace kelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = decodeText(fuzz::bytesOf(data, size));
    fuzz::read([&] { (void)script::Parser(text).program(); });
    return 0;
}
