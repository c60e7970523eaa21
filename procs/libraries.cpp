#include "platform/expr/registration.h"

// The procedure libraries that program text may name in SET PROCEDURE.

namespace kelo {

KELO_LIBRARY(Procedures, "kelofunc");
KELO_LIBRARY(Procedures, "q5PublicFunc");

} // namespace kelo
