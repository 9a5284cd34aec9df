#pragma once
// Private to the GL renderer: includes GL.
#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace platform {

// A linked vertex + fragment shader with its uniform locations looked up once.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The sources come without their version line; `defines` ("#define X\n" lines) pick a variant.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error, const std::string& defines = "");
    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name);

    void set(const char* name, const glm::mat4& m);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, float v);
    void set(const char* name, int v);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace platform
