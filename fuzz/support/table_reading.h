#pragma once

#include "platform/tables/table.h"

// The tables that the file targets start from, and a walk over everything a table file holds.

namespace kelo::fuzz {

/// Makes with our own writer the free table `name` with a field of each type, a memo among them, a few
/// records and two tags, and closes it: its dbf, fpt and cdx files are then in the current folder.
void writeSampleTable(const QString& name);

/// Reads every record and every value, memos included, and walks each index both ways.
void readWholeTable(tables::Table& table);

/// Opens the table and reads it whole; a missing structural index is skipped as a user may choose to.
void openAndReadTable(const QString& path);

} // namespace kelo::fuzz

/// A target for one file of the sample table: the input takes the place of that file (dbf, fpt or cdx)
/// while the others stay as our writer made them.
#define KELO_FUZZ_SAMPLE_TABLE_FILE(extension)                                                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                     \
        kelo::fuzz::setUp();                                                                                 \
        kelo::fuzz::writeSampleTable("uzorak");                                                              \
        kelo::fuzz::offerSeed("uzorak." extension, kelo::fuzz::readFile("uzorak." extension));               \
        kelo::fuzz::keepSampleTable();                                                                       \
        return 0;                                                                                            \
    }                                                                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                                \
        kelo::fuzz::restoreSampleTable();                                                                    \
        kelo::fuzz::writeFile("uzorak." extension, kelo::fuzz::bytesOf(data, size));                         \
        kelo::fuzz::openAndReadTable("uzorak.dbf");                                                          \
        return 0;                                                                                            \
    }

namespace kelo::fuzz {

/// Keeps a copy of the sample table's files, and puts them back: a reader may mend what it opens.
void keepSampleTable();
void restoreSampleTable();

} // namespace kelo::fuzz
