#pragma once
// Compiling and linking a GLSL ES program, shared by the renderers. Needs a current GL context.

#include <GLES3/gl3.h>

#include <string_view>

namespace platform {

/// The program of the two stages, or 0 when one does not compile or they do not link; the
/// driver's reason goes to the error log under `owner`'s name.
GLuint LinkShaderProgram(std::string_view owner, const char* vertexSource, const char* fragmentSource);

}  // namespace platform
