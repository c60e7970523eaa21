#include "platform/host/work_file.h"

#include "platform/core/paths.h"

#include <QDir>

namespace kelo::archive {

std::unique_ptr<QTemporaryFile> openWorkFile() {
    const QString temp = qEnvironmentVariable("TEMP");
    const QString folder = temp.isEmpty() ? QDir::currentPath() : nativePath(temp);
    auto file = std::make_unique<QTemporaryFile>(folder + "/kelo_work_XXXXXX");
    if (!file->open())
        return nullptr;
    return file;
}

bool copyBytes(QIODevice& from, QIODevice& to, qint64 count) {
    constexpr qint64 pieceSize = 256 << 10;
    QByteArray piece;
    while (count > 0) {
        piece = from.read(std::min(count, pieceSize));
        if (piece.isEmpty() || !writeAll(to, piece))
            return false;
        count -= piece.size();
    }
    return true;
}

bool writeAll(QIODevice& device, QByteArrayView bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 moved = device.write(bytes.data() + done, bytes.size() - done);
        if (moved <= 0)
            return false;
        done += moved;
    }
    return true;
}

} // namespace kelo::archive
