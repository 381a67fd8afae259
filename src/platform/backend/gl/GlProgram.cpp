/*
 * Builds a GL program from two shader sources, logging what the driver says when a step fails.
 * Build compiles both stages through the same helper, links them, and stores the program only once
 * linking has succeeded, so a failed build leaves program_ as it was.
 */
#include "platform/backend/gl/GlProgram.h"

#include <spdlog/spdlog.h>
#include <string>

namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view source, std::string_view defines) {
    const GLuint shader = glCreateShader(stage);
    // GL joins the three parts in order, which keeps the #version line first as GLSL demands. The
    // explicit lengths mean that the views need no terminating zero.
    const GLchar* parts[] = {GlProgram::kPreamble.data(), defines.empty() ? "" : defines.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(GlProgram::kPreamble.size()), static_cast<GLint>(defines.size()),
                             static_cast<GLint>(source.size())};
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    spdlog::error("shader {} ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string_view defines) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource, defines);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines);
    // Both stages are compiled before either is checked, so one run logs the errors of both; the
    // one that did compile is then released.
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Shaders attached to a program are only marked for deletion here and go away with the
    // program, on the failing path too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        spdlog::error("shader {} does not link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}
