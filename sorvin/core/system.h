#pragma once

#include "sorvin/core/text.h"

#include <optional>

struct x509_store_st;

/// All that the core asks of the operating system; see system_posix.cpp and system_windows.cpp.
namespace sorvin::system {

/// A shared library, loaded for as long as the object lives.
class Library {
public:
    explicit Library(const Text& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    /// Null when the library exports no such name.
    void* find(const char* name) const;

private:
    void* handle;
};

/// The character of one byte, unless the code page leaves that byte out.
std::optional<char16_t> ansiCharacter(char byte);

void addTrustedRoots(x509_store_st* store);

} // namespace sorvin::system
