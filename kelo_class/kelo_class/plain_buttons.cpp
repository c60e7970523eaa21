#include "kelo_class/kelo_class/plain_buttons.h"

#include "platform/expr/registration.h"

namespace kelo {

KELO_CLASS(opcije);
KELO_CLASS(novi);
KELO_CLASS(izmjena);
KELO_CLASS(brisanje);
KELO_CLASS(odustajem);

} // namespace kelo
