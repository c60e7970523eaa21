/*
 * Turns a row-marking code into a colour number by table lookup and registers the procedure with
 * KELO_PROCEDURE.
 */
#include "procs/q5PublicFunc/row_colours.h"

#include "platform/expr/registration.h"

#include <array>

namespace kelo {

Value boje_grupa(const Value& nparametar) {
    struct Rgb {
        int red, green, blue;
    };
    static constexpr std::array<Rgb, 10> colours{{{255, 255, 255},
                                                  {192, 192, 192},
                                                  {255, 128, 128},
                                                  {255, 255, 128},
                                                  {128, 255, 128},
                                                  {128, 255, 255},
                                                  {128, 128, 192},
                                                  {128, 128, 64},
                                                  {255, 128, 0},
                                                  {0, 0, 255}}};
    // The tests run left to right, so the value is read as a number only once it is known to be
    // one; 2.5, -1 and 10 all give false.
    if (!nparametar.isNumber() || !nparametar.number().isWhole() || nparametar.number() < Decimal(0) ||
        nparametar.number() > Decimal(9))
        return false;
    const Rgb& colour = colours[static_cast<size_t>(nparametar.toInt())];
    // Code 8 gives 255 + 256 × 128 + 65536 × 0 = 33023.
    return colour.red + 256 * colour.green + 65536 * colour.blue;
}

KELO_PROCEDURE(boje_grupa);

} // namespace kelo
