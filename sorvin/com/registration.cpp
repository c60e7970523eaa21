/*
 * Writes the registry entries through which COM finds this library and its class, and removes them
 * again. Registering and unregistering build their keys under HKEY_CLASSES_ROOT from the same
 * classKey and progId, so one deletes what the other wrote.
 */
#include "sorvin/com/server.h"

namespace sorvin::com {
namespace {

// The braced form takes 38 characters, and the 39th is the terminating null.
Text guidText(REFGUID id) {
    constexpr int room = 39;
    char16_t text[room];
    StringFromGUID2(id, reinterpret_cast<WCHAR*>(text), room);
    return text;
}

Text classKey() {
    return u"CLSID\\" + guidText(CLSID_Class1);
}

/// Without a `name`, sets the key's own value.
void setValue(const Text& key, const Text& value, const char16_t* name = nullptr) {
    // In bytes, with the terminating null: "1.0" gives (3 + 1) * 2 = 8.
    const auto size = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
    const LSTATUS result =
        RegSetKeyValueW(HKEY_CLASSES_ROOT, wide(key.c_str()), wide(name), REG_SZ, value.c_str(), size);
    check(HRESULT_FROM_WIN32(result));
}

void deleteKey(const Text& key) {
    const LSTATUS result = RegDeleteTreeW(HKEY_CLASSES_ROOT, wide(key.c_str()));
    // A key that is already gone counts as deleted, so a repeated call does not fail here.
    if (result != ERROR_FILE_NOT_FOUND)
        check(HRESULT_FROM_WIN32(result));
}

void registerServer() {
    const Text path = serverPath();
    check(RegisterTypeLib(loadTypeLibrary().get(), const_cast<WCHAR*>(wide(path.c_str())), nullptr));

    const Text key = classKey();
    setValue(key, progId);
    setValue(key + u"\\InprocServer32", path);
    // Makes COM keep each object in a single-threaded apartment, where its calls arrive on one
    // thread.
    setValue(key + u"\\InprocServer32", u"Apartment", u"ThreadingModel");
    setValue(key + u"\\ProgID", progId);
    setValue(key + u"\\Programmable", u"");
    setValue(key + u"\\TypeLib", guidText(LIBID_sorvin));
    setValue(key + u"\\Version", u"1.0");
    setValue(progId, progId);
    setValue(progId + Text(u"\\CLSID"), guidText(CLSID_Class1));
}

void unregisterServer() {
    deleteKey(progId);
    deleteKey(classKey());

    const auto library = loadTypeLibrary();
    TLIBATTR* attributes = nullptr;
    check(library->GetLibAttr(&attributes));
    // Fails when the library was not registered, which is as good.
    UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid,
                      attributes->syskind);
    // The attributes belong to the library, so they are given back only after their last use.
    library->ReleaseTLibAttr(attributes);
}

} // namespace
} // namespace sorvin::com

STDAPI DllRegisterServer() {
    return sorvin::com::guarded(IID_NULL, sorvin::com::registerServer);
}

STDAPI DllUnregisterServer() {
    return sorvin::com::guarded(IID_NULL, sorvin::com::unregisterServer);
}
