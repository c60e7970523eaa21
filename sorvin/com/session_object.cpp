/*
 * Wraps a shared TokenSession in a COM object, whose methods pass login and logout on to it. Other
 * holders of the same session see the effect, and the session lives at least as long as this
 * object.
 */
#include "sorvin/core/error.h"

#include "sorvin/com/dispatch.h"
#include "sorvin/com/session_object.h"

namespace sorvin::com {
namespace {

constexpr LONG ordinaryUser = 0;

class SessionObject final : public DualObject<ITokenSession, IID_ITokenSession> {
public:
    explicit SessionObject(std::shared_ptr<TokenSession> session) : session(std::move(session)) {}

    STDMETHODIMP Login(LONG UserType, BSTR pin) override {
        return guarded(IID_ITokenSession, [&] {
            // Tested before the session is touched, so a wrong type never uses up a PIN attempt.
            if (UserType != ordinaryUser)
                throw Error("Only the token's ordinary user (type 0) can log in");
            session->login(view(pin));
        });
    }

    STDMETHODIMP Logout() override {
        return guarded(IID_ITokenSession, [&] { session->logout(); });
    }

private:
    std::shared_ptr<TokenSession> session;
};

} // namespace

Reference<ITokenSession> newSessionObject(std::shared_ptr<TokenSession> session) {
    return Reference<ITokenSession>(new SessionObject(std::move(session)));
}

} // namespace sorvin::com
