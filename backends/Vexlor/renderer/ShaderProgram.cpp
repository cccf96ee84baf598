/*
 * Builds one GL program from a shared vertex stage and one of four fragment stages, finds its
 * uniform locations once, and sets those uniforms for each draw. Create compiles both stages,
 * links them, logs any failure with GL's info log and returns false. Every setter writes to the
 * program that is in use, so Use must come before them.
 */
#include "ShaderProgram.h"

#include "GlFunctions.h"

#include "Common/services/DebugLog.h"

#include <string>

namespace {

// The vertex stage maps clip z from 0..w to -w..w (z = 0 gives -w, z = w gives w). When lit, it
// replaces the vertex RGB with the constant term plus each light's diffuse colour, weighted by the
// facing of the world-space normal and by the vertex colour, clamped to 0..1.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aNormal;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
uniform bool uLighting;
uniform vec3 uConstant;
uniform int uLightCount;
uniform vec3 uTowardLight[8];
uniform vec3 uLightDiffuse[8];
out vec4 vColour;
out vec2 vTexCoord;
void main()
{
    vec4 world = uWorld * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    gl_Position.z = gl_Position.z * 2.0 - gl_Position.w;
    vColour = aColour;
    if (uLighting) {
        vec3 normal = normalize(mat3(uWorld) * aNormal);
        vec3 diffuse = vec3(0.0);
        for (int i = 0; i < uLightCount; ++i) {
            diffuse += max(dot(normal, uTowardLight[i]), 0.0) * uLightDiffuse[i];
        }
        vColour.rgb = clamp(uConstant + diffuse * aColour.rgb, 0.0, 1.0);
    }
    vTexCoord = aTexCoord;
}
)";

// The fragment stage comes in four forms, so that a primitive pays only for
// what its draw state asks: with or without the texture, with or without the
// alpha test. Straight-line forms without `discard` let the rasteriser fill
// axis-aligned quads on its cheapest path.
const char* const kFragmentHead = R"(#version 330 core
in vec4 vColour;
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColour;
)";

// Function numbers as RenderStates keeps them: 0 never passes, 6 passes on greater or equal, and 7
// or any other value always passes. The reference is a whole number in 0..255.
const char* const kAlphaTest = R"(uniform int uAlphaFunction;
uniform int uAlphaReference;
bool AlphaPasses(int a)
{
    switch (uAlphaFunction) {
    case 0: return false;
    case 1: return a < uAlphaReference;
    case 2: return a == uAlphaReference;
    case 3: return a <= uAlphaReference;
    case 4: return a > uAlphaReference;
    case 5: return a != uAlphaReference;
    case 6: return a >= uAlphaReference;
    default: return true;
    }
}
)";

const char* const kPlainMain = R"(void main()
{
    fragColour = vColour;
}
)";

const char* const kTexturedMain = R"(void main()
{
    fragColour = vColour * texture(uTexture, vTexCoord);
}
)";

// Alpha is rounded to 0..255 before the test, so 0.5 becomes 128.
const char* const kPlainTestedMain = R"(void main()
{
    vec4 colour = vColour;
    if (!AlphaPasses(int(colour.a * 255.0 + 0.5))) {
        discard;
    }
    fragColour = colour;
}
)";

const char* const kTexturedTestedMain = R"(void main()
{
    vec4 colour = vColour * texture(uTexture, vTexCoord);
    if (!AlphaPasses(int(colour.a * 255.0 + 0.5))) {
        discard;
    }
    fragColour = colour;
}
)";

// The test function comes before main because GLSL needs a function declared before it is called.
std::string FragmentSource(bool textured, bool alphaTest)
{
    std::string source = kFragmentHead;
    if (alphaTest) {
        source += kAlphaTest;
        source += textured ? kTexturedTestedMain : kPlainTestedMain;
    } else {
        source += textured ? kTexturedMain : kPlainMain;
    }
    return source;
}

// Returns 0 on failure. The log keeps at most 1024 characters.
GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        DebugLog("Vexlor: shader does not compile: %s", log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Transposed on the way: GL reads the row-major rows as columns, which turns
// the system's row vectors into GL's column vectors.
void Matrix(int location, const float m[16]) { gl.UniformMatrix4fv(location, 1, GL_FALSE, m); }

}  // namespace

bool ShaderProgram::Create(bool textured, bool alphaTest)
{
    const std::string fragmentSource = FragmentSource(textured, alphaTest);
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource.c_str());
    // GL ignores deleting shader 0, so one failed stage lets both be released here.
    if (vertex == 0 || fragment == 0) {
        gl.DeleteShader(vertex);
        gl.DeleteShader(fragment);
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vertex);
    gl.AttachShader(program_, fragment);
    gl.LinkProgram(program_);
    // Shaders attached to a program are only flagged for deletion and go away together with the
    // program.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program_, sizeof log, nullptr, log);
        DebugLog("Vexlor: shader program does not link: %s", log);
        Destroy();
        return false;
    }
    // A uniform that is not in the program, such as uAlphaFunction in the untested forms or
    // uTexture in the untextured ones, gets location -1. GL ignores uniform calls at -1.
    world_ = gl.GetUniformLocation(program_, "uWorld");
    viewProjection_ = gl.GetUniformLocation(program_, "uViewProjection");
    lighting_ = gl.GetUniformLocation(program_, "uLighting");
    constant_ = gl.GetUniformLocation(program_, "uConstant");
    lightCount_ = gl.GetUniformLocation(program_, "uLightCount");
    towardLight_ = gl.GetUniformLocation(program_, "uTowardLight");
    lightDiffuse_ = gl.GetUniformLocation(program_, "uLightDiffuse");
    texture_ = gl.GetUniformLocation(program_, "uTexture");
    alphaFunction_ = gl.GetUniformLocation(program_, "uAlphaFunction");
    alphaReference_ = gl.GetUniformLocation(program_, "uAlphaReference");
    // The program must be in use for Uniform1i. The sampler reads texture unit 0 from here on.
    Use();
    gl.Uniform1i(texture_, 0);
    return true;
}

void ShaderProgram::Destroy()
{
    if (program_ != 0) {
        gl.DeleteProgram(program_);
        program_ = 0;
    }
}

void ShaderProgram::Use() const { gl.UseProgram(program_); }

void ShaderProgram::SetMatrices(const float world[16], const float viewProjection[16]) const
{
    Matrix(world_, world);
    Matrix(viewProjection_, viewProjection);
}

void ShaderProgram::SetLighting(bool on, const RenderStates::LightingTerms& terms) const
{
    gl.Uniform1i(lighting_, on ? 1 : 0);
    // When lighting is off, only the flag is written; the other lighting uniforms keep old values
    // that the shader does not read.
    if (!on) {
        return;
    }
    gl.Uniform3fv(constant_, 1, terms.constant);
    gl.Uniform1i(lightCount_, terms.count);
    // With no directional lights, the arrays are skipped and the shader loop runs zero times.
    if (terms.count > 0) {
        gl.Uniform3fv(towardLight_, terms.count, &terms.towardLight[0][0]);
        gl.Uniform3fv(lightDiffuse_, terms.count, &terms.diffuse[0][0]);
    }
}

void ShaderProgram::SetAlphaTest(uint8_t function, uint8_t reference) const
{
    // For kAlphaAlways, RenderStates passes reference 0, and the shader's default case passes
    // every pixel.
    gl.Uniform1i(alphaFunction_, function);
    gl.Uniform1i(alphaReference_, reference);
}
