// A compiled caller, for what a script cannot see. It prints its findings, and test_com.py judges them.

#include <cstdio>

#include "sorvin/com/com.h"

namespace {

using sorvin::com::Reference;

// FindWindowW looks for this whole title, so it has to match the form's.
constexpr auto caption = L"HTTP/HTTPS client demo";

// Null gives an empty string, so a BSTR that a failed call left unset can be printed. Each
// character is cut to one byte, which keeps ASCII intact and nothing beyond it.
std::string ascii(const WCHAR* text) {
    std::string narrow;
    for (; text && *text; ++text)
        narrow += static_cast<char>(*text);
    return narrow;
}

BSTR text(const std::string& narrow) {
    return SysAllocString(sorvin::com::wide(std::u16string(narrow.begin(), narrow.end()).c_str()));
}

// A GUID in braces takes 38 characters, and the terminating null makes 39.
std::string guidText(REFGUID id) {
    WCHAR written[39];
    StringFromGUID2(id, written, std::size(written));
    return ascii(written);
}

// Without a member, MEMBERID_NIL asks for the name of the type itself.
std::string nameOf(ITypeInfo* type, MEMBERID member = MEMBERID_NIL) {
    BSTR name = nullptr;
    type->GetDocumentation(member, &name, nullptr, nullptr, nullptr);
    return ascii(name);
}

// Pointers are followed to what they point at, with a star for each level: a BSTR* gives "text*",
// an interface returned through a pointer gives "object**".
std::string typeName(const TYPEDESC& type) {
    switch (type.vt) {
    case VT_PTR: return typeName(*type.lptdesc) + "*";
    case VT_BSTR: return "text";
    case VT_I2: return "short";
    case VT_BOOL: return "bool";
    case VT_VARIANT: return "variant";
    case VT_USERDEFINED: return "object";
    default: return "?";
    }
}

// Index -1 leads from the dispatch side of a dual interface to its vtable side, whose functions
// carry real slots. Dividing an offset by the pointer size gives the slot: offset 56 in a 64-bit
// program is slot 7, the first after IDispatch's own seven.
void printMembers(ITypeInfo* dual) {
    HREFTYPE reference = 0;
    ITypeInfo* type = nullptr;
    dual->GetRefTypeOfImplType(-1, &reference);
    dual->GetRefTypeInfo(reference, &type);
    TYPEATTR* attributes = nullptr;
    type->GetTypeAttr(&attributes);
    std::printf("flags %#x, %zu slots\n", attributes->wTypeFlags, attributes->cbSizeVft / sizeof(void*));
    FUNCDESC* function = nullptr;
    for (UINT index = 0; SUCCEEDED(type->GetFuncDesc(index, &function)); ++index) {
        std::printf("%zu %08X %s", function->oVft / sizeof(void*), function->memid,
                    nameOf(type, function->memid).c_str());
        BSTR names[32] = {};
        UINT named = 0;
        // GetNames puts the function's own name first, so the parameter at position 0 is names[1].
        // A property's new value can come without a name and is then printed as "?".
        type->GetNames(function->memid, names, std::size(names), &named);
        for (int position = 0; position < function->cParams; ++position) {
            const ELEMDESC& parameter = function->lprgelemdescParam[position];
            if (parameter.paramdesc.wParamFlags & PARAMFLAG_FRETVAL)
                std::printf(" -> %s", typeName(parameter.tdesc).c_str());
            else
                std::printf(" %s %s", typeName(parameter.tdesc).c_str(),
                            position + 1 < static_cast<int>(named) ? ascii(names[position + 1]).c_str()
                                                                   : "?");
        }
        std::puts("");
    }
}

// The server runs in this process, so a successful call also loads its DLL here. If the call
// fails, object is null and so is the pointer handed to the Reference.
Reference<_Class1> create() {
    void* object = nullptr;
    CoCreateInstance(CLSID_Class1, nullptr, CLSCTX_INPROC_SERVER, IID__Class1, &object);
    return Reference<_Class1>(static_cast<_Class1*>(object));
}

void printTypeLibrary() {
    // Wine finds the resources of a native library only while it is loaded.
    const auto client = create();
    ITypeLib* library = nullptr;
    if (FAILED(LoadRegTypeLib(LIBID_sorvin, 1, 0, 1033, &library)))
        return;
    TLIBATTR* own = nullptr;
    library->GetLibAttr(&own);
    std::printf("library %s %d.%d %u\n", guidText(own->guid).c_str(), own->wMajorVerNum, own->wMinorVerNum,
                own->lcid);
    for (UINT index = 0; index < library->GetTypeInfoCount(); ++index) {
        ITypeInfo* type = nullptr;
        TYPEATTR* attributes = nullptr;
        library->GetTypeInfo(index, &type);
        type->GetTypeAttr(&attributes);
        std::printf("%s %s", nameOf(type).c_str(), guidText(attributes->guid).c_str());
        if (attributes->typekind == TKIND_COCLASS)
            std::printf(" flags %#x", attributes->wTypeFlags);
        std::puts("");
        VARDESC* constant = nullptr;
        // The first index that fails ends the list, so a type without constants prints none.
        for (UINT number = 0; SUCCEEDED(type->GetVarDesc(number, &constant)); ++number)
            std::printf("%s = %d\n", nameOf(type, constant->memid).c_str(), V_I4(constant->lpvarValue));
        if (nameOf(type) == "_Class1")
            printMembers(type);
    }
}

// FindWindowW also finds invisible windows, which is how "hidden" is told from "none", a window
// that does not exist.
void printWindow(const char* moment) {
    HWND window = FindWindowW(nullptr, caption);
    std::printf("%s: %s\n", moment, !window ? "none" : IsWindowVisible(window) ? "shown" : "hidden");
}

void walkTheWindow() {
    auto client = create();
    // The client has to exist by now, because GetModuleHandleW finds a DLL only once it is loaded.
    const auto canUnload = reinterpret_cast<decltype(&DllCanUnloadNow)>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Sorvin.dll"), "DllCanUnloadNow")));
    printWindow("created");
    client->ShowForm();
    printWindow("ShowForm");
    client->Hide();
    printWindow("Hide");
    client->ShowForm();
    // SendMessageW returns after the window has dealt with the message, so the next line already
    // sees the outcome.
    SendMessageW(FindWindowW(nullptr, caption), WM_CLOSE, 0, 0);
    printWindow("closed");
    client->ShowForm();
    printWindow("ShowForm");
    std::printf("can unload: %d\n", canUnload() == S_OK);
    client.reset();
    printWindow("released");
    std::printf("can unload: %d\n", canUnload() == S_OK);
}

// A window procedure has no parameter for the client, so it is passed here. This raw pointer owns
// one reference, which the handler releases.
_Class1* busyClient = nullptr;

LRESULT CALLBACK interrupt(HWND, UINT, WPARAM, LPARAM) {
    const HRESULT result = busyClient->Class_Terminate();
    IErrorInfo* error = nullptr;
    BSTR description = nullptr;
    // Without an error object GetErrorInfo returns S_FALSE, and the description stays null and
    // prints as nothing.
    if (GetErrorInfo(0, &error) == S_OK)
        error->GetDescription(&description);
    std::printf("handler: %08X %s\n", result, ascii(description).c_str());
    // After this the caller holds no reference, so a request still on the stack has to finish
    // without one.
    busyClient->Release();
    PostQuitMessage(7);
    return 0;
}

/// The handler calls into the client, drops the only reference to it and asks the program to end.
void interruptARequest(const std::string& port) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    // The procedure is swapped after creation, so that the creation messages do not reach the
    // handler. The posted message waits in the queue until something dispatches it, which here can
    // only happen inside the request.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(interrupt));
    PostMessageW(window, WM_USER, 0, 0);

    busyClient = create().release();
    BSTR host = text("localhost");
    BSTR empty = nullptr;
    BSTR answer = nullptr;
    busyClient->doSetServiceData(text("https"), &host, text(port), text("/fault"), nullptr);
    // A null BSTR stands for empty text. Once this returns, busyClient may be dangling and is not
    // touched again.
    const HRESULT result = busyClient->doEcho(&empty, &answer);
    std::printf("request: %08X %s\n", result, ascii(answer).c_str());

    MSG message{};
    // WM_QUIT passes the message filters, so 7 here shows that the request left the quit message
    // for the program; 0 means that it was lost.
    PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    std::printf("quit: %d\n", message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0);
    // A later message to the window would otherwise run the handler again and release the client a
    // second time.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
}

} // namespace

int main(int count, char** arguments) {
    CoInitialize(nullptr);
    const std::string task = count > 1 ? arguments[1] : "";
    if (task == "types")
        printTypeLibrary();
    else if (task == "window")
        walkTheWindow();
    else if (task == "interrupt" && count > 2)
        interruptARequest(arguments[2]);
    // Written out before COM shuts down, so that trouble while unloading cannot swallow the
    // findings.
    std::fflush(stdout);
    CoUninitialize();
}
