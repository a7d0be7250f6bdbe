/*
 * Sorts the leaves of a Bullet triangle tree into the cells of a flat two-axis grid, once, and
 * then answers short rays and box checks from the few cells they cover. The build step fills
 * compact per-cell lists of node indices plus a ready-made box per leaf. Both queries turn their
 * widened bounds into a rectangle of cells with the same clamped mapping the build used, so a leaf
 * and a query that overlap share a cell. A ray gathers candidates, filters them twice and reports
 * them in node order; a box check stops at the first leaf it meets. Rays write to scratch arrays
 * held in the grid, so one grid serves one ray at a time, and a callback must not cast into the
 * same grid.
 */
#include "engine/physics/internal/MeshLeafGrid.h"
#include "engine/physics/internal/MeshLeafGridSwitch.h"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine::physics_detail {
namespace {
/// Rays that cross more cells than this take Bullet's walk instead.
constexpr int kMaxCells = 16;
/// Boxes over more cells than this are not looked into.
constexpr int kMaxBoxCells = 64;
/// Leaves per cell the grid aims at.
constexpr int kLeavesPerCell = 2;
constexpr int kMaxCellsPerAxis = 1024;
// Read with relaxed order in the queries, as no other data depends on it. The two counters below
// are per thread and need no locking.
std::atomic<bool> gOn{true};
thread_local long gQueries = 0;
thread_local long gSkips = 0;
} // namespace

void setMeshLeafGrid(bool on) { gOn = on; }
long meshLeafGridRays() { return gQueries; }
long meshLeafGridClearBoxes() { return gSkips; }

