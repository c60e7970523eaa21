/*
 * `what()` composes its text anew at each call; the object owns the bytes, so an earlier pointer
 * may then dangle.
 */
#include "platform/core/error.h"

namespace kelo {

Error::Error(int number, QString message) : number(number), message(std::move(message)) {}

const char* Error::what() const noexcept {
    QString text = QString("%1: %2").arg(QString::number(number), message);
    if (line > 0)
        text += QString(" (%1:%2)").arg(routine, QString::number(line));
    description_ = text.toUtf8();
    return description_.constData();
}

} // namespace kelo
