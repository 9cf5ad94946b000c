#pragma once
// ShaderProgram: a GLSL ES 3.00 program over the renderer's vertex layout.
//
// Every program reads the same attributes (position in design points, colour,
// texture coordinate) and the uniforms u_projection (scale.xy, offset.zw from
// points to clip space) and u_texture (unit 0). The renderer owns the built-in
// programs; a program belongs to the GL context it was linked in.
#include <cstdint>
#include <string>

namespace eng {

class ShaderProgram {
public:
    /// Attribute locations shared by every program.
    static constexpr unsigned ATTRIB_POSITION = 0;
    static constexpr unsigned ATTRIB_COLOR = 1;
    static constexpr unsigned ATTRIB_TEXCOORD = 2;

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Compiles and links; false with a log line carrying the driver's message.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void release();
    bool isValid() const { return program_ != 0; }
    const std::string& getName() const { return name_; }

    unsigned getProgram() const { return program_; }
    /// Location of a uniform, -1 when the program does not use it.
    int getUniformLocation(const char* name) const;
    int getProjectionLocation() const { return projectionLocation_; }

    /// The vertex shader every built-in program shares.
    static const char* defaultVertexSource();

private:
    unsigned program_ = 0;
    uint32_t generation_ = 0;
    int projectionLocation_ = -1;
    std::string name_;
};

}  // namespace eng