std::unique_ptr<MeshLeafGrid> MeshLeafGrid::build(btBvhTriangleMeshShape& shape) {
  btOptimizedBvh* tree = shape.getOptimizedBvh();
  if (!tree || !tree->isQuantized()) return nullptr;
  const QuantizedNodeArray& nodes = tree->getQuantizedNodeArray();
  if (nodes.size() == 0) return nullptr;
  // The walk covers the root's subtree: the root alone, or up to its escape index.
  const int count = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
  if (count <= 0 || count > nodes.size()) return nullptr;

  // The grid keeps a reference to the tree, so the shape must outlive it. It also copies the leaf
  // boxes, so a tree whose boxes change needs a new grid.
  std::unique_ptr<MeshLeafGrid> grid(new MeshLeafGrid(*tree));
  std::vector<std::uint32_t> leaves;
  // Starts inside out, so the first leaf sets both corners.
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (int i = 0; i < count; ++i) {
    if (!nodes[i].isLeafNode()) continue;
    leaves.push_back(static_cast<std::uint32_t>(i));
    lo.setMin(tree->unQuantize(nodes[i].m_quantizedAabbMin));
    hi.setMax(tree->unQuantize(nodes[i].m_quantizedAabbMax));
  }
  if (leaves.empty()) return nullptr;

  // The grid spans the mesh's two widest axes; rays along the third cost one cell.
  const btVector3 extent = hi - lo;
  const int thin = extent.minAxis();
  grid->axis_[0] = thin == 0 ? 1 : 0;
  grid->axis_[1] = thin == 2 ? 1 : 2;
  const float eu = std::max(extent[grid->axis_[0]], 1e-3f), ev = std::max(extent[grid->axis_[1]], 1e-3f);
  const float total = std::max(1.0f, static_cast<float>(leaves.size()) / kLeavesPerCell);
  // Splits the wanted cell count so that cells come out roughly square. With 200 leaves over 100 m
  // by 25 m, total is 100, nu is sqrt(100 * 100 / 25) = 20 and nv is 100 / 20 = 5, giving cells of
  // 5 m by 5 m.
  const int nu = std::clamp(static_cast<int>(std::lround(std::sqrt(total * eu / ev))), 1, kMaxCellsPerAxis);
  const int nv = std::clamp(static_cast<int>(std::lround(total / static_cast<float>(nu))), 1, kMaxCellsPerAxis);
  grid->cells_[0] = nu;
  grid->cells_[1] = nv;
  // One quantisation step per axis; the query box Bullet rounds outwards reaches
  // at most two beyond the ray, and a third covers the rounding here.
  const unsigned short zero[3] = {0, 0, 0}, two[3] = {2, 2, 2};
  const btVector3 step = (tree->unQuantize(two) - tree->unQuantize(zero)) * 0.5f;
  grid->step_ = step;
  for (int a = 0; a < 2; ++a) {
    const int axis = grid->axis_[a];
    grid->origin_[a] = lo[axis];
    // The floor keeps a mesh with no extent on this axis from dividing by zero.
    grid->perCell_[a] = static_cast<float>(grid->cells_[a]) / std::max(extent[axis], 1e-6f);
    grid->slack_[a] = 3.0f * step[axis];
  }

  // Each leaf in every cell its box meets; lists ascend with the node index.
  const std::size_t cellCount = static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv);
  grid->cellStart_.assign(cellCount + 1, 0);
  auto eachCell = [&](std::uint32_t node, auto visit) {
    const btVector3 mn = tree->unQuantize(nodes[static_cast<int>(node)].m_quantizedAabbMin);
    const btVector3 mx = tree->unQuantize(nodes[static_cast<int>(node)].m_quantizedAabbMax);
    const int u0 = grid->cellOf(mn[grid->axis_[0]], 0), u1 = grid->cellOf(mx[grid->axis_[0]], 0);
    const int v0 = grid->cellOf(mn[grid->axis_[1]], 1), v1 = grid->cellOf(mx[grid->axis_[1]], 1);
    for (int v = v0; v <= v1; ++v)
      for (int u = u0; u <= u1; ++u) visit(static_cast<std::size_t>(v) * static_cast<std::size_t>(nu) + static_cast<std::size_t>(u));
  };
  // First pass: each cell's count goes one slot up, so the running sum below turns counts into
  // start offsets. Counts of 2, 0 and 3 become 0, 2, 2, 5, and the third cell owns entries 2 to 4.
  for (std::uint32_t node : leaves) eachCell(node, [&](std::size_t cell) { ++grid->cellStart_[cell + 1]; });
  for (std::size_t c = 0; c < cellCount; ++c) grid->cellStart_[c + 1] += grid->cellStart_[c];
  grid->cellNodes_.resize(grid->cellStart_[cellCount]);
  // Write cursors, one per cell, kept apart so that cellStart_ stays intact while the second pass
  // fills the lists.
  std::vector<std::uint32_t> fill(grid->cellStart_.begin(), grid->cellStart_.end() - 1);
  for (std::uint32_t node : leaves) eachCell(node, [&](std::size_t cell) { grid->cellNodes_[fill[cell]++] = node; });
  grid->seen_.assign(static_cast<std::size_t>(count), 0);
  // Unquantised once here (Bullet divides for every node of every ray).
  grid->bounds_.resize(static_cast<std::size_t>(count) * 2);
  // Indexed by tree node, not by leaf number: node n has its minimum at 2n and its maximum at 2n +
  // 1. Slots of inner nodes are not filled, and the queries read only leaves.
  for (std::uint32_t node : leaves) {
    grid->bounds_[2 * node] = tree->unQuantize(nodes[static_cast<int>(node)].m_quantizedAabbMin);
    grid->bounds_[2 * node + 1] = tree->unQuantize(nodes[static_cast<int>(node)].m_quantizedAabbMax);
  }
  return grid;
}

// Values outside the grid land in its border cells. The mapping never decreases as the value
// grows, so a range's low cell is not above its high one.
int MeshLeafGrid::cellOf(float value, int a) const {
  const float at = (value - origin_[a]) * perCell_[a];
  if (!(at > 0.0f)) return 0; // also NaN
  return std::min(static_cast<int>(at), cells_[a] - 1);
}

// Errs towards true, which only costs the caller a search; false means every leaf in the covered
// cells was tested. A leaf listed in several cells may be tested more than once, which does no
// harm here.
bool MeshLeafGrid::mayMeet(const btVector3& boxMin, const btVector3& boxMax) const {
  if (!gOn.load(std::memory_order_relaxed)) return true;
  // Three steps beyond the box cover both roundings outwards.
  const btVector3 lo = boxMin - step_ * 3.0f, hi = boxMax + step_ * 3.0f;
  const int u0 = cellOf(lo[axis_[0]], 0), u1 = cellOf(hi[axis_[0]], 0);
  const int v0 = cellOf(lo[axis_[1]], 1), v1 = cellOf(hi[axis_[1]], 1);
  if ((u1 - u0 + 1) * (v1 - v0 + 1) > kMaxBoxCells) return true;
  for (int v = v0; v <= v1; ++v)
    for (int u = u0; u <= u1; ++u) {
      const std::size_t cell = static_cast<std::size_t>(v) * static_cast<std::size_t>(cells_[0]) + static_cast<std::size_t>(u);
      for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const btVector3* box = &bounds_[2 * static_cast<int>(cellNodes_[k])];
        if (box[0].x() <= hi.x() && box[1].x() >= lo.x() && box[0].y() <= hi.y() && box[1].y() >= lo.y() &&
            box[0].z() <= hi.z() && box[1].z() >= lo.z())
          return true;
      }
    }
  ++gSkips;
  return false;
}

