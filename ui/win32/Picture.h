#pragma once

#include <windows.h>

namespace limaris::win32 {

// A PNG picture of the program's resources, decoded by the Windows Imaging Component into a
// 32-bit device-independent bitmap.
class Picture {
public:
    Picture(HINSTANCE instance, const wchar_t* name);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // nullptr when the picture could not be read.
    HBITMAP bitmap() const { return bitmap_; }
    SIZE size() const { return size_; }

private:
    HBITMAP bitmap_ = nullptr;
    SIZE size_{};
};

}  // namespace limaris::win32
