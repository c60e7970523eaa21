#pragma once

#include "platform/ui/rich_text/rich_text.h"

#include <QByteArray>

namespace kelo::rich_text {

/// Reads paragraphs, alignment, font, size, colour, bold, italic and underline. Of a table it keeps the
/// text, a row to a paragraph; pictures, headers and whatever else it does not know it passes over.
///
/// It never fails, and takes time and memory in proportion to the input: of damaged RTF it gives what can
/// be read, and bytes that are not RTF are plain text in code page 1250. There is at least one paragraph.
RichText readRtf(QByteArrayView bytes);

/// Plain ASCII: letters of code page 1250 are written as its escapes, any others as Unicode escapes.
QByteArray writeRtf(const RichText& text);

} // namespace kelo::rich_text
