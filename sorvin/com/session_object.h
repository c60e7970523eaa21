#pragma once

#include "sorvin/core/token_session.h"

#include "sorvin/com/com.h"

namespace sorvin::com {

/// The token session as callers see it.
Reference<ITokenSession> newSessionObject(std::shared_ptr<TokenSession> session);

} // namespace sorvin::com
