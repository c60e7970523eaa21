#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/host/http_answer.h"
#include "platform/host/transfer.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <optional>

// We speak HTTP/1.1 ourselves rather than through Qt's network access: when a server answers and closes
// before Qt has marked its request as sent, Qt sends the request again and reports the body cut off on
// the first connection as complete. Only a body held against its own framing is known to be whole.

namespace kelo {
namespace {

using enum TransferResult;

constexpr int redirectionLimit = 20;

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
    HttpAnswer answer;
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
        const HttpAnswer::Progress progress = answer.read(bytes, body);
        if (!answer.hasHead()) {
            if (progress == HttpAnswer::Progress::Broken)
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
        if (progress == HttpAnswer::Progress::Broken)
            return finish({CutOff});
        if (progress == HttpAnswer::Progress::Complete)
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
            finish({answer.closed() == HttpAnswer::Progress::Complete ? Done : CutOff});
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
    return result != Done || commitWhole(target) ? result : CannotWrite;
}

TransferResult fetch(const QString& address, QByteArray& body, const DownloadOptions& options) {
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    const TransferResult result = receiveAside(address, target, options);
    body = result == Done ? target.data() : QByteArray();
    return result;
}

} // namespace kelo
