// A memo file (fpt) beside a sound table whose records point into it.

#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/table_reading.h"

KELO_FUZZ_SAMPLE_TABLE_FILE("fpt")
