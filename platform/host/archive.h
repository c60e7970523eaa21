#pragma once

#include <QString>

#include <functional>

// Archives: a folder tree in one file, or spread over floppy disks.
//
//   3 digits: number of volumes | 7: length of the member table | 10: length of its memo file |
//   the member table | its memo file
//
// The member table (member_table.h) has a row per packed file, whose memo holds the file in our compressed
// format (compressed_file.h). When an archive for drive A: or B: does not fit the disk, it is spread over
// disks of `volumeSize` bytes: the archive file holds the start, and files named after it with "." and the
// volume's number in three digits, from 002 on, hold the rest of the memo file.
//
// Invariants:
// 1. An archive is written under its name only once it is complete; an earlier one stays until then.
// 2. Unpacking writes nothing outside the target folder, and a member is written whole or not at all.
// 3. Memory holds one block at a time, however large the members and the tree; a length that an archive
//    states is checked against the bytes that are there before anything is allocated for it.

namespace kelo {

/// Users and scripts see these numbers.
enum class ArchiveResult {
    Done = 0,
    BadArguments = 1,
    NoSource = 2,
    FileFailed = 3,
    MemberFailed = 4,
    Cancelled = 5, ///< at a disk prompt, or no room on a drive other than A: or B:
};

/// The size of a 1.44 MB floppy disk.
constexpr qint64 volumeSize = 1'457'664;

/// Shows a prompt for a disk; true when the user answers OK.
using DiskPrompt = std::function<bool(const QString& text)>;

/// How much room a drive has. It is the session's, so a test can stand in for the floppy disk.
struct DriveSpace {
    /// Of the drive that holds the folder, by its native path; -1 when it cannot be told.
    std::function<qint64(const QString& nativeFolder)> freeBytes;
};

/// The drives' room as the session sees it.
qint64 freeBytesOf(const QString& nativeFolder);

/// The text of the prompt for disk `number`.
QString diskPromptText(int number);

/// Packs the files of the tree under `folder` whose names match `mask` (as a directory listing matches:
/// "*.*" takes every name). Paths may be in either spelling. Member paths begin with the folder's own name,
/// so a drive's root, which has none, is an invalid argument.
ArchiveResult packFolder(const QString& folder, const QString& archive, const QString& mask,
                         const DiskPrompt& prompt);

/// Restores the members whose file names match `mask` ("*" any run, "?" one character, case does not count)
/// into `folder`, with their times and attributes.
ArchiveResult unpackArchive(const QString& archive, const QString& folder, const QString& mask,
                            const DiskPrompt& prompt);

} // namespace kelo
