#pragma once

namespace kelo {

/// Returns when the tone has ended. Off Windows the desktop's bell rings instead.
void soundTone(int hertz, int milliseconds);

} // namespace kelo
