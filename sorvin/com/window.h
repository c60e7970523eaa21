#pragma once

#include "sorvin/com/com.h"

namespace sorvin::com {

/// The form's window. It is made when it is first shown, so a caller without a desktop never needs one.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Modeless and without an owner. Closing it only hides it.
    void show();
    void hide();

private:
    HWND handle = nullptr;
};

/// Lets the window messages run that are waiting on this thread.
void pumpMessages();

} // namespace sorvin::com
