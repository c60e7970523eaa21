/*
 * Plays the far end of a download with a scripted HTTP server, Python's file server and a minisign
 * key pair. WebServer's listener and sockets live in a thread with its own event loop, so it
 * answers even while the test's thread is blocked. The test stores answers by path, and the
 * server's thread looks them up and logs each target, with one mutex guarding both. FileServer is
 * a separate process, whose port its constructor learns from the output.
 */
#include "tests/support/publisher.h"

#include "platform/core/files.h"
#include "tests/support/session_test.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace kelo::test {

WebServer::WebServer() : listener_(new QTcpServer) {
    EXPECT_TRUE(listener_->listen(QHostAddress::LocalHost));
    // Read before the listener changes threads, so address never has to touch it.
    port_ = listener_->serverPort();
    listener_->moveToThread(&thread_);
    // With the listener as context, accept runs in the listener's thread, where its sockets must
    // be used.
    QObject::connect(listener_, &QTcpServer::newConnection, listener_, [this] { accept(); });
    // The listener is deleted in its own thread as that ends; the destructor waits for this.
    QObject::connect(&thread_, &QThread::finished, listener_, &QObject::deleteLater);
    thread_.start();
}

WebServer::~WebServer() {
    thread_.quit();
    thread_.wait();
}

QString WebServer::address(const QString& path) const {
    return QString("http://127.0.0.1:%1").arg(port_) + path;
}

void WebServer::serve(const QString& path, const QByteArray& body) {
    serveRaw(path, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\n\r\n" + body);
}

void WebServer::serveRaw(const QString& path, const QByteArray& response, bool closes) {
    const QMutexLocker lock(&mutex_);
    answers_.insert(path, {response, closes});
}

QStringList WebServer::requests() const {
    const QMutexLocker lock(&mutex_);
    return requests_;
}

void WebServer::accept() {
    QTcpSocket* socket = listener_->nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // A request may arrive in pieces, so peek leaves them in the buffer until the blank line
        // that ends the headers.
        if (!socket->peek(socket->bytesAvailable()).endsWith("\r\n\r\n"))
            return;
        // The second word of "GET /a?b=1 HTTP/1.1" is the target, "/a?b=1".
        const Answer answer = answerTo(socket->readAll().split(' ').value(1));
        socket->write(answer.bytes);
        if (answer.closes)
            socket->disconnectFromHost();
    });
}

WebServer::Answer WebServer::answerTo(const QString& target) {
    const QMutexLocker lock(&mutex_);
    requests_.append(target);
    return answers_.value(QUrl(target).path(),
                          {"HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 4\r\n\r\nnone"});
}

FileServer::FileServer(const QString& folder) : server_(std::make_unique<QProcess>()) {
    // It writes a line to its error output for each request, which nobody reads.
    server_->setStandardErrorFile(QProcess::nullDevice());
    // Port 0 lets the system choose a free one, and -u sends the announcement without buffering.
    server_->start("/usr/bin/python3",
                   {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder});
    static const QRegularExpression announcement(R"(Serving HTTP on \S+ port (\d+))");
    QByteArray said;
    while (port_ == 0 && server_->waitForReadyRead(10'000)) {
        said += server_->readAll();
        // Until the announcement is there, the capture is empty and toInt gives 0, which keeps the
        // loop reading.
        port_ = announcement.match(QString::fromUtf8(said)).captured(1).toInt();
    }
    EXPECT_NE(port_, 0) << "python3 -m http.server did not start: " << said.toStdString();
}

FileServer::~FileServer() {
    server_->kill();
    server_->waitForFinished();
}

QString FileServer::address(const QString& path) const {
    return QString("http://127.0.0.1:%1").arg(port_) + path;
}

Signer::Signer() {
    // -W makes a key without a password, so that neither this nor sign stops at a prompt.
    runProgram("minisign",
               {"-G", "-W", "-p", folder_.filePath("key.pub"), "-s", folder_.filePath("key.sec")});
}

QByteArray Signer::publicKey() const {
    return readFile(folder_.filePath("key.pub"));
}

QByteArray Signer::sign(const QString& fileName, const QByteArray& content,
                        const QStringList& options) const {
    const QString file = folder_.filePath(fileName);
    writeFile(file, content);
    runProgram("minisign", QStringList{"-S", "-s", folder_.filePath("key.sec"), "-m", file} + options);
    // minisign puts the signature next to the file, under its name with ".minisig" added.
    return readFile(file + ".minisig");
}

} // namespace kelo::test
