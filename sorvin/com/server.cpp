/*
 * Gives COM its entry points into the library and hands out the class factory. One counter, locks,
 * decides whether the library may be unloaded: factory references, LockServer calls and living
 * ServerLock objects all add to it. DllMain stores the module handle from which the library's path
 * and type library are later found.
 */
#include "sorvin/com/server.h"

#include "sorvin/com/class1.h"

namespace sorvin::com {
namespace {

HINSTANCE instance = nullptr;
std::atomic<int> locks = 0;

/// There is one, and it lives as long as the library; references to it only keep the library loaded.
class Factory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        *object = id == IID_IUnknown || id == IID_IClassFactory ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++locks; }
    STDMETHODIMP_(ULONG) Release() override { return --locks; }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override {
        return guarded(IID_IClassFactory, [&] {
            required(object) = nullptr;
            // With an outer object nothing is created. Otherwise the temporary reference lasts
            // until the statement ends, so QueryInterface can take the caller's reference first.
            check(outer ? CLASS_E_NOAGGREGATION : newClass1()->QueryInterface(id, object));
        });
    }

    STDMETHODIMP LockServer(BOOL lock) override {
        locks += lock ? 1 : -1;
        return S_OK;
    }
};

Factory factory;

} // namespace

ServerLock::ServerLock() {
    ++locks;
}

ServerLock::~ServerLock() {
    --locks;
}

HINSTANCE serverInstance() {
    return instance;
}

Text serverPath() {
    constexpr DWORD longestPath = 32'768;
    Text path(longestPath, u'\0');
    // The returned length leaves out the null, so this cuts the buffer to the path itself; a
    // failure returns 0 and gives an empty path.
    path.resize(GetModuleFileNameW(instance, reinterpret_cast<WCHAR*>(path.data()), longestPath));
    return path;
}

Reference<ITypeLib> loadTypeLibrary() {
    ITypeLib* library = nullptr;
    check(LoadTypeLibEx(wide(serverPath().c_str()), REGKIND_NONE, &library));
    return Reference<ITypeLib>(library);
}

} // namespace sorvin::com

extern "C" BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, void*) {
    // While the handle is null, GetModuleFileNameW would name the host program instead of this
    // library.
    if (reason == DLL_PROCESS_ATTACH)
        sorvin::com::instance = library;
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID id, void** object) {
    if (classId == CLSID_Class1)
        return sorvin::com::factory.QueryInterface(id, object);
    if (object)
        *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() {
    return sorvin::com::locks == 0 ? S_OK : S_FALSE;
}
