#pragma once

#include <string>

namespace velkoran {

// The folder of the running executable, without a trailing separator
// (except "/" itself). The program's own data lives beside it: "ships" and
// "pics". Empty when the system cannot tell.
std::string programFolder();

// Joins a folder and a relative part with exactly one "/" between them.
std::string joinPath(const std::string& folder, const std::string& relative);

} // namespace velkoran
