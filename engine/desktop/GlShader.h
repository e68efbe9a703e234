#pragma once

#include <string>

namespace engine {

// Compiles a vertex and a fragment shader and links them into a program; needs a current GL context.
// Returns the program, or 0 with `why` set to "<what> does not compile: <log>" or "<what> does not link: <log>".
unsigned LinkShaderProgram(const char* vertex, const char* fragment, const char* what, std::string& why);

} // namespace engine
