#include "platform/core/code_page.h"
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
#include <QSaveFile>

namespace kelo {
namespace {

using enum ArchiveResult;

struct Member {
    QString nativePath;
    QString storedPath; ///< from the packed folder's own name on
};

/// A directory listing takes "*.*" for every name, with a point or without.
bool listingMatches(const QString& name, const QString& mask) {
    const QString upperName = upper(name);
    const QString upperMask = upper(mask);
    return matchesPattern(upperName, upperMask) ||
           (upperMask.endsWith(".*") && matchesPattern(upperName, upperMask.chopped(2)));
}

/// The folders of the tree, the packed one first, each with its path below it in lower case.
std::vector<std::pair<QString, QString>> foldersOf(const QString& root) {
    std::vector<std::pair<QString, QString>> folders{{root, {}}};
    for (size_t next = 0; next < folders.size(); ++next) {
        // Pre-order, as a recursive listing goes; sorted by depth below.
        const auto [path, relative] = folders[next];
        const QFileInfoList children = QDir(path).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System |
                                                                    QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                                QDir::Name | QDir::IgnoreCase);
        std::vector<std::pair<QString, QString>> found;
        for (const QFileInfo& child : children)
            found.emplace_back(child.filePath(), relative + lower(child.fileName()) + "\\");
        folders.insert(folders.begin() + static_cast<qsizetype>(next) + 1, found.begin(), found.end());
    }
    std::ranges::stable_sort(folders, {}, [](const auto& folder) { return folder.second.count(u'\\'); });
    return folders;
}

/// `archive` is left out: an earlier archive in the tree stays until the new one replaces it, and is no part
/// of the new one.
std::vector<Member> membersOf(const QString& root, const QString& rootName, const QString& mask,
                              const QString& archive) {
    const QString archivePath = QFileInfo(archive).absoluteFilePath();
    std::vector<Member> members;
    for (const auto& [path, relative] : foldersOf(root)) {
        const QFileInfoList files = QDir(path).entryInfoList(QDir::Files | QDir::Hidden | QDir::System,
                                                             QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files) {
            if (listingMatches(file.fileName(), mask) && file.absoluteFilePath() != archivePath)
                members.push_back({file.filePath(), rootName + "\\" + relative + file.fileName()});
        }
    }
    return members;
}

/// The packed folder's name as the caller spelled it. "." and ".." stand for the folder they lead to, whose
/// name every member path must begin with; a drive's root has no name, and nothing to begin a path with.
QString ownNameOf(QString folder) {
    while (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    const QString spelled = fileNameOf(folder);
    if (spelled != u"." && spelled != u"..")
        return spelled.contains(u':') ? QString() : spelled;
    return QDir(QDir::cleanPath(QFileInfo(nativePath(folder)).absoluteFilePath())).dirName();
}

bool isFloppy(const QString& archive) {
    return archive.size() >= 2 && archive[1] == u':' && QStringLiteral("AaBb").contains(archive[0]);
}

QByteArray headerOf(qint64 volumes, qint64 tableSize, qint64 memoSize) {
    const auto digits = [](qint64 number, int width) {
        return fixedDigits(number, width).value_or(QByteArray());
    };
    return digits(volumes, 3) + digits(tableSize, 7) + digits(memoSize, 10);
}

class Packer {
public:
    explicit Packer(const DiskPrompt& prompt) : prompt_(prompt) {}

    ArchiveResult pack(const QString& folder, const QString& archive, const QString& mask) {
        const QString root = nativePath(folder);
        if (!QFileInfo(root).isDir())
            return NoSource;
        const QString ownName = ownNameOf(folder);
        if (ownName.isEmpty())
            return BadArguments;
        const std::vector<Member> members = membersOf(root, ownName, mask, nativePath(archive));
        int width = archive::usualPathWidth;
        for (const Member& member : members) {
            // A path is never cut: the field grows for a longer one, as far as a field can.
            if (!CodePage::standard().canEncode(member.storedPath))
                return MemberFailed;
            width = std::max(width, static_cast<int>(member.storedPath.size()));
        }
        if (width > archive::widestPath)
            return MemberFailed;

        memo_ = archive::openWorkFile();
        if (!memo_)
            return FileFailed;
        archive::MemberTableWriter writer(width, *memo_);
        for (const Member& member : members) {
            bool compressed = true;
            const bool added = writer.add(member.storedPath, [&](QIODevice& memo) {
                const std::optional<qint64> size =
                    compressed::compress(member.nativePath, fileNameOf(member.storedPath), memo);
                compressed = size.has_value();
                return size;
            });
            // A member that could not be written is the work file's failure, not the member's.
            if (!added)
                return compressed || memo_->error() != QFileDevice::NoError ? FileFailed : MemberFailed;
        }
        if (!writer.finish())
            return FileFailed;
        table_ = writer.table();
        memoSize_ = writer.memoSize();
        if (!fixedDigits(table_.size(), 7) || !fixedDigits(memoSize_, 10))
            return FileFailed;
        return place(archive);
    }

private:
    ArchiveResult place(const QString& archive) {
        const QString target = nativePath(archive);
        const qint64 length = 20 + table_.size() + memoSize_;
        // A drive that cannot tell its room gets the whole archive, and writing it tells.
        if (const qint64 room = freeBytesOf(QFileInfo(target).absolutePath()); room < 0 || length < room)
            return write(target, 1, memoSize_);
        if (!isFloppy(archive))
            return Cancelled;
        return spread(archive, length);
    }

    ArchiveResult spread(const QString& archive, qint64 length) {
        const qint64 volumes = (length + volumeSize - 1) / volumeSize;
        const qint64 memoInFirst = volumeSize - 20 - table_.size();
        if (volumes > 999 || memoInFirst < 0)
            return Cancelled;
        const QString target = nativePath(archive);
        for (int volume = 1; volume <= volumes; ++volume) {
            if (!prompt_(diskPromptText(volume)))
                return Cancelled;
            // A floppy disk must be empty, so an earlier archive on it cannot stay.
            if (volume == 1 && QFile::exists(target) && !QFile::remove(target))
                return FileFailed;
            while (freeBytesOf(QFileInfo(target).absolutePath()) != volumeSize) {
                if (!prompt_(diskPromptText(volume)))
                    return Cancelled;
            }
            const qint64 count = volume == 1 ? memoInFirst : volumeSize;
            const ArchiveResult result =
                volume == 1
                    ? write(target, volumes, count)
                    : writeMemo(nativePath(archive + "." + QString::number(volume).rightJustified(3, u'0')),
                                count);
            if (result != Done)
                return result;
        }
        return Done;
    }

    /// The head of the archive with the first `memoCount` bytes of the memo file.
    ArchiveResult write(const QString& target, qint64 volumes, qint64 memoCount) {
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(headerOf(volumes, table_.size(), memoSize_)) != 20 ||
            file.write(table_) != table_.size() || !memo_->seek(0) || !copyMemo(file, memoCount) ||
            !commitWhole(file))
            return FileFailed;
        return Done;
    }

    /// The next bytes of the memo file.
    ArchiveResult writeMemo(const QString& target, qint64 count) {
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || !copyMemo(file, count) || !commitWhole(file))
            return FileFailed;
        return Done;
    }

    bool copyMemo(QIODevice& to, qint64 count) {
        return archive::copyBytes(*memo_, to, std::min(count, memoSize_ - memo_->pos()));
    }

    const DiskPrompt& prompt_;
    std::unique_ptr<QTemporaryFile> memo_;
    QByteArray table_;
    qint64 memoSize_ = 0;
};

} // namespace

ArchiveResult packFolder(const QString& folder, const QString& archive, const QString& mask,
                         const DiskPrompt& prompt) {
    if (folder.trimmed().isEmpty() || archive.trimmed().isEmpty() || mask.isEmpty())
        return BadArguments;
    try {
        return Packer(prompt).pack(folder, archive, mask);
    } catch (const Error&) {
        return FileFailed;
    }
}

} // namespace kelo
