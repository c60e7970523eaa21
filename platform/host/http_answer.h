#pragma once

#include <QByteArray>
#include <QHash>

#include <optional>

namespace kelo {

/// An HTTP/1.1 answer as it arrives: the head, then the body taken out of whichever framing the head names.
/// It works on bytes alone, so the answer of any server can be held against it.
class HttpAnswer {
public:
    enum class Progress { Head, Body, Complete, Broken };

    /// Takes what has come and appends to `body` the part of the body that it held.
    Progress read(const QByteArray& bytes, QByteArray& body);
    /// What the end of the connection makes of the answer.
    Progress closed();

    /// Whether the head has come whole, with the status of the answer.
    bool hasHead() const { return hasHead_; }
    int status() const { return status_; }
    QByteArray field(const QByteArray& name) const { return fields_.value(name); }
    std::optional<qint64> announcedLength() const { return announcedLength_; }

private:
    enum class Framing { Length, Chunks, Close };
    enum class Stage { Status, Fields, Size, Data, DataEnd, Trailer, Raw, Complete, Broken };

    bool readHeadLine(const QByteArray& line);
    bool startBody();
    bool readChunkLine(const QByteArray& line);
    Progress progress() const;

    QByteArray pending_;
    Stage stage_ = Stage::Status;
    int status_ = 0;
    bool hasHead_ = false;
    qsizetype headSize_ = 0;
    std::optional<qint64> announcedLength_;
    QHash<QByteArray, QByteArray> fields_; // names in lower case, repeated fields joined by commas
    Framing framing_ = Framing::Close;
    qint64 left_ = 0;
};

} // namespace kelo
