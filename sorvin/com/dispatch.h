#pragma once

#include "sorvin/com/server.h"

namespace sorvin::com {

Reference<ITypeInfo> loadTypeInfo(REFIID id);

/// ITypeInfo::Invoke, made fit for script languages. Their variables are all Variants, which the standard
/// implementation does not pass to typed by-reference parameters. Here they are converted on the way in, and
/// take the results of a call that succeeds.
HRESULT invokeMember(ITypeInfo& type, IDispatch* object, DISPID member, WORD flags,
                     const DISPPARAMS& arguments, VARIANT* result, EXCEPINFO* exception, UINT* badArgument);

/// A reference-counted object with one dual interface and rich errors. It is born with one reference.
template <class Interface, const IID& interfaceId>
class DualObject : public Interface, public ISupportErrorInfo {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (id == IID_IUnknown || id == IID_IDispatch || id == interfaceId)
            *object = static_cast<Interface*>(this);
        else if (id == IID_ISupportErrorInfo)
            *object = static_cast<ISupportErrorInfo*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }

    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID id) override { return id == interfaceId ? S_OK : S_FALSE; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        return guarded(IID_IDispatch, [&] { required(count) = 1; });
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        return guarded(IID_IDispatch, [&] {
            required(info) = nullptr;
            check(index == 0 ? S_OK : DISP_E_BADINDEX);
            type->AddRef();
            *info = type.get();
        });
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return type->GetIDsOfNames(names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override {
        if (!arguments)
            return E_POINTER;
        const auto self = keepAlive();
        return invokeMember(*type, self.get(), member, flags, *arguments, result, exception, badArgument);
    }

protected:
    virtual ~DualObject() = default;

    /// A message handler that runs during a call may drop the caller's last reference.
    Reference<Interface> keepAlive() {
        AddRef();
        return Reference<Interface>(this);
    }

private:
    ServerLock lock;
    Reference<ITypeInfo> type = loadTypeInfo(interfaceId);
    std::atomic<ULONG> references = 1;
};

} // namespace sorvin::com
