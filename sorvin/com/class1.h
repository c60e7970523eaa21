#pragma once

#include "sorvin/com/com.h"

namespace sorvin::com {

Reference<_Class1> newClass1();

} // namespace sorvin::com
