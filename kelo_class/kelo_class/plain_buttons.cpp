#include "kelo_class/kelo_class/plain_buttons.h"

#include "platform/expr/registration.h"

namespace kelo {

/// The button "Opcije".
KELO_CLASS(opcije);
/// The button "Novi".
KELO_CLASS(novi);
/// The button "Izmjena".
KELO_CLASS(izmjena);
/// The button "brisanje".
KELO_CLASS(brisanje);
/// The button "Odustajem".
KELO_CLASS(odustajem);

} // namespace kelo
