#include "sorvin/core/system.h"

#include "sorvin/core/openssl.h"

#include <bit>
#include <dlfcn.h>
#include <iconv.h>

namespace sorvin::system {

Library::Library(const Text& path) : handle(dlopen(toUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle)
        throw Error("Cannot load " + toUtf8(path) + ": " + dlerror());
}

Library::~Library() {
    dlclose(handle);
}

void* Library::find(const char* name) const {
    return dlsym(handle, name);
}

std::optional<char16_t> ansiCharacter(char byte) {
    iconv_t converter =
        iconv_open(std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE", "CP1250");
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw Error("The system lacks code page 1250");
    char16_t character = 0;
    char* input = &byte;
    char* output = reinterpret_cast<char*>(&character);
    std::size_t inputLeft = sizeof byte;
    std::size_t outputLeft = sizeof character;
    iconv(converter, &input, &inputLeft, &output, &outputLeft);
    iconv_close(converter);
    return outputLeft == 0 ? std::optional(character) : std::nullopt;
}

void addTrustedRoots(X509_STORE* store) {
    openssl::require(X509_STORE_set_default_paths(store), "Cannot read the system's trusted roots");
}

} // namespace sorvin::system
