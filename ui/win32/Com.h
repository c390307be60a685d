#pragma once

#include <objbase.h>
#include <windows.h>

namespace limaris::win32 {

// Creates an in-process COM object. ole32 is loaded, and COM started on the window thread, at
// the first call, not at start.
HRESULT CreateComObject(REFCLSID type, REFIID kind, void** object);

// Releases a COM interface when it goes out of scope.
template <typename T>
struct Held {
    T* p = nullptr;
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p != nullptr) p->Release();
    }
    T* operator->() const { return p; }
    T** operator&() { return &p; }
};

}  // namespace limaris::win32
