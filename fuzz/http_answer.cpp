// A web server's answer: the status line, the fields, the framing of the body, chunks and trailers. The
// first byte says in how large pieces the rest arrives, as a network hands an answer over in parts.

#include "fuzz/support/fuzz_support.h"

#include "platform/host/http_answer.h"

using namespace kelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const qsizetype piece = data[0] + 1;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    HttpAnswer answer;
    QByteArray body;
    HttpAnswer::Progress progress = HttpAnswer::Progress::Head;
    for (qsizetype at = 0; at < bytes.size() && progress != HttpAnswer::Progress::Broken; at += piece)
        progress = answer.read(bytes.mid(at, piece), body);
    if (progress != HttpAnswer::Progress::Broken)
        progress = answer.closed();
    // A complete answer with a stated length has exactly that much body.
    if (progress == HttpAnswer::Progress::Complete && answer.announcedLength() &&
        answer.field("transfer-encoding").isEmpty() && body.size() != *answer.announcedLength())
        __builtin_trap();
    return 0;
}