bool MeshLeafGrid::raycast(btTriangleCallback& callback, const btVector3& from, const btVector3& to,
                          const float* vertices, const int* indices) {
  if (!gOn.load(std::memory_order_relaxed)) return false;
  int lo[2], hi[2];
  for (int a = 0; a < 2; ++a) {
    const int axis = axis_[a];
    lo[a] = cellOf(std::min(from[axis], to[axis]) - slack_[a], a);
    hi[a] = cellOf(std::max(from[axis], to[axis]) + slack_[a], a);
  }
  // Counts the whole rectangle around the ray, not the cells it crosses: a diagonal over 5 by 5
  // cells counts as 25 and is turned down. This comes before any callback, so the caller can still
  // run the full walk.
  if ((hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) > kMaxCells) return false;
  ++gQueries;

  // The query exactly as btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay sets it up.
  btVector3 direction = to - from;
  direction.safeNormalize();
  // The ray's length, taken while direction is still a unit vector; the next line replaces it with
  // its inverse.
  const btScalar lambdaMax = direction.dot(to - from);
  for (int i = 0; i < 3; ++i) direction[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
  const unsigned sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};
  btVector3 rayMin = from, rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  unsigned short queryMin[3], queryMax[3];
  tree_.quantizeWithClamp(queryMin, rayMin, 0);
  tree_.quantizeWithClamp(queryMax, rayMax, 1);

  // Stamping nodes with a query number spares clearing seen_ for every ray. Zero marks a node not
  // yet listed, so when the counter wraps the stamps are wiped and numbering restarts at 1.
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    query_ = 1;
  }
  const QuantizedNodeArray& nodes = const_cast<btQuantizedBvh&>(tree_).getQuantizedNodeArray();
  candidates_.clear();
  for (int v = lo[1]; v <= hi[1]; ++v)
    for (int u = lo[0]; u <= hi[0]; ++u) {
      const std::size_t cell = static_cast<std::size_t>(v) * static_cast<std::size_t>(cells_[0]) + static_cast<std::size_t>(u);
      for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const std::uint32_t n = cellNodes_[k];
        // A leaf lies in every cell its box meets; without this the callback could get the same
        // triangle twice.
        if (seen_[n] == query_) continue;
        seen_[n] = query_;
        const btQuantizedBvhNode& node = nodes[static_cast<int>(n)];
        if (testQuantizedAabbAgainstQuantizedAabb(queryMin, queryMax, node.m_quantizedAabbMin, node.m_quantizedAabbMax))
          candidates_.push_back(n);
      }
    }
  // Bullet's walk meets the leaves in node order: so does the callback here.
  std::sort(candidates_.begin(), candidates_.end());
  for (std::uint32_t n : candidates_) {
    const btQuantizedBvhNode& node = nodes[static_cast<int>(n)];
    btScalar param = 1;
    // The integer test above only compares the ray's bounding box; this one checks the ray itself
    // against the leaf's box, up to its length.
    if (!btRayAabb2(from, direction, sign, &bounds_[2 * n], param, 0.0f, lambdaMax)) continue;
    const int triangle = node.getTriangleIndex();
    btVector3 corners[3];
    for (int j = 2; j >= 0; --j) {
      // For triangle 5 and corner 1 this reads indices[16]; if that holds 40, the position is
      // floats 120 to 122.
      const float* p = vertices + 3 * indices[3 * triangle + j];
      corners[j] = btVector3(p[0], p[1], p[2]);
    }
    callback.processTriangle(corners, node.getPartId(), triangle);
  }
  // True means the ray was answered, even if no triangle was reported.
  return true;
}

} // namespace engine::physics_detail
