/*
 * Turns a pair of GLSL bodies into a linked program and feeds its uniforms. build() compiles both
 * stages through compile(), links them, and stores the program only once linking has succeeded, so
 * a failed build leaves the object as it was. After that, use() comes before the setters, which
 * find their uniforms through the location() cache.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/detail/GlContext.h"
#include "engine/render/detail/GlProfile.h"

namespace zv {

namespace {

GLuint compile(GLenum kind, const char* body, const std::string& defines, std::string& log) {
    // GLSL wants the version line ahead of other code, and the defines must precede the body whose
    // #if blocks test them.
    const char* parts[3] = {gl::activeProfile().shaderVersionLine, defines.c_str(), body};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // One extra zeroed byte keeps the text terminated even when the driver reports a log
        // length of 0.
        std::vector<char> text(static_cast<size_t>(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, text.data());
        log = text.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::~Shader() {
    // A program name means something only in the GL context that made it, hence the generation
    // check before deleting.
    if (program_ && gl::usable(glGeneration_)) glDeleteProgram(program_);
}

bool Shader::build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error,
                   const std::string& defines) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, log);
    if (!vs) {
        error = "shader " + name + " (vertex): " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader " + name + " (fragment): " + log;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> text(static_cast<size_t>(len) + 1);
        glGetProgramInfoLog(p, len, nullptr, text.data());
        error = "shader " + name + " (link): " + text.data();
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    glGeneration_ = gl::generation();
    // Locations belong to one linked program; numbers cached from an earlier one could point at
    // other uniforms.
    locations_.clear();
    return true;
}

void Shader::use() const { glUseProgram(program_); }

int Shader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

// glUniform writes to the program in use, so call use() first; GL silently ignores location -1.
void Shader::set(const char* name, int v) { glUniform1i(location(name), v); }
void Shader::set(const char* name, float v) { glUniform1f(location(name), v); }
void Shader::set(const char* name, const glm::vec2& v) { glUniform2fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const glm::vec3& v) { glUniform3fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const glm::vec4& v) { glUniform4fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const glm::mat4& v) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void Shader::setArray(const char* name, const glm::vec4* v, int count) {
    if (count > 0) glUniform4fv(location(name), count, glm::value_ptr(v[0]));
}

}  // namespace zv
