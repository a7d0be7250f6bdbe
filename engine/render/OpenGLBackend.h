#pragma once
// The OpenGL 3.3 core back end. Needs a current context (the window makes one);
// shaders are GLSL 330 core written to stay GLSL ES 3.0 compatible.
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Null with a reason when the context is missing or too old.
/// Destroy it (or swap it out with Rendering::setBackend(nullptr)) while its context is
/// still current: it frees GPU objects.
std::unique_ptr<RenderBackend> createOpenGLBackend(std::string& error);

/// Builds every shader program the OpenGL back end can use (it makes each only when
/// first drawn with); the driver's errors of those that fail, empty when all build.
std::vector<std::string> buildEveryOpenGLProgram(RenderBackend& backend);

} // namespace engine
