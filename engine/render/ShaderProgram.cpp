/*
 * Compiles a vertex and a fragment shader, links them and keeps the program with the generation of
 * the GL context it was made in. build() drops the earlier program first and stores the new one
 * only once it has linked, so isValid() is false after a failure. release() compares generations
 * before it deletes anything.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/GLView.h"

namespace eng {

namespace {
const char* const kTag = "Shader";

// Returns 0 on failure, a value GL never gives a shader; otherwise the caller must delete the
// result.
GLuint compile(const std::string& name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        ENG_LOGE(kTag, "%s: %s shader does not compile: %s", name.c_str(),
                 type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

const char* ShaderProgram::defaultVertexSource() {
    return R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texCoord;
uniform vec4 u_projection;
out vec4 v_color;
out vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";
}

ShaderProgram::~ShaderProgram() { release(); }

void ShaderProgram::release() {
    // A later context may have given the same number to a different program, so a stale name is
    // only forgotten.
    if (program_ && GLView::hasContext() && generation_ == GLView::getContextGeneration()) {
        glDeleteProgram(program_);
    }
    program_ = 0;
}

bool ShaderProgram::build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    release();
    name_ = name;
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in both reach the log in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, a shader is only marked for deletion and goes with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        ENG_LOGE(kTag, "%s: program does not link: %s", name.c_str(), log);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    generation_ = GLView::getContextGeneration();
    projectionLocation_ = glGetUniformLocation(program, "u_projection");
    // glUniform1i writes to the program in use, so this one is bound first; it is still bound when
    // build() returns.
    glUseProgram(program);
    GLint textureLocation = glGetUniformLocation(program, "u_texture");
    if (textureLocation >= 0) glUniform1i(textureLocation, 0);
    return true;
}

int ShaderProgram::getUniformLocation(const char* name) const {
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace eng
