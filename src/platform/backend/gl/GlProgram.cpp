#include "platform/backend/gl/GlProgram.h"

#include <spdlog/spdlog.h>
#include <string>

namespace {

// Shaders are written once, in what OpenGL 3.3 core and WebGL2 (GLSL ES 3.00) share; each
// platform puts its own first line in front.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr std::string_view kShaderHeader = "#version 330 core\n";
#endif

// `source` under this platform's header, in place of a `#version` line it may start with.
std::string WithHeader(std::string_view source) {
    if (source.starts_with("#version")) {
        const size_t end = source.find('\n');
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
    }
    std::string text(kShaderHeader);
    text += source;
    return text;
}

GLuint Compile(std::string_view name, GLenum stage, const char* body) {
    const GLuint shader = glCreateShader(stage);
    const std::string text = WithHeader(body);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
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

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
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
