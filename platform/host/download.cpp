#include "platform/core/paths.h"
#include "platform/host/transfer.h"

#include <QBuffer>
#include <QEventLoop>
#include <QHash>
#include <QNetworkProxy>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <optional>

// We speak HTTP/1.1 ourselves rather than through Qt's network access: when a server answers and closes
// before Qt has marked its request as sent, Qt sends the request again and reports the body cut off on
// the first connection as complete. Only a body held against its own framing is known to be whole.

namespace kelo {
namespace {

using enum TransferResult;

/// A head, or a trailer, or a size line of a chunk longer than this is no answer of a web server.
constexpr qsizetype headLimit = 64 * 1024;
constexpr int redirectionLimit = 20;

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

/// A server's answer as it arrives: the head, then the body taken out of whichever framing the head names.
class Answer {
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

Answer::Progress Answer::read(const QByteArray& bytes, QByteArray& body) {
    pending_ += bytes;
    while (stage_ != Stage::Complete && stage_ != Stage::Broken && !pending_.isEmpty()) {
        if (stage_ == Stage::Raw || stage_ == Stage::Data) {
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
            if (pending_.size() > headLimit)
                stage_ = Stage::Broken;
            break;
        }
        const bool inHead = stage_ == Stage::Status || stage_ == Stage::Fields || stage_ == Stage::Trailer;
        headSize_ += inHead ? line->size() : 0;
        const bool good =
            stage_ == Stage::Status || stage_ == Stage::Fields ? readHeadLine(*line) : readChunkLine(*line);
        if (!good || headSize_ > headLimit)
            stage_ = Stage::Broken;
    }
    return progress();
}

Answer::Progress Answer::closed() {
    if (stage_ == Stage::Raw)
        stage_ = Stage::Complete;
    else if (stage_ != Stage::Complete)
        stage_ = Stage::Broken;
    return progress();
}

Answer::Progress Answer::progress() const {
    switch (stage_) {
    case Stage::Status:
    case Stage::Fields: return Progress::Head;
    case Stage::Complete: return Progress::Complete;
    case Stage::Broken: return Progress::Broken;
    default: return Progress::Body;
    }
}

bool Answer::readHeadLine(const QByteArray& line) {
    if (stage_ == Stage::Status) {
        const QList<QByteArray> parts = line.split(' ');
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
            fields_.clear();
            stage_ = Stage::Status;
            return true;
        }
        hasHead_ = true;
        return startBody();
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || line[0] == ' ' || line[0] == '\t')
        return false;
    QByteArray& value = fields_[line.left(colon).trimmed().toLower()];
    value += (value.isEmpty() ? "" : ",") + line.mid(colon + 1).trimmed();
    return true;
}

bool Answer::startBody() {
    const QByteArray coding = fields_.value("transfer-encoding").toLower();
    if (!coding.isEmpty()) {
        // The body is ours to write as it is, so chunks are the only coding that we take off.
        QList<QByteArray> codings = coding.split(',');
        for (QByteArray& each : codings)
            each = each.trimmed();
        codings.removeAll("identity");
        if (codings != QList<QByteArray>{"chunked"})
            return false;
        framing_ = Framing::Chunks;
        stage_ = Stage::Size;
        return true;
    }
    if (fields_.contains("content-length")) {
        std::optional<qint64> length;
        for (const QByteArray& each : fields_.value("content-length").split(',')) {
            const std::optional<qint64> one = numberIn(each, 10);
            if (!one || (length && *length != *one))
                return false;
            length = one;
        }
        framing_ = Framing::Length;
        announcedLength_ = length;
        left_ = *length;
        stage_ = left_ == 0 ? Stage::Complete : Stage::Data;
        return true;
    }
    framing_ = Framing::Close;
    stage_ = Stage::Raw;
    return true;
}

bool Answer::readChunkLine(const QByteArray& line) {
    switch (stage_) {
    case Stage::Size: {
        const std::optional<qint64> size = numberIn(line.split(';').constFirst(), 16);
        if (!size)
            return false;
        left_ = *size;
        stage_ = left_ == 0 ? Stage::Trailer : Stage::Data;
        return true;
    }
    case Stage::DataEnd: stage_ = Stage::Size; return line.isEmpty();
    case Stage::Trailer:
        if (line.isEmpty())
            stage_ = Stage::Complete;
        return true;
    default: return false;
    }
}

/// The web proxy that the system's settings name for a plain http address (`http_proxy` and `no_proxy` off
/// Windows); nothing for a direct connection. An https address always goes direct.
std::optional<QNetworkProxy> proxyFor(const QUrl& url) {
    if (url.scheme() != "http")
        return std::nullopt;
    for (const QNetworkProxy& proxy : QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url))) {
        if (proxy.type() == QNetworkProxy::HttpProxy)
            return proxy;
    }
    return std::nullopt;
}

/// A proxy is asked for the whole address, a server for its path.
QByteArray requestFor(const QUrl& url, bool throughProxy) {
    QUrl server = url;
    server.setUserInfo({});
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += "?" + url.query(QUrl::FullyEncoded).toLatin1();
    if (throughProxy)
        target =
            server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toEncoded() + target;
    // Only a body that comes as it is can be held against its announced length.
    return "GET " + target + " HTTP/1.1\r\nHost: " + server.authority(QUrl::FullyEncoded).toLatin1() +
           "\r\nUser-Agent: Mozilla/5.0\r\nAccept-Encoding: identity\r\nConnection: close\r\n\r\n";
}

