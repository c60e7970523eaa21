#pragma once

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

// The other end of a download: a web server, and the tool with which files are signed.

class QProcess;
class QTcpServer;

namespace kelo::test {

/// An HTTP server on loopback, in a thread of its own. It also serves as a proxy: it looks only at the path.
class WebServer {
public:
    WebServer();
    ~WebServer();

    QString address(const QString& path = {}) const;
    void serve(const QString& path, const QByteArray& body);
    /// Answers with exactly these bytes. Then it closes the connection, or else stays silent.
    void serveRaw(const QString& path, const QByteArray& response, bool closes = true);
    /// The targets of the requests so far, as they were asked for.
    QStringList requests() const;

private:
    struct Answer {
        QByteArray bytes;
        bool closes = true;
    };
    void accept();
    Answer answerTo(const QString& target);

    QThread thread_;
    QTcpServer* listener_; // belongs to the thread
    int port_;
    mutable QMutex mutex_;
    QHash<QString, Answer> answers_;
    QStringList requests_;
};

/// Python's own web server, serving the files of a folder on loopback: a server that we did not write.
class FileServer {
public:
    explicit FileServer(const QString& folder);
    ~FileServer();

    QString address(const QString& path = {}) const;

private:
    std::unique_ptr<QProcess> server_;
    int port_ = 0;
};

/// A new key pair of the real minisign.
class Signer {
public:
    Signer();

    QByteArray publicKey() const;
    QByteArray sign(const QString& fileName, const QByteArray& content,
                    const QStringList& options = {}) const;

private:
    QTemporaryDir folder_;
};

} // namespace kelo::test
