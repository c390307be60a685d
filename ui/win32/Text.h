#pragma once

#include <string>
#include <string_view>

namespace limaris::win32 {

// UTF-8, as the engine and the window data hold text, to the UTF-16 of the -W calls and back.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace limaris::win32
