#include "procs/downloader/signed_file.h"

#include "platform/core/paths.h"
#include "platform/host/minisign.h"
#include "platform/host/transfer.h"
#include "platform/ui/event_loop.h"

#include <QFile>
#include <QUrl>

namespace kelo {
namespace {

using enum minisign::Verdict;

/// Key and signature files have a few short lines; anything much longer is neither.
constexpr qint64 largestKeyOrSignature = 4096;

QString reasonFor(minisign::Verdict verdict, const QString& keyFile) {
    switch (verdict) {
    case BadKey:
        return QString("ključ izdavača %1 nije pronađen uz program ili nije ispravan")
            .arg(fileNameOf(keyFile));
    case BadSignature: return "datoteka nije potpisana";
    case OtherKey: return "datoteku nije potpisao izdavač programa";
    case Altered: return "datoteka ili njen potpis izmijenjeni su nakon potpisivanja";
    case OtherFile: return "potpis pripada drugoj datoteci";
    case Genuine: break;
    }
    return {};
}

QByteArray trustedKey(const QString& keyFile) {
    QFile file(keyFile);
    return file.open(QIODevice::ReadOnly) ? file.read(largestKeyOrSignature) : QByteArray();
}

} // namespace

QString trustedKeyFile(const QString& programFile) {
    const QFileInfo program(programFile);
    return program.absoluteDir().filePath(program.completeBaseName() + ".pub");
}

std::optional<QString> refusalOf(const QString& address, const QByteArray& content, const QString& keyFile) {
    const QString name = fileNameOf(QUrl(address).path());
    const auto refused = [&](const QString& reason) {
        return QString("GREŠKA provjere potpisa %1: %2. Datoteka je obrisana").arg(name, reason);
    };
    QByteArray signature;
    const DownloadOptions options{.maxBytes = largestKeyOrSignature, .whileWaiting = repaintWindows};
    const TransferResult fetched = fetch(address + ".minisig", signature, options);
    constexpr auto notFound = static_cast<TransferResult>(404);
    if (fetched != TransferResult::Done && fetched != notFound)
        return refused(QString("potpis nije moguće preuzeti (greška %1)").arg(static_cast<int>(fetched)));
    const minisign::Verdict verdict = minisign::verify(content, name, signature, trustedKey(keyFile));
    return verdict == Genuine ? std::nullopt : std::optional(refused(reasonFor(verdict, keyFile)));
}

} // namespace kelo
