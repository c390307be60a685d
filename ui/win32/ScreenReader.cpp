/*
 * Keeps, for each window handle, the name and description a screen reader should get, and records
 * each read-out whether or not a screen reader runs. Load resolves the services lazily on the
 * first call that finds a screen reader running. It takes them from the given Services, or else
 * creates the oleacc property service and looks up UI Automation and BSTR functions in system
 * DLLs. SetName and SetDescription store first and then push through Annotate. Refresh pushes
 * every stored entry again, and Forget removes a window and its children both from the system and
 * from the list.
 */
#include "ScreenReader.h"

#include <oleacc.h>

#include <algorithm>

#include "Com.h"
#include "SystemLibrary.h"
#include "Text.h"

namespace limaris::win32 {

namespace {

// UI Automation's notification, from Windows 10 1709 on.
constexpr int NotificationKind_ActionCompleted = 2;
constexpr int NotificationProcessing_ImportantMostRecent = 1;

// Gives nullptr when the module did not load, and otherwise what GetProcAddress gives, nullptr for
// a missing export.
template <typename Function>
Function Take(HMODULE module, const char* name) {
    return module == nullptr
               ? nullptr
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

ScreenReader::ScreenReader(const std::optional<Services>& services) : given_(services.has_value()) {
    if (!given_) return;
    properties_ = services->properties;
    // The reference taken here is released in the destructor.
    if (properties_ != nullptr) properties_->AddRef();
    hostProvider_ = services->hostProvider;
    raiseNotification_ = services->raiseNotification;
    allocString_ = services->allocString;
    freeString_ = services->freeString;
}

ScreenReader::~ScreenReader() {
    if (properties_ != nullptr) properties_->Release();
}

bool ScreenReader::Running() {
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

bool ScreenReader::Load() {
    // Checked on every call, so Load gives false whenever no screen reader runs now, even after
    // loading.
    if (!Running()) return false;
    if (loaded_) return true;
    // Set before loading, so a failed lookup is not retried; pieces not found stay nullptr and
    // callers check them.
    loaded_ = true;
    if (given_) return true;
    CreateComObject(CLSID_AccPropServices, IID_IAccPropServices,
                    reinterpret_cast<void**>(&properties_));
    automation_ = LoadSystemLibrary(L"uiautomationcore.dll");
    hostProvider_ = Take<HostProvider>(automation_, "UiaHostProviderFromHwnd");
    raiseNotification_ = Take<RaiseNotification>(automation_, "UiaRaiseNotificationEvent");
    // oleaut32 is loaded only when the notification function exists.
    if (raiseNotification_ != nullptr) strings_ = LoadSystemLibrary(L"oleaut32.dll");
    allocString_ = Take<AllocString>(strings_, "SysAllocString");
    freeString_ = Take<FreeString>(strings_, "SysFreeString");
    return true;
}

ScreenReader::Annotation& ScreenReader::Find(HWND window) {
    for (Annotation& a : annotations_)
        if (a.window == window) return a;
    // Appends an empty entry for an unseen window; a returned reference must not be held across
    // another Find, which may reallocate the vector.
    return annotations_.emplace_back(Annotation{window, {}, {}});
}

const ScreenReader::Annotation* ScreenReader::Found(HWND window) const {
    for (const Annotation& a : annotations_)
        if (a.window == window) return &a;
    return nullptr;
}

void ScreenReader::SetName(HWND window, std::string_view name) {
    if (window == nullptr) return;
    Annotation& annotation = Find(window);
    annotation.name = name;
    if (Load()) Annotate(annotation);
}

void ScreenReader::SetDescription(HWND window, std::string_view description) {
    if (window == nullptr) return;
    Annotation& annotation = Find(window);
    // An unchanged description returns before any system call; SetName has no such check and
    // always re-annotates.
    if (annotation.description == description) return;
    annotation.description = description;
    if (Load()) Annotate(annotation);
}

void ScreenReader::Annotate(const Annotation& annotation) {
    if (properties_ == nullptr) return;
    const std::pair<const MSAAPROPID*, const std::string*> properties[] = {
        {&PROPID_ACC_NAME, &annotation.name}, {&PROPID_ACC_DESCRIPTION, &annotation.description}};
    // True only if both the name call and the description call succeed; an empty text clears its
    // property rather than setting an empty string.
    bool taken = true;
    for (const auto& [property, text] : properties) {
        const HRESULT result =
            text->empty()
                ? properties_->ClearHwndProps(annotation.window, OBJID_CLIENT, CHILDID_SELF,
                                              property, 1)
                : properties_->SetHwndPropStr(annotation.window, OBJID_CLIENT, CHILDID_SELF,
                                              *property, Widen(*text).c_str());
        taken = taken && SUCCEEDED(result);
    }
    annotationTaken_ = taken;
}

void ScreenReader::ReadOut(HWND window, std::string_view sentence) {
    // Recorded before any check, so the count and the sentence are kept even when nothing reaches
    // the system.
    ++readOutCount_;
    lastReadOut_ = sentence;
    readOutTaken_ = false;
    if (!Load() || raiseNotification_ == nullptr || hostProvider_ == nullptr ||
        allocString_ == nullptr || freeString_ == nullptr)
        return;
    Held<IUnknown> provider;
    if (FAILED(hostProvider_(window, &provider)) || provider.p == nullptr) return;
    wchar_t* text = allocString_(Widen(sentence).c_str());
    wchar_t* activity = allocString_(L"Limaris.Action");
    readOutTaken_ =
        SUCCEEDED(raiseNotification_(provider.p, NotificationKind_ActionCompleted,
                                     NotificationProcessing_ImportantMostRecent, text, activity));
    freeString_(activity);
    freeString_(text);
}

void ScreenReader::Forget(HWND window) {
    const auto gone = [window](const Annotation& a) {
        // IsChild matches any descendant, so this needs the window hierarchy to still exist.
        return a.window == window || IsChild(window, a.window);
    };
    if (loaded_ && properties_ != nullptr) {
        const MSAAPROPID both[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
        for (const Annotation& a : annotations_)
            if (gone(a)) properties_->ClearHwndProps(a.window, OBJID_CLIENT, CHILDID_SELF, both, 2);
    }
    annotations_.erase(std::remove_if(annotations_.begin(), annotations_.end(), gone),
                       annotations_.end());
}

void ScreenReader::Refresh() {
    if (!Load()) return;
    for (const Annotation& a : annotations_) Annotate(a);
}

std::string ScreenReader::name(HWND window) const {
    const Annotation* a = Found(window);
    // Gives an empty string when nothing is recorded, the same as an empty name.
    return a != nullptr ? a->name : std::string();
}

std::string ScreenReader::description(HWND window) const {
    const Annotation* a = Found(window);
    return a != nullptr ? a->description : std::string();
}

}  // namespace limaris::win32
