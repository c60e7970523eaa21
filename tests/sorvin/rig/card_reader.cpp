/*
 * Acts as a PKCS#11 module with three card readers in front of a real software token.
 * C_GetFunctionList loads that token, copies its function table and replaces some entries; the
 * rest go straight to the token. The replacements record calls in the global cardReader and obey
 * the faults that a test sets there.
 */
#include "tests/sorvin/rig/card_reader.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <numeric>
#include <p11-kit/pkcs11.h>
#include <string>

CardReader cardReader;

namespace {

constexpr CK_ULONG readers = 3;
// The IDs 11 to 13 differ from the positions 0 to 2, so a client that confuses the two asks for a
// slot that is not there.
constexpr CK_SLOT_ID firstReader = 11;
constexpr CK_SLOT_ID emptyReader = 12;

// The real token's table. The replacements must be plain function pointers and cannot capture it,
// so it is global, and it is set before the first of them can run.
CK_FUNCTION_LIST* token = nullptr;

// Both filled readers lead to the token's first slot that holds a token, so they show the same
// certificates and keys.
CK_SLOT_ID tokenSlot() {
    CK_SLOT_ID slots[2];
    CK_ULONG count = std::size(slots);
    token->C_GetSlotList(CK_TRUE, slots, &count);
    return slots[0];
}

void addReaders(CK_FUNCTION_LIST& list) {
    list.C_GetSlotList = [](CK_BBOOL, CK_SLOT_ID* slots, CK_ULONG* count) -> CK_RV {
        *count = readers;
        // A caller first passes null to learn the count, then an array with room for it.
        if (slots)
            std::iota(slots, slots + readers, firstReader);
        return CKR_OK;
    };
    list.C_GetSlotInfo = [](CK_SLOT_ID slot, CK_SLOT_INFO* info) -> CK_RV {
        std::string description = "Čitač " + std::to_string(slot);
        // PKCS#11 wants this field filled with blanks and without a terminating null. Its size is
        // in bytes, and Č takes two.
        description.resize(sizeof info->slotDescription, ' ');
        std::ranges::copy(description, info->slotDescription);
        info->flags = slot == emptyReader ? 0 : CKF_TOKEN_PRESENT;
        return CKR_OK;
    };
    list.C_GetTokenInfo = [](CK_SLOT_ID, CK_TOKEN_INFO* info) {
        const CK_RV result = token->C_GetTokenInfo(tokenSlot(), info);
        info->flags |= CKF_PROTECTED_AUTHENTICATION_PATH;
        return result;
    };
    // A null PIN means that the user types it on the reader, so the right one is filled in. Its
    // length leaves out the terminating null; a PIN that is passed goes on unchanged.
    list.C_Login = [](CK_SESSION_HANDLE session, CK_USER_TYPE user, CK_UTF8CHAR* pin, CK_ULONG length) {
        CK_UTF8CHAR typed[] = "štipaljka7";
        return token->C_Login(session, user, pin ? pin : typed, pin ? length : sizeof typed - 1);
    };
}

void addBookkeeping(CK_FUNCTION_LIST& list) {
    list.C_Initialize = [](void* arguments) {
        cardReader.initialised = true;
        return token->C_Initialize(arguments);
    };
    list.C_Finalize = [](void* reserved) {
        cardReader.initialised = false;
        return token->C_Finalize(reserved);
    };
    list.C_OpenSession = [](CK_SLOT_ID slot, CK_FLAGS flags, void*, CK_NOTIFY, CK_SESSION_HANDLE* session) {
        // Refused before the count goes up, so an attempt on the empty reader leaves openSessions
        // alone.
        if (slot == emptyReader)
            return CKR_TOKEN_NOT_PRESENT;
        ++cardReader.openSessions;
        return token->C_OpenSession(tokenSlot(), flags, nullptr, nullptr, session);
    };
    list.C_CloseSession = [](CK_SESSION_HANDLE session) {
        --cardReader.openSessions;
        return token->C_CloseSession(session);
    };
}

void addFaults(CK_FUNCTION_LIST& list) {
    list.C_Logout = [](CK_SESSION_HANDLE session) {
        return cardReader.logoutFails ? CKR_DEVICE_ERROR : token->C_Logout(session);
    };
    list.C_GetMechanismInfo = [](CK_SLOT_ID, CK_MECHANISM_TYPE type, CK_MECHANISM_INFO* info) {
        // Raw RSA is missing here and refused in C_SignInit too, so a client meets the limit
        // whether it asks first or just tries.
        return type == CKM_RSA_X_509 ? CKR_MECHANISM_INVALID
                                     : token->C_GetMechanismInfo(tokenSlot(), type, info);
    };
    list.C_SignInit = [](CK_SESSION_HANDLE session, CK_MECHANISM* mechanism, CK_OBJECT_HANDLE key) {
        if (cardReader.signingFails)
            return CKR_DEVICE_REMOVED;
        return mechanism->mechanism == CKM_RSA_X_509 ? CKR_MECHANISM_INVALID
                                                     : token->C_SignInit(session, mechanism, key);
    };
}

} // namespace

CK_RV C_GetFunctionList(CK_FUNCTION_LIST** functions) {
    static CK_FUNCTION_LIST list = [] {
        void* module = dlopen(std::getenv("SOFTHSM_MODULE"), RTLD_NOW);
        reinterpret_cast<CK_C_GetFunctionList>(dlsym(module, "C_GetFunctionList"))(&token);
        // The table is copied because the replacements call through the original; changing that
        // one in place would make them call themselves.
        CK_FUNCTION_LIST changed = *token;
        addReaders(changed);
        addBookkeeping(changed);
        addFaults(changed);
        return changed;
    }();
    *functions = &list;
    return CKR_OK;
}
