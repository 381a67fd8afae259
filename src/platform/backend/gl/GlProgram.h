#pragma once

#include <string_view>
#include "platform/backend/gl/GlApi.h"

/// A linked vertex + fragment shader pair. Compile errors are logged with the shader's name and
/// leave the program invalid (drawing with it draws nothing).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false (logged) on any error. Needs a current GL context.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    /// -1 for a uniform the linker removed or that does not exist.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};
