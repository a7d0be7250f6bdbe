#pragma once
namespace engine {
class SceneRegistry;
}

namespace content {
/// "car-drift": the ae86 drifting circles on a tarmac pad that half runs into a
/// dirt patch, laying skid marks and smoke on one and dust and ruts on the other.
/// A `--drive` pattern replaces the built-in one (and prints telemetry).
void registerCarDriftScene(engine::SceneRegistry& registry);
}
