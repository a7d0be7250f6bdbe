/*
 * Moves its object along the node paths of the laid pieces, starting at the oldest and following
 * section numbers upward. Each update adds the distance walked to _along, then spends it piece by
 * piece until it ends inside one or the road runs out.
 */
#include "content/road/CenterLineWalker.h"

#include "engine/core/World.h"

namespace content {
namespace {
float PolylineLength(const std::vector<engine::Vec3>& nodes) {
  float length = 0.0f;
  for (std::size_t i = 1; i < nodes.size(); ++i) length += glm::distance(nodes[i - 1], nodes[i]);
  return length;
}

// Uses up `along` segment by segment: 4 m over nodes 3 m apart leaves 1 m, a third of the second
// segment. Zero-length segments are stepped over to avoid dividing by zero. Needs at least one
// node.
engine::Vec3 PointAlong(const std::vector<engine::Vec3>& nodes, float along) {
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const float segment = glm::distance(nodes[i - 1], nodes[i]);
    if (along <= segment && segment > 0.0f) return nodes[i - 1] + (nodes[i] - nodes[i - 1]) * (along / segment);
    along -= segment;
  }
  return nodes.back();
}
} // namespace

velora::VeloraRoadSection* CenterLineWalker::NextPiece(int n) const {
  if (!generator) return nullptr;
  for (const auto& h : generator->currentPieces)
    if (auto* s = dynamic_cast<velora::VeloraRoadSection*>(h.get()); s && s->N == n) return s;
  return nullptr;
}

void CenterLineWalker::update() {
  if (!_piece) {
    if (!generator || !generator->Oldest()) return;
    _piece = dynamic_cast<velora::VeloraRoadSection*>(generator->Oldest());
    _along = 0.0f;
    if (!_piece) return;
  }
  _along += speed * time().deltaTime();
  // One step can cross several pieces: 12 m on a 10 m piece carries 2 m over to the next.
  while (true) {
    const velora::DirectionTracker* tracker = _piece->_directionTracker.get();
    if (!tracker) return;
    tracker->GetNodePositions(_nodes);
    const std::vector<engine::Vec3>& nodes = _nodes;
    if (nodes.empty()) return;
    const float length = PolylineLength(nodes);
    if (_along <= length) {
      transform().setPosition(PointAlong(nodes, _along) + engine::Vec3(0.0f, height, 0.0f));
      return;
    }
    velora::VeloraRoadSection* next = NextPiece(_piece->N + 1);
    if (!next) {
      // The road ends here for now.
      waitedSeconds += time().deltaTime();
      // Drops the overshoot, so the walker doesn't leap ahead by the time it waited once a piece
      // is laid.
      _along = length;
      transform().setPosition(nodes.back() + engine::Vec3(0.0f, height, 0.0f));
      return;
    }
    _along -= length;
    _piece = next;
  }
}

} // namespace content
