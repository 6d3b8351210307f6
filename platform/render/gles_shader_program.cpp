/*
 * Compiles a vertex and a fragment shader and links them into one program. Each failure path logs
 * the driver's text, deletes what was created and returns 0, so a caller only has to test the
 * result.
 */
#include "platform/render/gles_shader_program.h"

#include <string>

#include "platform/app/debug.h"

namespace platform {
namespace {

GLuint CompileStage(std::string_view owner, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        Debug::LogError(std::string(owner) + ": shader does not compile: " + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkShaderProgram(std::string_view owner, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = CompileStage(owner, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = CompileStage(owner, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either is checked, so one run logs the errors of both. Only
    // a stage that did compile is left to delete.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are merely marked for deletion here. GL frees them together with the
    // program, so deleting the program is enough later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        Debug::LogError(std::string(owner) + ": shaders do not link: " + text);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace platform
