#pragma once

// Text at the Windows seam. The program keeps all text as UTF-8 in
// std::string; the wide-character Win32 functions take and give UTF-16.
// Only the *_windows.cpp files use these, and only Windows builds define
// them (widetext_windows.cpp).

#include <string>
#include <string_view>

namespace velkoran {

// UTF-16 of a UTF-8 text. Text that is not valid UTF-8 (a catalogue saved in
// the system's ANSI code page, say) is read in the ANSI code page instead, as
// programs of that code page wrote it.
std::wstring wideText(std::string_view utf8);

// UTF-8 of a UTF-16 text; a lone surrogate becomes U+FFFD.
std::string utf8Text(std::wstring_view wide);

// The system's description of a Windows error code, in UTF-8, with the
// trailing line break, spaces and period taken off (a message box adds its
// own period).
std::string systemErrorText(unsigned long code);

} // namespace velkoran
