"""Assembles an archive in our format with Python's own zlib, from the files below a folder, and spreads it
over volumes of a given size when asked to. The members' stored paths are given, so that a test can also
store paths that no packer of ours would write.

    archive_writer.py ARCHIVE VOLUME_SIZE (STORED_PATH SOURCE_FILE)...

A VOLUME_SIZE of 0 writes one file.
"""
import os
import struct
import sys
import zlib

BLOCK = 100000


def digits(number, width):
    text = str(number).zfill(width)
    assert len(text) == width
    return text.encode("ascii")


def file_time(ns):
    return ns // 100 + 116444736000000000


def compressed(source, name):
    with open(source, "rb") as file:
        data = file.read()
    blocks = [zlib.compress(data[at:at + BLOCK]) for at in range(0, len(data), BLOCK)]
    status = os.stat(source)
    out = b"".join(blocks) + b"".join(digits(len(block), 7) for block in blocks)
    if blocks:
        out += digits(len(data) - BLOCK * (len(blocks) - 1), 7)
    stored = name.encode("cp1250")
    out += stored + digits(len(stored), 3) + digits(BLOCK, 7)
    out += struct.pack("<QQQ", file_time(status.st_mtime_ns), file_time(status.st_atime_ns),
                       file_time(status.st_mtime_ns))
    return out + digits(32, 3) + digits(len(blocks), 7)


def member_table(rows):
    width = max([75] + [len(path.encode("cp1250")) for path, _ in rows])
    fields = [(b"FILEPATH", b"C", 1, width, 0), (b"FILEDAT", b"M", 1 + width, 4, 4)]
    header_length = 32 + 32 * len(fields) + 1 + 263
    record_length = 1 + width + 4
    head = struct.pack("<B3BIHH16xBBxx", 0x30, 124, 1, 2, len(rows), header_length, record_length, 2, 0xC8)
    for name, kind, offset, length, flags in fields:
        head += name.ljust(11, b"\0") + kind + struct.pack("<IBBB13x", offset, length, 0, flags)
    head += b"\r" + b"\0" * 263
    memo = bytearray(512)
    records = b""
    for path, blob in rows:
        block = len(memo) // 64
        memo += struct.pack(">II", 1, len(blob)) + blob
        memo += b"\0" * (-len(memo) % 64)
        records += b" " + path.encode("cp1250").ljust(width, b" ") + struct.pack("<I", block)
    memo[0:4] = struct.pack(">I", len(memo) // 64)
    memo[6:8] = struct.pack(">H", 64)
    return head + records + b"\x1a", bytes(memo)


def main(archive, volume_size, pairs):
    rows = [(pairs[i], compressed(pairs[i + 1], pairs[i].split("\\")[-1])) for i in range(0, len(pairs), 2)]
    table, memo = member_table(rows)
    length = 20 + len(table) + len(memo)
    volumes = 1 if volume_size == 0 else -(-length // volume_size)
    whole = digits(volumes, 3) + digits(len(table), 7) + digits(len(memo), 10) + table + memo
    parts = [whole] if volumes == 1 else [whole[at:at + volume_size] for at in range(0, length, volume_size)]
    for number, part in enumerate(parts, start=1):
        with open(archive if number == 1 else "%s.%03d" % (archive, number), "wb") as file:
            file.write(part)


main(sys.argv[1], int(sys.argv[2]), sys.argv[3:])
