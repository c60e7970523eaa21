#include "platform/core/paths.h"
#include "platform/host/transfer.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QScopeGuard>
#include <QThread>

namespace kelo {
namespace {

using enum TransferResult;

QNetworkRequest requestFor(const QUrl& url, const DownloadOptions& options) {
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(options.patience.count()));
    // Only a body that comes as it is can be held against its announced length.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

TransferResult resultOf(const QNetworkReply& reply) {
    constexpr int statusOk = 200;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.error() == QNetworkReply::OperationCanceledError ||
        reply.error() == QNetworkReply::TimeoutError)
        return Stalled;
    if (status != statusOk)
        return status >= 100 ? static_cast<TransferResult>(status) : Unreachable;
    return reply.isFinished() && reply.error() == QNetworkReply::NoError ? Done : CutOff;
}

TransferResult receive(const QUrl& url, QIODevice& target, const DownloadOptions& options) {
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(requestFor(url, options));
    QEventLoop loop;
    TransferResult stored = Done;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray bytes = reply->readAll();
        if (target.pos() + bytes.size() > options.maxBytes)
            stored = TooLarge;
        else if (target.write(bytes) != bytes.size())
            stored = CannotWrite;
        if (stored != Done)
            loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return stored == Done ? resultOf(*reply) : stored;
}

/// The network needs an event loop. It gets one in a thread of its own, so that none of the program's
/// timers or handlers runs in the middle of the caller's work.
TransferResult receiveAside(const QString& address, QIODevice& target, const DownloadOptions& options) {
    const QUrl url(address);
    if ((url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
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
