#pragma once
// Compiling and linking GLSL ES 3.00 programs, for the backend's passes.
#include <string>

namespace Trovask::App {

// The linked program, or 0 with the compiler's or linker's log in `error`.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

} // namespace Trovask::App
