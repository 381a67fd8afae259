#pragma once

#include <string_view>
#include "platform/backend/gl/GlApi.h"

/// A linked vertex + fragment shader pair. Compile errors are logged with the shader's name and
/// leave the program invalid (drawing with it draws nothing).
class GlProgram {
public:
    /// Put in front of every shader source, which carries no #version line of its own, so that
    /// the same sources serve each GL the game runs on.
#ifdef __EMSCRIPTEN__
    static constexpr std::string_view kPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
    static constexpr std::string_view kPreamble = "#version 330 core\n";
#endif

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles the sources after `kPreamble` and `defines` (lines such as "#define PLAIN\n", for
    /// a variant of the same sources) and links them; false (logged) on any error. Needs a current
    /// GL context.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string_view defines = {});
    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    /// -1 for a uniform the linker removed or that does not exist.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};
