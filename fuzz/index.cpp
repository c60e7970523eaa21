// A structural index file (cdx) beside a sound table: its header, tags, key expressions and pages.

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/table_reading.h"

KELO_FUZZ_SAMPLE_TABLE_FILE("cdx")
