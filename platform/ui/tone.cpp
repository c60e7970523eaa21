#include "platform/ui/tone.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace kelo {

void soundTone([[maybe_unused]] int hertz, [[maybe_unused]] int milliseconds) {
#ifdef Q_OS_WIN
    Beep(static_cast<DWORD>(hertz), static_cast<DWORD>(std::max(0, milliseconds)));
#else
    QApplication::beep();
#endif
}

} // namespace kelo
