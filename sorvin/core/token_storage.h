#pragma once

#include "sorvin/core/token_session.h"

namespace sorvin {

struct SlotInfo {
    Text description;
    bool tokenPresent = false;
    bool pinNeeded = false;
};

/// The slots of one PKCS#11 module, counted from 0. Everything but `open` and `close` needs it open.
class TokenStorage {
public:
    void setModulePath(TextView path) { modulePath = path; }

    /// Loads the module. A session that is open keeps the module that it was opened with.
    void open();
    void close() noexcept { module.reset(); }

    int slotCount() const;
    SlotInfo slot(int index) const;
    std::shared_ptr<TokenSession> openSession(int slotIndex) const;

private:
    std::vector<TokenSession::Number> slotIds() const;
    TokenSession::Number slotId(int index) const;

    Text modulePath;
    std::shared_ptr<const TokenModule> module;
};

} // namespace sorvin
