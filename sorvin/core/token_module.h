#pragma once

#include "sorvin/core/system.h"

#include <p11-kit/pkcs11.h>

namespace sorvin {

/// Fails with `what` and the token's reason unless `result` is CKR_OK.
void checkToken(CK_RV result, const char* what);

/// A PKCS#11 module, loaded and initialised.
/// A module is initialised once per process, so it is finalised only when its last user goes, and never when
/// the calling program had initialised it before us.
class TokenModule {
public:
    explicit TokenModule(const Text& path);
    ~TokenModule();

    const CK_FUNCTION_LIST* operator->() const { return functions; }

private:
    system::Library library;
    CK_FUNCTION_LIST* functions = nullptr;
};

} // namespace sorvin