struct Outcome {
    TransferResult result = Unreachable;
    QByteArray location; // where a redirection points
};

bool isRedirection(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

/// One request and its answer. The body of a 200 answer goes to the target.
Outcome exchange(const QUrl& url, QIODevice& target, const DownloadOptions& options) {
    const bool secure = url.scheme() == "https";
    QEventLoop loop;
    QTimer patience;
    patience.setSingleShot(true);
    patience.setInterval(options.patience);
    Answer answer;
    Outcome outcome;
    bool over = false;
    const auto finish = [&](Outcome end) {
        if (!over)
            outcome = std::move(end);
        over = true;
        loop.quit();
    };
    const auto take = [&](const QByteArray& bytes) {
        const bool hadHead = answer.hasHead();
        QByteArray body;
        const Answer::Progress progress = answer.read(bytes, body);
        if (!answer.hasHead()) {
            if (progress == Answer::Progress::Broken)
                finish({Unreachable});
            return;
        }
        if (!hadHead && answer.status() != 200)
            return finish({static_cast<TransferResult>(answer.status()), answer.field("location")});
        if (!hadHead && answer.announcedLength().value_or(0) > options.maxBytes)
            return finish({TooLarge});
        if (target.pos() + body.size() > options.maxBytes)
            return finish({TooLarge});
        if (target.write(body) != body.size())
            return finish({CannotWrite});
        if (progress == Answer::Progress::Broken)
            return finish({CutOff});
        if (progress == Answer::Progress::Complete)
            return finish({Done});
    };

    const std::unique_ptr<QTcpSocket> socket(secure ? new QSslSocket : new QTcpSocket);
    socket->setProxy(QNetworkProxy::NoProxy); // the proxy, if any, is spoken to as a server
    const std::optional<QNetworkProxy> proxy = proxyFor(url);
    const auto send = [&] { socket->write(requestFor(url, proxy.has_value())); };
    QObject::connect(&patience, &QTimer::timeout, &loop, [&] { finish({Stalled}); });
    QObject::connect(socket.get(), &QIODevice::readyRead, &loop, [&] {
        patience.start();
        if (!over)
            take(socket->readAll());
    });
    // The end of the connection, by the server or by a fault, comes as an error.
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop, [&] {
        if (!over)
            take(socket->readAll());
        if (!answer.hasHead())
            finish({Unreachable});
        else
            finish({answer.closed() == Answer::Progress::Complete ? Done : CutOff});
    });
    const auto port = static_cast<quint16>(url.port(secure ? 443 : 80));
    if (secure) {
        QObject::connect(static_cast<QSslSocket*>(socket.get()), &QSslSocket::encrypted, &loop, send);
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(url.host(), port);
    } else {
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, send);
        if (proxy)
            socket->connectToHost(proxy->hostName(), proxy->port());
        else
            socket->connectToHost(url.host(), port);
    }
    patience.start();
    if (!over)
        loop.exec();
    return outcome;
}

bool isWebAddress(const QUrl& url) {
    return (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

TransferResult receive(QUrl url, QIODevice& target, const DownloadOptions& options) {
    for (int redirections = 0;; ++redirections) {
        const Outcome outcome = exchange(url, target, options);
        const int status = static_cast<int>(outcome.result);
        if (!isRedirection(status) || outcome.location.isEmpty() || redirections == redirectionLimit)
            return outcome.result;
        const QUrl next = url.resolved(QUrl::fromEncoded(outcome.location));
        // A redirection from https to http would give away what the user trusted to a secure address.
        if (!isWebAddress(next) || (url.scheme() == "https" && next.scheme() != "https"))
            return outcome.result;
        url = next;
    }
}

/// The network needs an event loop. It gets one in a thread of its own, so that none of the program's
/// timers or handlers runs in the middle of the caller's work.
TransferResult receiveAside(const QString& address, QIODevice& target, const DownloadOptions& options) {
    const QUrl url(address);
    if (!isWebAddress(url))
        return BadAddress;
    TransferResult result = CutOff;
    const std::unique_ptr<QThread> thread(QThread::create([&] { result = receive(url, target, options); }));
    constexpr unsigned long pauseMilliseconds = 50;
    const auto stop = qScopeGuard([&] {
        while (!thread->wait(QDeadlineTimer(1)))
            thread->quit();
    });
    thread->start();
    while (!thread->wait(pauseMilliseconds)) {
        if (options.whileWaiting)
            options.whileWaiting();
    }
    return result;
}

} // namespace

TransferResult download(const QString& address, const QString& file, const DownloadOptions& options) {
    QSaveFile target(nativePath(file));
    if (!target.open(QIODevice::WriteOnly))
        return CannotWrite;
    const TransferResult result = receiveAside(address, target, options);
    return result != Done || target.commit() ? result : CannotWrite;
}

TransferResult fetch(const QString& address, QByteArray& body, const DownloadOptions& options) {
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    const TransferResult result = receiveAside(address, target, options);
    body = result == Done ? target.data() : QByteArray();
    return result;
}

} // namespace kelo
