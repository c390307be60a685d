#pragma once

#include <unknwn.h>
#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct IAccPropServices;

namespace limaris::win32 {

// What a screen reader is told beyond what the windows say by themselves: names and
// descriptions of windows, and sentences read out after an action. The system's services for it,
// MSAA annotations (oleacc) and UI Automation notifications, are loaded only while a screen
// reader runs; what it was told is kept either way.
class ScreenReader {
public:
    using HostProvider = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseNotification = HRESULT(WINAPI*)(IUnknown*, int, int, wchar_t*, wchar_t*);
    using AllocString = wchar_t*(WINAPI*)(const wchar_t*);
    using FreeString = void(WINAPI*)(wchar_t*);
    // The services it tells a screen reader through: oleacc's annotations, UI Automation's
    // provider of a window and its notification, and the strings (BSTR) it takes.
    struct Services {
        IAccPropServices* properties = nullptr;
        HostProvider hostProvider = nullptr;
        RaiseNotification raiseNotification = nullptr;
        AllocString allocString = nullptr;
        FreeString freeString = nullptr;
    };

    // Tells through the given services while a screen reader runs, or else through the system's;
    // keeps a reference to the given `properties`.
    explicit ScreenReader(const std::optional<Services>& services = std::nullopt);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // Whether a screen reader runs now; Narrator and NVDA tell the system so.
    static bool Running();

    // The name or description of the window's client area; empty removes it.
    void SetName(HWND window, std::string_view name);
    void SetDescription(HWND window, std::string_view description);
    // Reads the sentence out now, as what an action in the window did.
    void ReadOut(HWND window, std::string_view sentence);
    // Drops what was set for the window and its children; called while it is being destroyed.
    void Forget(HWND window);
    // Gives the names and descriptions to a screen reader that has started since.
    void Refresh();

    std::string name(HWND window) const;
    std::string description(HWND window) const;
    std::size_t readOutCount() const { return readOutCount_; }
    const std::string& lastReadOut() const { return lastReadOut_; }
    // Whether the services were ever loaded.
    bool servicesLoaded() const { return loaded_; }
    // Whether the system took the last annotation and the last read-out.
    bool annotationTaken() const { return annotationTaken_; }
    bool readOutTaken() const { return readOutTaken_; }

private:
    struct Annotation {
        HWND window;
        std::string name;
        std::string description;
    };
    Annotation& Find(HWND window);
    const Annotation* Found(HWND window) const;
    // Loads the services once a screen reader runs; whether it runs.
    bool Load();
    void Annotate(const Annotation& annotation);

    std::vector<Annotation> annotations_;
    std::size_t readOutCount_ = 0;
    std::string lastReadOut_;
    bool loaded_ = false;
    bool annotationTaken_ = false;
    bool readOutTaken_ = false;

    bool given_ = false;
    IAccPropServices* properties_ = nullptr;
    HMODULE automation_ = nullptr;
    HMODULE strings_ = nullptr;
    HostProvider hostProvider_ = nullptr;
    RaiseNotification raiseNotification_ = nullptr;
    AllocString allocString_ = nullptr;
    FreeString freeString_ = nullptr;
};

}  // namespace limaris::win32
