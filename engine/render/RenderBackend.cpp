/*
 * Readies a packet for its next view; sizes, matrices, camera and environment keep old values, so
 * the caller must set them.
 */
#include "engine/render/RenderBackend.h"

namespace engine {

void ViewPacket::reset() {
  target = nullptr;
  hasLight = false;
  shadow.enabled = false;
  shadow.casters.clear();
  opaque.clear();
  transparent.clear();
  particleInstances.clear();
  particleBatches.clear();
  trailVertices.clear();
  trailBatches.clear();
  interfaceVertices.clear();
  interfaceBatches.clear();
  postProcessing = false;
  post = {};
}

} // namespace engine
