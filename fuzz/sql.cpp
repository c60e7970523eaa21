// A statement of the SQL dialect: its tokens, the rewriting that leaves literals alone, and the parse.

#include "fuzz/support/fuzz_support.h"

#include "platform/core/code_page.h"
#include "platform/core/sql_tokens.h"
#include "platform/sql/syntax.h"

using namespace kelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = decodeText(fuzz::bytesOf(data, size));
    (void)sqlTokens(text);
    const QString rewritten =
        rewriteOutsideLiterals(text, [](QStringView part) { return part.toString().toUpper(); });
    fuzz::read([&] { (void)sql::parseStatement(text); });
    fuzz::read([&] { (void)sql::parseStatement(rewritten); });
    return 0;
}
