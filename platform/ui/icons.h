#pragma once

#include <QIcon>

namespace kelo {

/// One of the program's own icons: "save" is platform/ui/icons/save.svg. To add one, put a drawing of
/// 24 by 24 units into that folder. Null for an unknown name.
QIcon icon(const QString& name);

/// What a Picture or Icon property names: the file when it exists, else the icon with the file's stem.
QIcon picture(const QString& path);

} // namespace kelo
