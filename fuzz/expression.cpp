// An expression, as a key, a filter or a default brings it: parsed but not evaluated.

#include "fuzz/support/fuzz_support.h"

#include "platform/core/code_page.h"
#include "platform/expr/expression.h"

using namespace kelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = decodeText(fuzz::bytesOf(data, size));
    fuzz::read([&] { (void)Expression(text); });
    return 0;
}
