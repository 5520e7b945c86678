#pragma once
// The window class and procedure of a class that owns its window.
// CreateWindowExW gets the owner as its last argument; WM_NCCREATE keeps it in
// the window's user data, and from then on every message goes to the owner's
// Handle. Messages before it get the default handling.

#include <windows.h>

template <typename Owner>
LRESULT CALLBACK OwnerWindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto *owner = reinterpret_cast<Owner *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner == nullptr)
        return DefWindowProcW(window, message, wparam, lparam);
    if (owner->window_ == nullptr)
        owner->window_ = window;
    return owner->Handle(message, wparam, lparam);
}

// Registers the window class `name` of the owner's windows, once; `icon` may
// be null.
template <typename Owner>
void RegisterOwnerWindowClass(const wchar_t *name, HICON icon)
{
    static const bool registered = [name, icon] {
        WNDCLASSEXW kind = {};
        kind.cbSize = sizeof(kind);
        kind.lpfnWndProc = OwnerWindowProcedure<Owner>;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.hIcon = icon;
        kind.hIconSm = icon;
        kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        kind.lpszClassName = name;
        return RegisterClassExW(&kind) != 0;
    }();
    (void)registered;
}
