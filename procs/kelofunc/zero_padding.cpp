#include "procs/kelofunc/zero_padding.h"

#include "platform/core/text.h"

namespace kelo {

QString zeroPadded(QStringView text, int width) {
    return trimmed(text).rightJustified(width, u'0');
}

} // namespace kelo
