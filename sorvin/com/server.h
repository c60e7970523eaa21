#pragma once

#include "sorvin/com/com.h"

/// The library as a whole.
namespace sorvin::com {

/// Keeps the library loaded for as long as it lives.
class ServerLock {
public:
    ServerLock();
    ~ServerLock();
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;
};

HINSTANCE serverInstance();
Text serverPath();

/// Read from the library's own resource, so that it needs no registration.
Reference<ITypeLib> loadTypeLibrary();

} // namespace sorvin::com
