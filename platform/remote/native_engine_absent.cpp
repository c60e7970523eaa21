#include "platform/remote/native_engine.h"

// Built in place of native_engine.cpp while the local engine's SQL is not part of the build.

namespace kelo::remote::native {
namespace {

[[noreturn]] void absent() {
    throw Error(errors::notFound, "Lokalni SQL nije dio ove izvedbe.");
}

} // namespace

tables::TablePtr select(const QString&) {
    absent();
}

tables::Fields describe(const QString&) {
    absent();
}

qint64 execute(const QString&, const Arguments&) {
    absent();
}

} // namespace kelo::remote::native
