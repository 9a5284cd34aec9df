/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms by
 * name. build() comes first and reports the first failure through `error`; the set() overloads
 * then go through uniform(), which asks GL for each location once.
 */
#include "render/gl/GlProgram.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace platform {
namespace {
GLuint compile(GLenum type, const char* source, const std::string& defines, std::string& error) {
    GLuint shader = glCreateShader(type);
    // GLSL wants the version line before anything else, so the defines go between it and the
    // source.
    const char* parts[] = {"#version 300 es\n", defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // One extra byte keeps the buffer non-empty and terminated even when GL reports a log length
    // of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
} // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error, const std::string& defines) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fs) {
        // The vertex shader has compiled by now and would leak if only the fragment shader failed.
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them once the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return false;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    // A name the program doesn't use gives -1, which is cached too; GL silently ignores setting
    // location -1.
    return uniforms_[name] = glGetUniformLocation(program_, name);
}

// glUniform calls write to the program in use, so this one must be made current before any set().
void GlProgram::set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }
void GlProgram::set(const char* name, const glm::vec3& v) { glUniform3fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const glm::vec2& v) { glUniform2fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void GlProgram::set(const char* name, int v) { glUniform1i(uniform(name), v); }

} // namespace platform
