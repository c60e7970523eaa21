"""Reads an archive of ours with Python's own zlib and the packaged DBF reader, writes its members below a
folder and prints, as JSON, what each member's compressed file says.

    archive_reader.py ARCHIVE OUTPUT_FOLDER
"""
import json
import os
import struct
import sys
import tempfile
import zlib

from dbfread import DBF, FieldParser


class RawMemos(FieldParser):
    def parseM(self, field, data):
        memo = self.get_memo(self._parse_memo_index(data))
        return None if memo is None else bytes(memo)


def number(digits):
    assert digits.isdigit(), digits
    return int(digits)


def expand(blob):
    tail = blob[-44:]
    name_length, block_size = number(tail[0:3]), number(tail[3:10])
    created, accessed, written = struct.unpack("<QQQ", tail[10:34])
    attributes, blocks = number(tail[34:37]), number(tail[37:44])
    end = len(blob) - 44 - name_length
    name = blob[end:len(blob) - 44].decode("cp1250")
    lengths, last_length = [], None
    if blocks:
        table = blob[end - 7 * (blocks + 1):end]
        lengths = [number(table[7 * i:7 * i + 7]) for i in range(blocks)]
        last_length = number(table[-7:])
    data, at = b"", 0
    for i, length in enumerate(lengths):
        part = zlib.decompress(blob[at:at + length])
        assert len(part) == (last_length if i == blocks - 1 else block_size), (i, len(part))
        data += part
        at += length
    assert at == end - (7 * (blocks + 1) if blocks else 0), "blocks do not fill the file"
    return data, {"name": name, "blockSize": block_size, "blocks": blocks, "lengths": lengths,
                  "lastLength": last_length, "created": created, "accessed": accessed, "written": written,
                  "attributes": attributes, "compressedSize": len(blob)}


def main(archive, output):
    with open(archive, "rb") as file:
        whole = file.read()
    volumes, table_length, memo_length = number(whole[0:3]), number(whole[3:10]), number(whole[10:20])
    table = whole[20:20 + table_length]
    memo = whole[20 + table_length:]
    for volume in range(2, volumes + 1):
        with open("%s.%03d" % (archive, volume), "rb") as file:
            memo += file.read()
    assert len(memo) == memo_length, (len(memo), memo_length)
    members = []
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "members.dbf"), "wb") as file:
            file.write(table)
        with open(os.path.join(work, "members.fpt"), "wb") as file:
            file.write(memo)
        rows = DBF(os.path.join(work, "members.dbf"), parserclass=RawMemos, encoding="cp1250")
        width = next(field.length for field in rows.fields if field.name.lower() == "filepath")
        for row in rows:
            path = row["FILEPATH"].strip()
            data, facts = expand(row["FILEDAT"])
            target = os.path.join(output, *path.split("\\"))
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "wb") as file:
                file.write(data)
            facts["path"] = path
            members.append(facts)
    print(json.dumps({"volumes": volumes, "pathWidth": width, "members": members}))


main(sys.argv[1], sys.argv[2])
