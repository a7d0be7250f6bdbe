#pragma once
// Internal to the OpenGL back end: shader programs with their uniform locations
// looked up once at link time.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

namespace engine::gl {

enum Uniform {
  uModel, uNormalMatrix, uViewProj, uUvTransform, uShadowMatrix, uShadowParams, uShadowMap,
  uReceive, uColor, uTexture, uEmission, uCameraPos, uLightDir, uLightColor, uAmbientSky, uAmbientGround,
  uSpecular, uFog, uFogColor, uInvViewProj, uSkyTop, uSkyHorizon, uSkyGround, uSkyParams, uSunDir,
  uSunColor, uSkyFogColor, uCamRight, uCamUp, uSoftness, uScreenSize, uSource, uTexel, uThreshold,
  uBloom, uBloomParams, uBloomTint, uGrade, uColorFilter, uVignette, uVignetteColor, uAlphaClip, uBackdrop,
  uBlur,
  kUniformCount
};

class Program {
public:
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program();

  /// Compiles and links; on failure returns false with the driver's log.
  bool build(const std::string& name, const std::vector<const char*>& vertexParts,
             const std::vector<const char*>& fragmentParts, const std::string& defines, std::string& error);
  GLuint id() const { return id_; }
  GLint operator[](Uniform u) const { return loc_[u]; }
  void use() const { glUseProgram(id_); }

private:
  GLuint id_ = 0;
  std::array<GLint, kUniformCount> loc_ = [] {
    std::array<GLint, kUniformCount> none{};
    none.fill(-1); // a program that did not build sets nothing
    return none;
  }();
};

} // namespace engine::gl
