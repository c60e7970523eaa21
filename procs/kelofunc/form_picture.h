#pragma once

#include "platform/expr/object.h"

#include <QString>

namespace kelo {

/// Saves a picture of the form as it stands, PNG, to the file; the form need not be on a screen. False when
/// the file cannot be written.
bool SaveFormPicture(Object* form, const QString& file);

} // namespace kelo
