#pragma once

#include <QString>

namespace kelo {

/// The text with the five characters that XML reserves written as entities.
QString f_xmlsupst(const QString& text);

} // namespace kelo
