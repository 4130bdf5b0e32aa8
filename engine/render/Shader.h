#pragma once
// A linked GLSL program. Sources are written in the part of GLSL that both desktop GL 3.3 and
// OpenGL ES 3.0 accept; the version line is added here.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace zv {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// Compiles and links; false with `error` holding the driver's log. `defines` ("#define X 1\n"
    /// lines) go before both sources, to build one variant of a shader that has #if blocks.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error,
               const std::string& defines = {});
    void use() const;
    bool valid() const { return program_ != 0; }

    /// Uniform location by name, cached; -1 when the program does not use it.
    int location(const char* name);
    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec4& v);
    void set(const char* name, const glm::mat4& v);
    void setArray(const char* name, const glm::vec4* v, int count);

private:
    uint32_t program_ = 0;
    uint32_t glGeneration_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace zv
