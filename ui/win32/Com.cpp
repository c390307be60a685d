/*
 * Creates in-process COM objects without linking ole32: the library and its two entry points are
 * looked up at the first call, and COM is started once, as a single-threaded apartment.
 */
#include "Com.h"

#include "SystemLibrary.h"

namespace limaris::win32 {

HRESULT CreateComObject(REFCLSID type, REFIID kind, void** object) {
    static HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    if (ole32 == nullptr) return E_FAIL;
    using Initialize = HRESULT(WINAPI*)(void*, DWORD);
    using Create = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
    const auto initialize = reinterpret_cast<Initialize>(
        reinterpret_cast<void*>(GetProcAddress(ole32, "CoInitializeEx")));
    const auto create = reinterpret_cast<Create>(
        reinterpret_cast<void*>(GetProcAddress(ole32, "CoCreateInstance")));
    if (initialize == nullptr || create == nullptr) return E_FAIL;
    // Kept for the rest of the run: the thread is the program's one window thread.
    static const HRESULT started = initialize(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE means the thread already runs COM in another mode; COM is usable, so
    // creation goes ahead.
    if (FAILED(started) && started != RPC_E_CHANGED_MODE) return started;
    return create(type, nullptr, CLSCTX_INPROC_SERVER, kind, object);
}

}  // namespace limaris::win32
