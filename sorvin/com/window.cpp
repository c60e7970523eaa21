#include "sorvin/core/error.h"

#include "sorvin/com/server.h"
#include "sorvin/com/window.h"

namespace sorvin::com {
namespace {

constexpr auto className = L"Sorvin.frmHTTP";
constexpr int margin = 8;

LRESULT CALLBACK handleMessage(HWND window, UINT message, WPARAM first, LPARAM second) {
    HWND memoLog = GetWindow(window, GW_CHILD);
    switch (message) {
    case WM_SIZE:
        MoveWindow(memoLog, margin, margin, LOWORD(second) - 2 * margin, HIWORD(second) - 2 * margin, TRUE);
        return 0;
    case WM_SETFOCUS: SetFocus(memoLog); return 0;
    case WM_CLOSE: ShowWindow(window, SW_HIDE); return 0;
    default: return DefWindowProcW(window, message, first, second);
    }
}

HWND createWindow() {
    // Fails, and need not succeed, while another object's window keeps the class registered.
    const WNDCLASSW windowClass{.lpfnWndProc = handleMessage,
                                .hInstance = serverInstance(),
                                .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                                .lpszClassName = className};
    RegisterClassW(&windowClass);

    HWND window = CreateWindowExW(0, className, L"HTTP/HTTPS client demo", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 480, 320, nullptr, nullptr, serverInstance(), nullptr);
    if (!window)
        throw Error("Cannot create the form's window");
    HWND memoLog =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 0,
                        0, 0, 0, window, nullptr, serverInstance(), nullptr);
    SendMessageW(memoLog, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return window;
}

} // namespace

Window::~Window() {
    if (!handle)
        return;
    DestroyWindow(handle);
    // The class must not outlive the library's code. While other windows use it, this does nothing.
    UnregisterClassW(className, serverInstance());
}

void Window::show() {
    if (!handle)
        handle = createWindow();
    ShowWindow(handle, SW_SHOWNORMAL);
}

void Window::hide() {
    if (handle)
        ShowWindow(handle, SW_HIDE);
}

void pumpMessages() {
    // A handler that is always due again, such as a slow timer's, must not starve the request.
    const ULONGLONG deadline = GetTickCount64() + 20;
    MSG message;
    while (GetTickCount64() < deadline && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // That is for the caller's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace sorvin::com
