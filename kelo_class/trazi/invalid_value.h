#pragma once

namespace kelo {
class Control;
}

namespace kelo::trazi {

/// Says that a value or operator could not be used, and gives the value box the focus again.
void refuseInvalidValue(Control& valueBox);

} // namespace kelo::trazi
