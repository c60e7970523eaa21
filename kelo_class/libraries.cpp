#include "platform/expr/registration.h"

// The class libraries that program text may name in SET CLASSLIB.

namespace kelo {

KELO_LIBRARY(Classes, "acursoradapter");
KELO_LIBRARY(Classes, "agrid");
KELO_LIBRARY(Classes, "aptool_v2");
KELO_LIBRARY(Classes, "crecordset");
KELO_LIBRARY(Classes, "ingrid");
KELO_LIBRARY(Classes, "jgrid");
KELO_LIBRARY(Classes, "kelo_class");
KELO_LIBRARY(Classes, "matform");
KELO_LIBRARY(Classes, "mymsgbox");
KELO_LIBRARY(Classes, "trazi");
KELO_LIBRARY(Classes, "zeb_base");

} // namespace kelo
