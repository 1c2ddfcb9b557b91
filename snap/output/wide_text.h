// UTF-8, the program's own text, to and from UTF-16, Windows' wide
// characters (Windows only: wide_text_win32.cpp).
#pragma once

#include <string>

// False when text is no valid UTF-8.
bool WideFromUtf8(const std::string& text, std::wstring* wide);
std::string Utf8FromWide(const std::wstring& wide);
