/*
 * Parses an HTTP/1.x answer that arrives in pieces of any size. `read` collects bytes in
 * `pending_` and moves `stage_` on: `readHeadLine` handles the status and the fields, `startBody`
 * chooses how the body ends, and `readChunkLine` handles the lines around chunks. Body bytes go to
 * the caller as they come. The caller must report the end of the connection through `closed`,
 * since some bodies end only there. Complete and Broken are final for `read`.
 */
#include "platform/host/http_answer.h"

#include <algorithm>
#include <cctype>

namespace kelo {
namespace {

/// A head, or a trailer, or a size line of a chunk longer than this is no answer of a web server.
constexpr qsizetype headLimit = 64 * 1024;

// Without a line end the input stays as it is, so a line cut between two pieces is completed by
// the next. Both "\r\n" and a bare "\n" end a line.
std::optional<QByteArray> takeLine(QByteArray& input) {
    const qsizetype end = input.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    QByteArray line = input.left(end);
    input.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Checks each character first, so signs, a "0x" prefix and inner spaces are refused. Fifteen
// digits fit a `qint64` in either base, so the conversion cannot overflow.
std::optional<qint64> numberIn(const QByteArray& text, int base) {
    const QByteArray digits = text.trimmed();
    const auto isDigit = [base](char c) {
        return base == 16 ? std::isxdigit(static_cast<unsigned char>(c))
                          : std::isdigit(static_cast<unsigned char>(c));
    };
    if (digits.isEmpty() || digits.size() > 15 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    return digits.toLongLong(nullptr, base);
}

} // namespace

HttpAnswer::Progress HttpAnswer::read(const QByteArray& bytes, QByteArray& body) {
    pending_ += bytes;
    // One piece may hold the head, several chunks and the end, so the loop runs until the bytes or
    // the answer are used up. What follows a complete answer stays in `pending_`.
    while (stage_ != Stage::Complete && stage_ != Stage::Broken && !pending_.isEmpty()) {
        if (stage_ == Stage::Raw || stage_ == Stage::Data) {
            // Raw data has no known end and takes everything; Data takes at most what is left of
            // the announced length or chunk, as the rest belongs to the next line.
            const qsizetype size =
                stage_ == Stage::Raw ? pending_.size() : qMin<qint64>(left_, pending_.size());
            body += pending_.left(size);
            pending_.remove(0, size);
            left_ -= size;
            if (stage_ == Stage::Data && left_ == 0)
                stage_ = framing_ == Framing::Chunks ? Stage::DataEnd : Stage::Complete;
            continue;
        }
        const std::optional<QByteArray> line = takeLine(pending_);
        if (!line) {
            // An unfinished line is kept for the next call, but not beyond the limit, or a server
            // that never ends its line could fill the memory.
            if (pending_.size() > headLimit)
                stage_ = Stage::Broken;
            break;
        }
        const bool inHead = stage_ == Stage::Status || stage_ == Stage::Fields || stage_ == Stage::Trailer;
        // Adds up the lines of head and trailer, so many short ones meet the limit too. Size lines
        // are left out, because a long body may have any number of chunks.
        headSize_ += inHead ? line->size() : 0;
        const bool good =
            stage_ == Stage::Status || stage_ == Stage::Fields ? readHeadLine(*line) : readChunkLine(*line);
        if (!good || headSize_ > headLimit)
            stage_ = Stage::Broken;
    }
    return progress();
}

// The close is a proper end only for a body without any framing. With a length of 10 and 6 bytes
// received the stage is still Data, and the answer is broken.
HttpAnswer::Progress HttpAnswer::closed() {
    if (stage_ == Stage::Raw)
        stage_ = Stage::Complete;
    else if (stage_ != Stage::Complete)
        stage_ = Stage::Broken;
    return progress();
}

HttpAnswer::Progress HttpAnswer::progress() const {
    switch (stage_) {
    case Stage::Status:
    case Stage::Fields: return Progress::Head;
    case Stage::Complete: return Progress::Complete;
    case Stage::Broken: return Progress::Broken;
    // Size, Data, DataEnd, Trailer and Raw all lie between the head and the end of the body.
    default: return Progress::Body;
    }
}

bool HttpAnswer::readHeadLine(const QByteArray& line) {
    if (stage_ == Stage::Status) {
        const QList<QByteArray> parts = line.split(' ');
        // "HTTP/1.1 200 OK" gives 200. Anything but three digits becomes 0 and is refused below,
        // as is a number under 100 such as "099".
        const qint64 status =
            parts.size() > 1 && parts[1].size() == 3 ? numberIn(parts[1], 10).value_or(0) : 0;
        if (!parts[0].startsWith("HTTP/1.") || status < 100)
            return false;
        status_ = static_cast<int>(status);
        stage_ = Stage::Fields;
        return true;
    }
    if (line.isEmpty()) {
        // An interim answer such as 100 Continue is followed by the real one.
        if (status_ < 200 && status_ != 101) {
            // The interim answer's fields must not mix with those of the real one.
            fields_.clear();
            stage_ = Stage::Status;
            return true;
        }
        hasHead_ = true;
        return startBody();
    }
    const qsizetype colon = line.indexOf(':');
    // Refuses a line without a name before the colon, and one that begins with a space or tab, the
    // old way to continue the field above.
    if (colon <= 0 || line[0] == ' ' || line[0] == '\t')
        return false;
    // Names are kept in lower case, since their case does not count; lookups must use lower case
    // too. Repeated fields are joined with commas, so two lengths of 5 become "5,5".
    QByteArray& value = fields_[line.left(colon).trimmed().toLower()];
    value += (value.isEmpty() ? "" : ",") + line.mid(colon + 1).trimmed();
    return true;
}

// Transfer-encoding is looked at first and decides alone when present; then the length counts, and
// with neither the body runs until the connection closes.
bool HttpAnswer::startBody() {
    const QByteArray coding = fields_.value("transfer-encoding").toLower();
    if (!coding.isEmpty()) {
        // The body is ours to write as it is, so chunks are the only coding that we take off.
        QList<QByteArray> codings = coding.split(',');
        for (QByteArray& each : codings)
            each = each.trimmed();
        codings.removeAll("identity");
        // "identity, chunked" passes, while "gzip, chunked" is refused, as the body would need
        // unpacking.
        if (codings != QList<QByteArray>{"chunked"})
            return false;
        framing_ = Framing::Chunks;
        stage_ = Stage::Size;
        return true;
    }
    if (fields_.contains("content-length")) {
        std::optional<qint64> length;
        // Repeated lengths are accepted when they agree: "5,5" means 5, but "5,6" leaves the end
        // of the body uncertain and is refused.
        for (const QByteArray& each : fields_.value("content-length").split(',')) {
            const std::optional<qint64> one = numberIn(each, 10);
            if (!one || (length && *length != *one))
                return false;
            length = one;
        }
        framing_ = Framing::Length;
        announcedLength_ = length;
        left_ = *length;
        // With a length of 0 no byte may ever come to end the Data stage, so the answer is
        // complete at once.
        stage_ = left_ == 0 ? Stage::Complete : Stage::Data;
        return true;
    }
    framing_ = Framing::Close;
    stage_ = Stage::Raw;
    return true;
}

bool HttpAnswer::readChunkLine(const QByteArray& line) {
    switch (stage_) {
    case Stage::Size: {
        // The size is hexadecimal and may have extensions behind a semicolon: "1A;x=y" announces
        // 26 bytes.
        const std::optional<qint64> size = numberIn(line.split(';').constFirst(), 16);
        if (!size)
            return false;
        left_ = *size;
        // A chunk of size 0 ends the data; trailer lines may follow, up to an empty one.
        stage_ = left_ == 0 ? Stage::Trailer : Stage::Data;
        return true;
    }
    // The line after a chunk's data must be empty. If it is not, the chunk was longer than its
    // stated size, and `read` turns the false into Broken.
    case Stage::DataEnd: stage_ = Stage::Size; return line.isEmpty();
    case Stage::Trailer:
        // Trailer fields are passed over; only the empty line that ends them matters.
        if (line.isEmpty())
            stage_ = Stage::Complete;
        return true;
    default: return false;
    }
}

} // namespace kelo
