#include "sorvin/core/error.h"

#include "sorvin/com/com.h"

#include <algorithm>

namespace sorvin::com {
namespace {

constexpr HRESULT clientFailure = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200);

void describe(REFIID source, const char* message) {
    ICreateErrorInfo* created = nullptr;
    check(CreateErrorInfo(&created));
    const Reference<ICreateErrorInfo> error(created);
    error->SetGUID(source);
    error->SetSource(const_cast<WCHAR*>(wide(progId)));
    error->SetDescription(const_cast<WCHAR*>(wide(fromUtf8(message).c_str())));
    void* info = nullptr;
    check(error->QueryInterface(IID_IErrorInfo, &info));
    SetErrorInfo(0, Reference<IErrorInfo>(static_cast<IErrorInfo*>(info)).get());
}

HRESULT describeCurrentFailure(REFIID source) {
    try {
        throw;
    } catch (const OverflowError& failure) {
        describe(source, failure.what());
        return DISP_E_OVERFLOW;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& failure) {
        describe(source, failure.what());
        return clientFailure;
    }
}

/// With a null `characters`, the text is left for the caller to fill.
BSTR allocate(const char16_t* characters, std::size_t length) {
    BSTR text = SysAllocStringLen(wide(characters), static_cast<UINT>(length));
    if (!text)
        throw Failure{E_OUTOFMEMORY};
    return text;
}

/// A new string whose characters are left as they are. A new string of a length of its own is cleared first,
/// which for a large response costs as much as the conversion.
BSTR allocateUnset(std::size_t length) {
    BSTR text = allocate(nullptr, 0);
    if (!SysReAllocStringLen(&text, nullptr, static_cast<UINT>(length))) {
        SysFreeString(text);
        throw Failure{E_OUTOFMEMORY};
    }
    return text;
}

} // namespace

void check(HRESULT result) {
    if (FAILED(result))
        throw Failure{result};
}

HRESULT reportFailure(REFIID source) noexcept {
    SetErrorInfo(0, nullptr);
    try {
        return describeCurrentFailure(source);
    } catch (const Failure& failure) {
        return failure.code;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

TextView view(BSTR text) {
    return {reinterpret_cast<const char16_t*>(text), SysStringLen(text)};
}

TextView view(BSTR* text) {
    return view(required(text));
}

BSTR newString(TextView text) {
    return allocate(text.data(), text.size());
}

void StringOfBytes::append(std::string_view bytes) {
    makeRoom(length + bytes.size());
    bytesToString(bytes, reinterpret_cast<char16_t*>(text.get()) + length);
    length += bytes.size();
}

BSTR StringOfBytes::release() {
    if (!text || length != room())
        resize(length);
    return text.release();
}

void StringOfBytes::makeRoom(std::size_t wanted) {
    // A response of unknown length grows by halves, so that its copies take time in proportion to its length.
    if (wanted > room())
        resize(std::max(wanted, room() + room() / 2));
}

void StringOfBytes::resize(std::size_t size) {
    std::unique_ptr<OLECHAR, StringReleaser> larger(length == 0 ? allocateUnset(size)
                                                                : allocate(nullptr, size));
    std::copy_n(text.get(), length, larger.get());
    text = std::move(larger);
}

void replace(BSTR& variable, BSTR text) {
    SysFreeString(variable);
    variable = text;
}

void replace(VARIANT& variable, BSTR text) {
    if (V_VT(&variable) == (VT_BYREF | VT_VARIANT))
        return replace(*V_VARIANTREF(&variable), text);
    if (V_VT(&variable) == (VT_BYREF | VT_BSTR))
        return replace(*V_BSTRREF(&variable), text);
    VariantClear(&variable);
    V_VT(&variable) = VT_BSTR;
    V_BSTR(&variable) = text;
}

} // namespace sorvin::com
