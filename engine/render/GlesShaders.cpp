/*
 * Holds the GLSL ES 3.00 source for two vertex and fragment pairs, and turns such a pair into a
 * linked program. The mesh pair places each copy of a mesh by its own matrix rows and lights it
 * per triangle. The dynamic pair takes points that need no placement and chooses per fragment
 * between sprite texture and font atlas. LinkProgram runs both sources through Compile, and both
 * need a current GL context.
 */
#include "engine/render/GlesShaders.h"

namespace engine {

namespace gles_shaders {

// The version directive has to be the very first text of the source, so it follows the opening
// bracket without a line break. Each row holds one line of a 3x4 matrix with the translation in w:
// row0 (1, 0, 0, 5) moves x = 2 to 7.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_row0;
layout(location = 4) in vec4 i_row1;
layout(location = 5) in vec4 i_row2;
layout(location = 6) in vec4 i_color;
layout(location = 7) in vec4 i_emission;
layout(location = 8) in vec4 i_uvst;
uniform mat4 u_viewProj;
out vec3 v_world;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_emission;
void main() {
    vec4 p = vec4(a_pos, 1.0);
    vec3 w = vec3(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p));
    v_world = w;
    v_color = a_color * i_color;
    v_uv = a_uv * i_uvst.xy + i_uvst.zw;
    v_emission = i_emission.rgb;
    gl_Position = u_viewProj * vec4(w, 1.0);
}
)";

// Flat shading: the normal of each triangle comes from the screen-space derivatives of its
// world position, turned towards the viewer.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_emission;
uniform sampler2D u_tex;
uniform int u_lit;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambSky;
uniform vec3 u_ambGround;
uniform vec3 u_camPos;
out vec4 o_color;
void main() {
    vec4 base = texture(u_tex, v_uv) * v_color;
    vec3 rgb = base.rgb;
    if (u_lit == 1) {
        vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
        if (dot(n, u_camPos - v_world) < 0.0) n = -n;
        float diffuse = max(dot(n, -u_lightDir), 0.0);
        vec3 ambient = mix(u_ambGround, u_ambSky, n.y * 0.5 + 0.5);
        rgb = base.rgb * (ambient + u_lightColor * diffuse);
    }
    o_color = vec4(rgb + v_emission, base.a);
}
)";

// The fragment stage treats a_params.x above 0.002 as text. There y moves the glyph edge to 1 - y,
// so 0.6 puts it at 0.4 and thickens the letter, while z widens the soft border by half its value
// on either side.
const char* const kDynamicVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_params;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_params;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_params = a_params;
    gl_Position = u_viewProj * vec4(a_pos, 1.0);
}
)";

// Mode 1 reads the font atlas as a distance field: 0.5 is the glyph's outline.
const char* const kDynamicFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_params;
uniform sampler2D u_tex;
uniform sampler2D u_font;
out vec4 o_color;
void main() {
    if (v_params.x > 0.002) {
        float d = texture(u_font, v_uv).a;
        float edge = 0.5 - (v_params.y - 0.5);
        float w = max(fwidth(d) * 0.75, 0.002) + v_params.z * 0.5;
        float a = smoothstep(edge - w, edge + w, d);
        o_color = vec4(v_color.rgb, v_color.a * a);
    } else {
        o_color = texture(u_tex, v_uv) * v_color;
    }
}
)";

}  // namespace gles_shaders

namespace {

// Returns 0 on failure and leaves nothing to delete. The text in `error` is written only on
// failure, so an earlier message survives a success.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled so that it is still a valid string if the driver writes no log; longer logs
        // are cut to 1023 characters.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        if (error != nullptr)
            *error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint LinkProgram(const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (v == 0)
        return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (f == 0) {
        glDeleteShader(v);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so the caller has just one object to delete.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        if (error != nullptr)
            *error = std::string("shaders do not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine
