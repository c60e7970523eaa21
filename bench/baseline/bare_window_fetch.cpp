// The least that the launcher's start-up can cost: a Qt program that shows an empty window and fetches
// files one after the other, keeping the first. Then it prints the time of day in milliseconds.
// Usage: bare_window_fetch address...

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTime>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Nova verzija");
    window.show();
    QNetworkAccessManager network;
    for (int argument = 1; argument < argc; ++argument) {
        const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(argv[argument]))));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError)
            return 1;
        if (argument == 1) {
            QFile file("fetched");
            if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
                return 1;
        }
    }
    std::printf("%d\n", QTime::currentTime().msecsSinceStartOfDay());
    return 0;
}
