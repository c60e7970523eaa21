// A table file (dbf) as it may come from a disk: its header's claims, the records and every field,
// beside the memo and index files that our writer made for the sound table.

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/table_reading.h"

KELO_FUZZ_SAMPLE_TABLE_FILE("dbf")
