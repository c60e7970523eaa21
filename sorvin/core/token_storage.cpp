/*
 * Lists the slots of one PKCS#11 module and opens sessions in them. Callers count slots from 0;
 * `slotId` turns such a number into the module's own id by fetching the list afresh each time.
 * `open` must come first, since `slotIds` throws without a module.
 */
#include "sorvin/core/token_storage.h"

#include "sorvin/core/error.h"
#include "sorvin/core/token_module.h"

namespace sorvin {
namespace {

/// PKCS#11 pads its texts with blanks; some modules end them with a zero instead.
Text withoutPadding(std::span<const CK_UTF8CHAR> field) {
    // "Reader 1" followed by blanks keeps its 8 characters. In a field of blanks nothing is found,
    // and npos + 1 wraps to 0, which gives an empty text.
    std::string_view text(reinterpret_cast<const char*>(field.data()), field.size());
    text = text.substr(0, text.find('\0'));
    return fromUtf8(text.substr(0, text.find_last_not_of(' ') + 1));
}

} // namespace

void TokenStorage::open() {
    if (modulePath.empty())
        throw Error("No PKCS#11 module is named");
    // The new module is made before the old one is let go, so if this throws, the storage keeps
    // what it had.
    module = std::make_shared<TokenModule>(modulePath);
}

int TokenStorage::slotCount() const {
    return static_cast<int>(slotIds().size());
}

SlotInfo TokenStorage::slot(int index) const {
    const CK_SLOT_ID id = slotId(index);
    CK_SLOT_INFO slotInfo{};
    checkToken((*module)->C_GetSlotInfo(id, &slotInfo), "Cannot read the slot");
    const bool tokenPresent = slotInfo.flags & CKF_TOKEN_PRESENT;

    // A foreign card in one reader must not keep the user from listing the others.
    CK_TOKEN_INFO tokenInfo{};
    // A token that cannot be read still counts as present, with `pinNeeded` false.
    const bool tokenReadable = tokenPresent && (*module)->C_GetTokenInfo(id, &tokenInfo) == CKR_OK;
    return {.description = withoutPadding(slotInfo.slotDescription),
            .tokenPresent = tokenPresent,
            .pinNeeded = tokenReadable && (tokenInfo.flags & CKF_LOGIN_REQUIRED)};
}

std::shared_ptr<TokenSession> TokenStorage::openSession(int slotIndex) const {
    return std::make_shared<TokenSession>(module, slotId(slotIndex));
}

std::vector<CK_SLOT_ID> TokenStorage::slotIds() const {
    if (!module)
        throw Error("The token storage is not open");
    constexpr auto failure = "Cannot list the slots";
    CK_ULONG count = 0;
    // CK_FALSE lists empty slots as well, so a slot's number does not depend on which readers hold
    // a card. The first call gives the count and the second the ids.
    checkToken((*module)->C_GetSlotList(CK_FALSE, nullptr, &count), failure);
    std::vector<CK_SLOT_ID> ids(count);
    checkToken((*module)->C_GetSlotList(CK_FALSE, ids.data(), &count), failure);
    ids.resize(count);
    return ids;
}

CK_SLOT_ID TokenStorage::slotId(int index) const {
    const auto ids = slotIds();
    // With two slots, 0 and 1 pass, while -1 and 2 throw.
    if (index < 0 || index >= std::ssize(ids))
        throw Error("There is no slot " + std::to_string(index) + " (counted from 0)");
    return ids[index];
}

} // namespace sorvin
