/*
 * Loads a PKCS#11 module, shares its initialisation among the objects that use it and turns its
 * result codes into exceptions. A table under one mutex counts the users of each function list.
 * The constructor initialises the module for the first user and the destructor finalises it after
 * the last, if the initialisation was ours.
 */
#include "sorvin/core/token_module.h"

#include "sorvin/core/error.h"

#include <map>
#include <mutex>
#include <sstream>

namespace sorvin {
namespace {

std::string reasonOf(CK_RV result) {
    switch (result) {
    case CKR_PIN_INCORRECT:
    case CKR_PIN_INVALID:
    case CKR_PIN_LEN_RANGE: return "the PIN is wrong";
    case CKR_PIN_LOCKED: return "the PIN is locked";
    case CKR_PIN_EXPIRED: return "the PIN has expired";
    case CKR_FUNCTION_CANCELED: return "the user cancelled";
    case CKR_USER_NOT_LOGGED_IN: return "the user is not logged in";
    case CKR_DEVICE_REMOVED:
    case CKR_TOKEN_NOT_PRESENT: return "no token is in the slot";
    case CKR_TOKEN_NOT_RECOGNIZED: return "the token is not recognised";
    case CKR_SESSION_CLOSED:
    case CKR_SESSION_HANDLE_INVALID: return "the session is closed";
    case CKR_MECHANISM_INVALID: return "the token lacks the algorithm";
    }
    // A code without words of its own is shown in hexadecimal: CKR_DEVICE_ERROR gives "PKCS#11
    // error 0x30".
    std::ostringstream code;
    code << "PKCS#11 error 0x" << std::hex << result;
    return code.str();
}

struct Use {
    int users = 0;
    bool initialisedByUs = false;
};

// Objects of different apartments, and so of different threads, may share a module.
std::mutex usesMutex;
// An entry stays in the map when its count is back at 0; the next user then initialises the module
// again and sets the flag anew.
std::map<const CK_FUNCTION_LIST*, Use> uses;

/// False when the module was initialised already.
bool initialise(const CK_FUNCTION_LIST& functions) {
    CK_C_INITIALIZE_ARGS arguments{.flags = CKF_OS_LOCKING_OK};
    CK_RV result = functions.C_Initialize(&arguments);
    // A module that cannot work with the system's locks gets a second start without arguments,
    // which asks for no locking.
    if (result == CKR_CANT_LOCK)
        result = functions.C_Initialize(nullptr);
    if (result == CKR_CRYPTOKI_ALREADY_INITIALIZED)
        return false;
    checkToken(result, "Cannot start the PKCS#11 module");
    return true;
}

} // namespace

void checkToken(CK_RV result, const char* what) {
    // The brackets matter: they make a std::string first, where `what + ": "` would try to add two
    // pointers.
    if (result != CKR_OK)
        throw Error(what + (": " + reasonOf(result)));
}

TokenModule::TokenModule(const Text& path) : library(path) {
    const auto getFunctionList = reinterpret_cast<CK_C_GetFunctionList>(library.find("C_GetFunctionList"));
    if (!getFunctionList || getFunctionList(&functions) != CKR_OK || !functions)
        throw Error(toUtf8(path) + " is not a PKCS#11 module");

    // The lock covers the initialisation too, so a second thread cannot count itself in before the
    // module is ready. If the initialisation throws, the count is still 0 and the next object
    // tries again.
    const std::scoped_lock lock(usesMutex);
    Use& use = uses[functions];
    if (use.users == 0)
        use.initialisedByUs = initialise(*functions);
    ++use.users;
}

TokenModule::~TokenModule() {
    const std::scoped_lock lock(usesMutex);
    Use& use = uses[functions];
    // The library is a member and is released after this body, so the module's code is still
    // loaded here.
    if (--use.users == 0 && use.initialisedByUs)
        functions->C_Finalize(nullptr);
}

} // namespace sorvin
