#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include <ole2.h>

#include "sorvin_interfaces.h"

#include "sorvin/core/response_text.h"
#include "sorvin/core/text.h"

/// COM's references, strings and errors.
namespace sorvin::com {

constexpr auto progId = u"sorvin.Class1";

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};

/// One reference to a COM object.
template <class Interface>
using Reference = std::unique_ptr<Interface, Releaser>;

/// A failure that has a code of its own in COM.
struct Failure {
    HRESULT code;
};

void check(HRESULT result);

/// The target of a pointer that the caller passed.
template <class Target>
Target& required(Target* pointer) {
    if (!pointer)
        throw Failure{E_POINTER};
    return *pointer;
}

/// Inside a catch block: leaves the description of the failure for the caller and gives its code.
HRESULT reportFailure(REFIID source) noexcept;

/// Runs the body of a COM call. No exception passes.
HRESULT guarded(REFIID source, const auto& body) noexcept {
    try {
        body();
        return S_OK;
    } catch (...) {
        return reportFailure(source);
    }
}

inline const WCHAR* wide(const char16_t* text) {
    return reinterpret_cast<const WCHAR*>(text);
}

TextView view(BSTR text);
TextView view(BSTR* text);

struct StringReleaser {
    void operator()(BSTR text) const { SysFreeString(text); }
};

/// The caller owns the result.
BSTR newString(TextView text);

/// A response as callers get it: a string of one character per byte, filled as the bytes arrive.
class StringOfBytes final : public ResponseText {
public:
    void expect(std::size_t length) override { makeRoom(length); }
    void append(std::string_view bytes) override;

    /// The caller owns the result.
    BSTR release();

private:
    std::size_t room() const { return SysStringLen(text.get()); }
    void makeRoom(std::size_t wanted);
    /// A string of `size` characters, which begins with those that have come.
    void resize(std::size_t size);

    std::unique_ptr<OLECHAR, StringReleaser> text;
    std::size_t length = 0;
};

/// Hands `text` over to the caller's variable and frees what that held.
void replace(BSTR& variable, BSTR text);
void replace(VARIANT& variable, BSTR text);

} // namespace sorvin::com
