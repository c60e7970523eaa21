#pragma once

#include <QString>

namespace kelo::report {

enum class Destination { Printer, Preview };

/// REPORT FORM: the report over the rows of the selected cursor, to the current printer without a dialog or
/// into the preview window. The definition and the rows are read whole first, so an error prints nothing:
/// 1 for a missing definition, 2091 for one that is none, 52 when no cursor is selected.
void reportForm(const QString& name, Destination destination);

} // namespace kelo::report
