#pragma once
#include "engine/core/SceneRegistry.h"

namespace content {

/// "render-demo": the renderer's showcase (sun, shadows, sky, fog, smoke, skid marks).
void registerRenderDemoScene(engine::SceneRegistry& registry);

} // namespace content
