/*
 * Turns lists of GLSL text into a linked OpenGL program and remembers where its uniforms live.
 * Program::build compiles the vertex stage, then the fragment stage, links both, fills loc_ in
 * enum order and assigns the sampler units; a failure at any step fills error and returns false.
 * After a successful build, use() binds the program and operator[] hands out the stored locations.
 * A GL context must be current for build and for the destructor.
 */
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {
namespace {

// Indexed by Uniform, so the order must match the enum in the header exactly: a swapped pair would
// still compile but hand out the wrong locations.
const char* const kUniformNames[kUniformCount] = {
    "uModel", "uNormalMatrix", "uViewProj", "uUvTransform", "uShadowMatrix", "uShadowParams", "uShadowMap",
    "uReceive", "uColor", "uTexture", "uEmission", "uCameraPos", "uLightDir", "uLightColor",
    "uAmbientSky", "uAmbientGround", "uSpecular", "uFog", "uFogColor", "uInvViewProj", "uSkyTop",
    "uSkyHorizon", "uSkyGround", "uSkyParams", "uSunDir", "uSunColor", "uSkyFogColor", "uCamRight",
    "uCamUp", "uSoftness", "uScreenSize", "uSource", "uTexel", "uThreshold", "uBloom", "uBloomParams",
    "uBloomTint", "uGrade", "uColorFilter", "uVignette", "uVignetteColor", "uAlphaClip", "uBackdrop", "uBlur",
};

// Desktop GLSL 330 core; the same bodies compile as GLSL ES 300 with its own header.
constexpr const char* kHeader = "#version 330 core\nprecision highp float;\n";

GLuint compile(GLenum type, const std::vector<const char*>& parts, const std::string& defines, std::string& log) {
  std::vector<const char*> sources;
  // GLSL wants #version ahead of any other code, so the header goes first; the defines follow so
  // that each #ifdef in the parts sees them.
  sources.push_back(kHeader);
  sources.push_back(defines.c_str());
  sources.insert(sources.end(), parts.begin(), parts.end());
  GLuint s = glCreateShader(type);
  glShaderSource(s, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the terminating zero; with no log the buffer still holds one
    // character.
    std::string text(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, text.data());
    log = text;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

} // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::build(const std::string& name, const std::vector<const char*>& vertexParts,
                    const std::vector<const char*>& fragmentParts, const std::string& defines, std::string& error) {
  std::string log;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexParts, defines, log);
  if (!vs) {
    error = "shader '" + name + "' (vertex): " + log;
    return false;
  }
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentParts, defines, log);
  if (!fs) {
    glDeleteShader(vs);
    error = "shader '" + name + "' (fragment): " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // While attached, the shaders are only marked for deletion; they go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::string text(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
    glGetProgramInfoLog(id_, len, nullptr, text.data());
    error = "shader '" + name + "' (link): " + text;
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  // A uniform the linked program does not use gets -1, which glUniform calls silently ignore.
  for (int i = 0; i < kUniformCount; ++i) loc_[static_cast<std::size_t>(i)] = glGetUniformLocation(id_, kUniformNames[i]);
  // Samplers keep fixed units: 0 the texture or source, 1 the shadow map or bloom.
  glUseProgram(id_);
  if (loc_[uTexture] >= 0) glUniform1i(loc_[uTexture], 0);
  if (loc_[uSource] >= 0) glUniform1i(loc_[uSource], 0);
  if (loc_[uShadowMap] >= 0) glUniform1i(loc_[uShadowMap], 1);
  if (loc_[uBloom] >= 0) glUniform1i(loc_[uBloom], 1);
  // Unit 1 can be shared because no body in GlShaderSources.h samples more than one of shadow map,
  // bloom and backdrop.
  if (loc_[uBackdrop] >= 0) glUniform1i(loc_[uBackdrop], 1);
  glUseProgram(0);
  return true;
}

} // namespace engine::gl
