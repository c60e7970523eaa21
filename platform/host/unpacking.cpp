#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"
#include "platform/host/archive.h"
#include "platform/host/compressed_file.h"
#include "platform/host/fixed_digits.h"
#include "platform/host/member_table.h"
#include "platform/host/work_file.h"

#include <QDir>
#include <QRegularExpression>

namespace kelo {
namespace {

using enum ArchiveResult;

constexpr qint64 headerSize = 20;
/// The member table's length has seven digits.
constexpr qint64 largestTable = 9'999'999;

/// A stored path that stays inside the target folder: relative, without a drive, never climbing, and
/// without the control characters that no file name holds.
bool staysInside(const QString& path) {
    if (path.isEmpty() || path.startsWith(u'\\') || path.startsWith(u'/') || path.contains(u':') ||
        std::ranges::any_of(path, [](QChar character) { return character.unicode() < u' '; }))
        return false;
    const QStringList parts = path.split(QRegularExpression(R"([\\/])"));
    return std::ranges::none_of(parts, [](const QString& part) { return part == ".." || part == "."; }) &&
           !parts.last().isEmpty();
}

struct Header {
    qint64 volumes = 0;
    qint64 tableSize = 0;
    qint64 memoSize = 0;
};

std::optional<Header> readHeader(QByteArrayView bytes) {
    if (bytes.size() != headerSize)
        return std::nullopt;
    const auto volumes = readFixedDigits(bytes.first(3));
    const auto tableSize = readFixedDigits(bytes.sliced(3, 7));
    const auto memoSize = readFixedDigits(bytes.sliced(10, 10));
    if (!volumes || !tableSize || !memoSize || *volumes == 0 || *tableSize > largestTable)
        return std::nullopt;
    return Header{*volumes, *tableSize, *memoSize};
}

class Unpacker {
public:
    explicit Unpacker(const DiskPrompt& prompt) : prompt_(prompt) {}

    ArchiveResult unpack(const QString& archive, const QString& folder, const QString& mask) {
        QFile file(nativePath(archive));
        if (!QFileInfo(file).isFile())
            return NoSource;
        if (!file.open(QIODevice::ReadOnly))
            return FileFailed;
        const std::optional<Header> header = readHeader(file.read(headerSize));
        if (!header || headerSize + header->tableSize > file.size())
            return FileFailed;
        std::optional<archive::MemberTableReader> table =
            archive::MemberTableReader::read(file.read(header->tableSize));
        if (!table)
            return FileFailed;
        const qint64 volumes = header->volumes;
        const qint64 memoSize = header->memoSize;

        QIODevice* memo = &file;
        qint64 memoStart = headerSize + header->tableSize;
        std::unique_ptr<QTemporaryFile> joined;
        if (volumes > 1) {
            joined = archive::openWorkFile();
            if (!joined)
                return FileFailed;
            if (const ArchiveResult result = join(archive, file, volumes, memoSize, *joined); result != Done)
                return result;
            memo = joined.get();
            memoStart = 0;
        } else if (memoStart + memoSize > file.size()) {
            return FileFailed;
        }
        archive::MemoReader memos(*memo, memoStart, memoSize);
        return restore(*table, memos, folder, mask);
    }

private:
    /// The memo file from the rest of volume 1 and the volumes after it, in a work file.
    ArchiveResult join(const QString& archive, QFile& first, qint64 volumes, qint64 memoSize, QFile& joined) {
        if (!archive::copyBytes(first, joined, first.size() - first.pos()))
            return FileFailed;
        for (int volume = 2; volume <= volumes; ++volume) {
            const QString name = archive + "." + QString::number(volume).rightJustified(3, u'0');
            while (!fileExists(name)) {
                if (!prompt_(diskPromptText(volume)))
                    return Cancelled;
            }
            QFile part(nativePath(name));
            if (!part.open(QIODevice::ReadOnly) || joined.size() + part.size() > memoSize ||
                !archive::copyBytes(part, joined, part.size()))
                return FileFailed;
        }
        return joined.size() == memoSize && joined.flush() ? Done : FileFailed;
    }

    ArchiveResult restore(const archive::MemberTableReader& table, archive::MemoReader& memos,
                          const QString& folder, const QString& mask) {
        // A drive's root keeps its slash ("C:/"), any other folder loses it.
        QString root = QDir::cleanPath(nativePath(folder));
        if (!root.endsWith(u'/'))
            root += u'/';
        for (int row = 0; row < table.rowCount(); ++row) {
            const QString path = table.path(row);
            if (!staysInside(path))
                return MemberFailed;
            if (!matchesPattern(upper(fileNameOf(path)), upper(mask)))
                continue;
            const QString target = QDir::cleanPath(nativePath(withBackslash(folder) + path));
            if (!target.startsWith(root))
                return MemberFailed;
            const std::optional<compressed::Slice> member = memos.entry(table.memoBlock(row));
            if (!member || !QDir().mkpath(QFileInfo(target).absolutePath()) ||
                !compressed::restore(*member, target))
                return MemberFailed;
        }
        return Done;
    }

    const DiskPrompt& prompt_;
};

} // namespace

ArchiveResult unpackArchive(const QString& archive, const QString& folder, const QString& mask,
                            const DiskPrompt& prompt) {
    if (archive.trimmed().isEmpty() || folder.trimmed().isEmpty() || mask.isEmpty())
        return BadArguments;
    try {
        return Unpacker(prompt).unpack(archive, folder, mask);
    } catch (const Error&) {
        return FileFailed;
    }
}

} // namespace kelo
