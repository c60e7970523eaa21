#pragma once

namespace kelo {

/// Sets up the environment on which the whole framework relies: the settings, the hot keys, the error
/// handler, the public variables and the help file. Any program runs it once, at its start.
void make_set();

} // namespace kelo
