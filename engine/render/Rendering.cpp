#include "engine/render/Rendering.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/TrailRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {
/// Stable insertion sort for the short per-frame lists (cameras, particle batches,
/// volumes): std::stable_sort would take a temporary buffer from the heap each frame.
template <class T, class Less>
void stableSortFew(std::vector<T>& v, Less less) {
  // An item moves left only past entries it must strictly precede, so equal ones keep their order.
  // The cost grows with the square of the length.
  for (std::size_t i = 1; i < v.size(); ++i) {
    T item = v[i];
    std::size_t j = i;
    for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = item;
  }
}
} // namespace

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

using Planes = std::array<Vec4, 6>;

/// The six planes (inward normals) of a clip-space box seen through m.
Planes frustumPlanes(const Mat4& m) {
  // glm stores columns, m[column][row], so a row takes element i of each column.
  auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A point is in the clip box when -w <= x <= w, and likewise for y and z. Row 3 plus row 0
  // yields w + x, which is negative beyond the left plane; the other five follow the same pattern.
  Planes p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& q : p) {
    float len = glm::length(Vec3(q));
    if (len > 0.0f) q /= len;
  }
  return p;
}

// reach is the box's half-size along the normal, so a box fails only when it lies wholly behind
// one plane. With normal (1, 0, 0), p.w 5 and centre x -7, an extent of 1 gives -1 and fails,
// while 3 gives 1 and passes. A box near a frustum corner can pass although it is outside.
bool inside(const Planes& planes, const Bounds& b) {
  for (const Vec4& p : planes) {
    Vec3 n(p);
    float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
    if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
  }
  return true;
}

/// Squared distance from p to the nearest point of the box (0 inside it).
float nearestDistance2(const Bounds& b, const Vec3& p) {
  const Vec3 d = glm::max(glm::abs(p - b.center) - b.extents, Vec3(0.0f));
  return glm::dot(d, d);
}

// Masking keeps the shift within 0 to 31, since a shift by 32 or more is undefined; layer 33 tests
// bit 1.
bool layerVisible(std::uint32_t mask, int layer) { return ((mask >> (layer & 31)) & 1u) != 0; }

// Static, because draws keep a plain pointer to it after the call returns.
const Material& defaultMaterial() {
  static const Material m;
  return m;
}

// Keeps the order of the rest, which matters: the first light is the sun and mainCamera takes the
// first match. An absent item is ignored.
template <class T>
void eraseOne(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}

// The levels differ in shadows alone. level_ starts at 1, so this list needs at least two entries.
std::vector<QualityLevel> defaultLevels() {
  QualityLevel low;
  low.name = "Low";
  low.shadows = false;
  QualityLevel high;
  high.name = "High";
  high.shadows = true;
  return {low, high};
}

} // namespace

Rendering::Rendering(World& world) : Rendering(world, nullptr) {}

Rendering::Rendering(World& world, std::unique_ptr<RenderBackend> backend)
    : world_(world), levels_(defaultLevels()) {
  setBackend(std::move(backend));
  // Drops the settings stored under the scene's id, so the map does not keep entries for unloaded
  // scenes.
  unloadListener_ = world_.sceneUnloaded.connect([this](Scene& s) { sceneSettings_.erase(s.id()); });
}

Rendering::~Rendering() = default;

void Rendering::setBackend(std::unique_ptr<RenderBackend> backend) {
  // backend_ is never left null here, so the other methods use it unchecked.
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

RenderSettings& Rendering::settings() {
  Scene* s = world_.activeScene();
  if (!s) return fallbackSettings_;
  // The first request for a scene inserts default settings. Map references survive later
  // insertions, so this one holds until the scene's entry is erased.
  return sceneSettings_[s->id()];
}

void Rendering::setQualityLevels(std::vector<QualityLevel> levels) {
  // quality() indexes the list unchecked, so an empty one is refused and level_ is clamped to the
  // new length.
  if (levels.empty()) {
    log::warning("Rendering: a quality list needs at least one level; keeping the current list");
    return;
  }
  levels_ = std::move(levels);
  level_ = std::clamp(level_, 0, static_cast<int>(levels_.size()) - 1);
}

void Rendering::setQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  // Every change (shadows, their map, anti-aliasing) applies from the next view drawn.
  int clamped = std::clamp(level, 0, static_cast<int>(levels_.size()) - 1);
  if (clamped != level) log::warning("Rendering: no quality level " + std::to_string(level) + "; using " +
                                     std::to_string(clamped));
  level_ = clamped;
}

void Rendering::setRenderScale(float scale) {
  autoScale_ = false;
  // clamp would let NaN through, so anything not finite becomes full size; 0.3 becomes 0.5.
  renderScale_ = std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

void Rendering::setAutoRenderScale(bool on) {
  // Repeating the current setting must not reset the controller and lose its measurements.
  if (on == autoScale_) return;
  autoScale_ = on;
  // Automatic starts at full size and earns its way down.
  if (on) scaleController_.reset(1.0f);
}

void Rendering::reportFrameTime(float seconds, float targetSeconds) {
  // Without pixels the frame times say nothing about a display.
  if (!autoScale_ || !backend_->drawsPixels()) return;
  if (!scaleController_.addFrame(seconds, targetSeconds)) return;
  char line[120];
  std::snprintf(line, sizeof line, "render: 3D view at %.0f%% of the window (frames took %.1f ms, aiming at %.1f ms)",
                static_cast<double>(scaleController_.scale()) * 100.0,
                static_cast<double>(scaleController_.smoothedSeconds()) * 1e3, static_cast<double>(targetSeconds) * 1e3);
  // Said once; the steps that follow are for whoever tunes the scale.
  log::write(scaleReported_ ? LogLevel::debug : LogLevel::info, line);
  scaleReported_ = true;
}

Camera* Rendering::mainCamera() const {
  // A tagged camera wins even if it draws to a texture or was enabled later than an untagged one.
  for (Camera* c : cameras_)
    if (c->gameObject().compareTag("MainCamera")) return c;
  for (Camera* c : cameras_)
    if (!c->targetTexture) return c;
  return nullptr;
}

bool Rendering::takeScreenCapture(Image& out) {
  // Each capture is handed over once; further calls return false until another requested frame
  // succeeds.
  if (!captureReady_) return false;
  out = std::move(capture_);
  capture_ = {};
  captureReady_ = false;
  return true;
}

int Rendering::addOverlayDrawer(OverlayDrawer drawer) {
  // Overlay drawers and view contributors draw ids from one counter, so an id given to the wrong
  // remove method matches nothing.
  overlays_.push_back({nextOverlayId_, std::move(drawer)});
  return nextOverlayId_++;
}

void Rendering::removeOverlayDrawer(int id) {
  std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

int Rendering::addViewContributor(ViewContributor contributor) {
  contributors_.push_back({nextOverlayId_, std::move(contributor)});
  return nextOverlayId_++;
}

void Rendering::removeViewContributor(int id) {
  std::erase_if(contributors_, [id](const Contributor& c) { return c.id == id; });
}

void Rendering::remove(Camera& c) { eraseOne(cameras_, &c); }
void Rendering::remove(Light& l) { eraseOne(lights_, &l); }
void Rendering::remove(MeshRenderer& r) {
  // Once out of the list, the renderer is no longer checked by raiseVisibilityChanges, so forget
  // queues its last change.
  eraseOne(meshes_, &r);
  forget(r);
}
void Rendering::remove(ParticleSystem& p) {
  eraseOne(particles_, &p);
  forget(p);
}
void Rendering::remove(TrailRenderer& t) {
  eraseOne(trails_, &t);
  forget(t);
}
void Rendering::remove(PostProcessVolume& v) { eraseOne(volumes_, &v); }
void Rendering::remove(PostProcessLayer& l) { eraseOne(layers_, &l); }

// ---------------------------------------------------------------- frame

void Rendering::render() {
  // Timings serve the windowed loop; a back end that draws nothing is not timed.
  const bool timed = backend_->takesViews();
  const Clock::time_point start = timed ? Clock::now() : Clock::time_point{};
  backendSeconds_ = 0.0;
  const Time& time = world_.time();
  // Headless with nothing listening for visibility, culling would serve nobody,
  // and particles and trails that nobody will see need not move.
  const bool views = backend_->takesViews() || captureRequested_ || world_.visibilityListenerCount() > 0;
  if (views) {
    float dt = time.deltaTime();
    for (std::size_t i = 0; i < particles_.size(); ++i) particles_[i]->simulate(dt);
    for (std::size_t i = 0; i < trails_.size(); ++i) trails_[i]->advance(time.time());
  }

  int sw = std::max(1, world_.input().screenWidth);
  int sh = std::max(1, world_.input().screenHeight);
  stats_ = {};
  Clock::time_point t = timed ? Clock::now() : Clock::time_point{};
  backend_->beginFrame(sw, sh);
  if (timed) backendSeconds_ += secondsSince(t);
  if (views) {
    // Cameras with a texture first (their pictures may appear on screen), then by depth.
    cameraOrder_.assign(cameras_.begin(), cameras_.end());
    stableSortFew(cameraOrder_, [](const Camera* a, const Camera* b) {
      bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
      if (ta != tb) return ta;
      return a->depth < b->depth;
    });
    for (Camera* c : cameraOrder_) drawCamera(*c);
    raiseVisibilityChanges();
  } else if (viewsBuilt_) {
    // Nothing is drawn from now on, and nobody is told: every renderer goes unseen.
    forgotten_.clear();
    for (MeshRenderer* r : meshes_) r->visibility_.visible = false;
    for (ParticleSystem* p : particles_) p->visibility_.visible = false;
    for (TrailRenderer* trail : trails_) trail->visibility_.visible = false;
  }
  viewsBuilt_ = views;

  if (!overlays_.empty()) {
    overlayList_.clear();
    for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(overlayList_, sw, sh);
    if (!overlayList_.empty()) {
      if (timed) t = Clock::now();
      backend_->drawOverlay(overlayList_, sw, sh);
      if (timed) backendSeconds_ += secondsSince(t);
    }
  }
  if (timed) t = Clock::now();
  if (captureRequested_) {
    captureRequested_ = false;
    captureReady_ = backend_->captureScreen(capture_);
  }
  backend_->endFrame();
  if (timed) backendSeconds_ += secondsSince(t);
  ++frames_;
  lastStats_ = stats_;
  lastTimings_.backend = backendSeconds_;
  lastTimings_.gpu = backend_->gpuFrameSeconds();
  lastTimings_.frontEnd = timed ? std::max(0.0, secondsSince(start) - backendSeconds_) : 0.0;
}

void Rendering::renderCamera(Camera& camera) { drawCamera(camera); }

// ---------------------------------------------------------------- visibility

void Rendering::markSeen(Renderer& r) const { r.visibility_.seenInFrame = frames_; }

void Rendering::forget(Renderer& r) {
  if (!r.visibility_.visible) return;
  r.visibility_.visible = false;
  forgotten_.push_back({Handle<Renderer>(r), false});
}

void Rendering::raiseVisibilityChanges() {
  // Collected first: a callback may enable, disable or create renderers.
  visibilityChanges_.assign(forgotten_.begin(), forgotten_.end());
  forgotten_.clear();
  auto check = [this](Renderer* r) {
    bool seen = r->visibility_.seenInFrame == frames_;
    if (seen == r->visibility_.visible) return;
    r->visibility_.visible = seen;
    visibilityChanges_.push_back({Handle<Renderer>(r), seen});
  };
  for (MeshRenderer* r : meshes_) check(r);
  for (ParticleSystem* p : particles_) check(p);
  for (TrailRenderer* t : trails_) check(t);

  for (std::size_t i = 0; i < visibilityChanges_.size(); ++i) {
    const VisibilityChange change = visibilityChanges_[i];
    Renderer* r = change.renderer.get();
    if (!r) continue;
    // Only components that declare the callbacks; those added meanwhile wait for the next change.
    GameObject& object = r->gameObject();
    const auto& components = object.components();
    for (std::size_t k = 0, n = components.size(); k < n && k < components.size(); ++k) {
      Component* c = components[k].get();
      if (!(c->callbacks() & kCallbackVisibility) || !c->isActiveAndEnabled()) continue;
      if (change.visible) c->onBecameVisible();
      else c->onBecameInvisible();
    }
  }
  visibilityChanges_.clear();
}

void Rendering::drawCamera(Camera& camera) {
  buildView(camera, view_);
  const bool timed = backend_->takesViews();
  Clock::time_point t = timed ? Clock::now() : Clock::time_point{};
  backend_->renderView(view_);
  if (timed) backendSeconds_ += secondsSince(t);
  if (camera.targetTexture) camera.targetTexture->markRendered();
  ++stats_.views;
}

// ---------------------------------------------------------------- views

void Rendering::buildView(const Camera& camera, ViewPacket& v) {
  v.reset();
  v.target = camera.targetTexture ? &camera.targetTexture : nullptr;
  v.width = camera.pixelWidth();
  v.height = camera.pixelHeight();
  v.renderScale = camera.targetTexture ? 1.0f : renderScale();
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  const Transform& ct = camera.transform();
  v.cameraPosition = ct.position();
  v.cameraForward = ct.forward();
  v.orthographic = camera.orthographic;
  v.clearFlags = camera.clearFlags;
  v.clearColor = camera.backgroundColor;
  v.environment = settings();
  v.antiAliasing = std::max(1, std::min(quality().antiAliasing, backend_->maxAntiAliasing()));

  const Light* light = sun();
  if (light) {
    v.hasLight = true;
    v.lightDirection = light->direction();
    v.lightColor = Color(Vec3(light->color) * std::max(0.0f, light->intensity), 1.0f);
  }
  Planes planes = frustumPlanes(v.viewProjection);

  Planes lp{};
  if (light && quality().shadows && light->shadows != LightShadows::none && light->shadowStrength > 0.0f &&
      fitShadow(camera, *light, v.renderScale, v.shadow)) {
    lp = frustumPlanes(v.shadow.viewProjection);
    for (MeshRenderer* r : meshes_) {
      if (!r->castShadows) continue;
      const MeshPtr* mesh = r->mesh();
      if (!mesh || (*mesh)->indices.empty() || !inside(lp, r->bounds())) continue;
      const Mat4& model = r->transform().localToWorldMatrix();
      MeshDraw d;
      d.mesh = mesh;
      d.material = r->material() ? r->material().get() : &defaultMaterial();
      if (d.material->isTransparent()) continue;
      d.model = model;
      d.mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
      v.shadow.casters.push_back(d);
      stats_.shadowTriangles += static_cast<int>((*mesh)->triangleCount());
    }
    stats_.shadowCasters += static_cast<int>(v.shadow.casters.size());
  }

  // Past the end of a linear fog everything is the fog's colour, as the sky behind
  // it is at the horizon: what lies wholly beyond need not be drawn.
  const RenderSettings& env = v.environment;
  const bool fogCulls = env.fog && env.fogMode == FogMode::linear && env.fogEndDistance > 0.0f;
  const float fogEnd2 = env.fogEndDistance * env.fogEndDistance;
  for (MeshRenderer* r : meshes_) {
    if (!layerVisible(camera.cullingMask, r->gameObject().layer())) continue;
    const MeshPtr* mesh = r->mesh();
    if (!mesh || (*mesh)->indices.empty()) continue;
    Bounds b = r->bounds();
    if (!inside(planes, b) || (fogCulls && nearestDistance2(b, v.cameraPosition) > fogEnd2)) {
      ++stats_.culled;
      continue;
    }
    markSeen(*r);
    const Mat4& model = r->transform().localToWorldMatrix();
    glm::mat3 m3(model);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(m3));
    float dist = r->background ? std::numeric_limits<float>::max()
                               : glm::dot(b.center - v.cameraPosition, v.cameraForward);
    bool mirrored = glm::determinant(m3) < 0.0f;
    // Wholly outside the shadow map, nothing can shade it: the back end then skips the lookups.
    bool receives = r->receiveShadows && v.shadow.enabled && inside(lp, b);
    std::size_t count = std::max<std::size_t>(1, r->materials.size());
    for (std::size_t i = 0; i < count; ++i) {
      const Material* m = i < r->materials.size() && r->materials[i] ? r->materials[i].get() : &defaultMaterial();
      auto& list = m->isTransparent() ? v.transparent : v.opaque;
      MeshDraw d{mesh, m, model, normalMatrix, mirrored, receives, dist,
                 static_cast<std::uint32_t>(list.size())};
      list.push_back(d);
      stats_.triangles += static_cast<int>((*mesh)->triangleCount());
    }
  }
  // Front to back lets the depth test skip hidden pixels; blending needs back to front.
  // Ties keep the order of collection; std::sort needs no temporary buffer.
  std::sort(v.opaque.begin(), v.opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
  });
  std::sort(v.transparent.begin(), v.transparent.end(), [](const MeshDraw& a, const MeshDraw& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.sequence < b.sequence;
  });
  stats_.meshDraws += static_cast<int>(v.opaque.size() + v.transparent.size());

  for (ParticleSystem* p : particles_) {
    if (p->particleCount() == 0 || !layerVisible(camera.cullingMask, p->gameObject().layer())) continue;
    if (!inside(planes, p->bounds())) continue;
    markSeen(*p);
    addParticles(*p, v);
  }
  stableSortFew(v.particleBatches, [](const ParticleBatch& a, const ParticleBatch& b) { return a.distance > b.distance; });

  for (TrailRenderer* t : trails_) {
    if (t->positionCount() == 0 || !layerVisible(camera.cullingMask, t->gameObject().layer())) continue;
    if (!inside(planes, t->bounds())) continue;
    markSeen(*t);
    addTrail(*t, v);
  }

  for (std::size_t i = 0; i < contributors_.size(); ++i) contributors_[i].add(camera, v);
  stats_.interfaceVertices += static_cast<int>(v.interfaceVertices.size());

  v.postProcessing = postProcessingFor(camera, v.post);
}

void Rendering::addParticles(const ParticleSystem& system, ViewPacket& v) {
  const auto& ps = system.particles();
  bool local = system.simulationSpace == SimulationSpace::local;
  const Mat4& toWorld = system.transform().localToWorldMatrix();
  instanceScratch_.clear();
  depthOrder_.clear();
  // Of the view's height, a particle's size per metre of depth (perspective only).
  const float spread = v.orthographic ? 0.0f : 0.5f * v.projection[1][1];
  for (const Particle& p : ps) {
    Vec3 pos = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
    float size = system.currentSize(p);
    Color c = system.currentColor(p);
    if (size <= 0.0f || c.w <= 0.0f) continue;
    float depth = glm::dot(pos - v.cameraPosition, v.cameraForward);
    // A puff about to fill the view costs every pixel it covers and shows only as a
    // haze: past most of the view's height it fades out, and is left out at all of it.
    if (spread > 0.0f) {
      const float cover = depth > 1e-3f ? size * spread / depth : kParticleCoverLimit;
      if (cover >= kParticleCoverLimit) continue;
      if (cover > kParticleCoverFade)
        c.w *= (kParticleCoverLimit - cover) / (kParticleCoverLimit - kParticleCoverFade);
    }
    depthOrder_.push_back({depth, static_cast<std::uint32_t>(instanceScratch_.size())});
    instanceScratch_.push_back({pos, size, color::pack(c), p.rotation * math::kDeg2Rad});
  }
  if (instanceScratch_.empty()) return;
  std::sort(depthOrder_.begin(), depthOrder_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  ParticleBatch batch;
  batch.material = system.material() ? system.material().get() : nullptr;
  batch.first = static_cast<std::uint32_t>(v.particleInstances.size());
  batch.count = static_cast<std::uint32_t>(instanceScratch_.size());
  batch.softness = math::clamp01(system.softness);
  batch.distance = glm::dot(system.bounds().center - v.cameraPosition, v.cameraForward);
  for (const auto& d : depthOrder_) v.particleInstances.push_back(instanceScratch_[d.second]);
  v.particleBatches.push_back(batch);
  stats_.particles += static_cast<int>(batch.count);
}

void Rendering::addTrail(const TrailRenderer& trail, ViewPacket& v) {
  double now = world_.time().time();
  // Must be at least 1, as the last point is read below; buildView skips trails without points.
  int n = trail.positionCount();
  trailScratch_.clear();
  for (int i = 0; i < n; ++i) {
    const TrailPoint& p = trail.point(i);
    trailScratch_.push_back({p.position, p.up, trail.ageFraction(i, now), p.startsRibbon});
  }
  // The ribbon reaches the object itself while it emits.
  const Transform& tr = trail.transform();
  // Within a millimetre of the last point the extra one is left out, as so short a segment has no
  // reliable direction.
  if (trail.emitting && math::distance(tr.position(), trail.getPosition(n - 1)) > 1e-3f)
    trailScratch_.push_back({tr.position(), tr.up(), 0.0f, false});
  if (trailScratch_.size() < 2) return;

  TrailBatch batch;
  batch.material = trail.material() ? trail.material().get() : nullptr;
  batch.first = static_cast<std::uint32_t>(v.trailVertices.size());
  auto widthAt = [&trail](float t) {
    // Halved because each edge is offset from the centre line. Widths 1 to 0 with multiplier 2
    // give 0.75 at t 0.25.
    return (trail.startWidth + (trail.endWidth - trail.startWidth) * t) * trail.widthMultiplier * 0.5f;
  };
  std::size_t count = trailScratch_.size();
  std::size_t begin = 0;
  while (begin < count) {
    // Starting one past begin guarantees progress and makes the first point open a ribbon whatever
    // its flag. Of five points with starts at 0 and 3, the ribbons are [0, 3) and [3, 5).
    std::size_t end = begin + 1;
    while (end < count && !trailScratch_[end].starts) ++end;
    // [begin, end) is one ribbon.
    Vec3 lastSide(1.0f, 0.0f, 0.0f);
    TrailVertex prevL{}, prevR{};
    for (std::size_t i = begin; i < end; ++i) {
      const TrailScratch& p = trailScratch_[i];
      // Neighbours are limited to this ribbon, so its end points use a one-sided direction and no
      // tangent reaches across a gap.
      Vec3 ahead = trailScratch_[std::min(i + 1, end - 1)].position;
      Vec3 behind = trailScratch_[i > begin ? i - 1 : begin].position;
      Vec3 tangent = math::normalize(ahead - behind);
      // Perpendicular to both the path and the line to the camera, which turns the ribbon's flat
      // side towards the viewer.
      Vec3 side = trail.alignment == TrailAlignment::view
                      ? glm::cross(tangent, v.cameraPosition - p.position)
                      : glm::cross(p.up, tangent);
      float len = glm::length(side);
      // The cross product vanishes when the path runs along the line of sight or points coincide;
      // the previous side then avoids a division by zero and a sudden twist.
      side = len > 1e-6f ? side / len : lastSide;
      lastSide = side;
      Vec3 lift = trail.alignment == TrailAlignment::transformUp ? p.up * trail.surfaceOffset : Vec3(0.0f);
      float w = widthAt(p.t);
      std::uint32_t c = color::pack(trail.colorGradient.evaluate(p.t));
      TrailVertex l{p.position + side * w + lift, c, {p.t, 0.0f}};
      TrailVertex r{p.position - side * w + lift, c, {p.t, 1.0f}};
      if (i > begin) {
        // Two triangles join this pair of edge points to the previous pair, so three points make
        // 12 vertices.
        v.trailVertices.insert(v.trailVertices.end(), {prevL, prevR, l, prevR, r, l});
      }
      prevL = l;
      prevR = r;
    }
    begin = end;
  }
  batch.count = static_cast<std::uint32_t>(v.trailVertices.size()) - batch.first;
  // Happens when each ribbon holds a single point.
  if (batch.count == 0) return;
  v.trailBatches.push_back(batch);
  stats_.trailVertices += static_cast<int>(batch.count);
}

bool Rendering::postProcessingFor(const Camera& camera, PostProcessProfile& out) {
  // The packet is reused, so the previous camera's effects must not linger.
  out = {};
  bool hasLayer = false;
  for (PostProcessLayer* l : layers_)
    if (&l->gameObject() == &camera.gameObject()) hasLayer = true;
  if (!hasLayer || volumes_.empty()) return false;
  volumeOrder_.assign(volumes_.begin(), volumes_.end());
  // Blended from low to high priority, so the highest comes last; equal priorities keep the order
  // they were added in.
  stableSortFew(volumeOrder_, [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->priority < b->priority; });
  for (PostProcessVolume* vol : volumeOrder_) out.blend(vol->profile, vol->weight);
  return out.anyEnabled();
}

// ---------------------------------------------------------------- shadows

bool Rendering::fitShadow(const Camera& camera, const Light& light, float scale, ShadowView& out) const {
  const QualityLevel& q = quality();
  float n = std::max(camera.nearClipPlane, 1e-3f);
  float f = std::min(camera.farClipPlane, std::max(n + 1.0f, q.shadowDistance));
  const Transform& ct = camera.transform();
  Vec3 pos = ct.position();
  Quat rot = ct.rotation();

  // The slice of the view that gets shadows, as a ball: its size does not change as
  // the camera turns, so the map does not swim.
  std::array<Vec3, 8> corners;
  float aspect = camera.aspect();
  for (int i = 0; i < 2; ++i) {
    float d = i == 0 ? n : f;
    float hh = camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad) * d;
    float hw = hh * aspect;
    corners[i * 4 + 0] = pos + rot * Vec3(-hw, -hh, d);
    corners[i * 4 + 1] = pos + rot * Vec3(hw, -hh, d);
    corners[i * 4 + 2] = pos + rot * Vec3(hw, hh, d);
    corners[i * 4 + 3] = pos + rot * Vec3(-hw, hh, d);
  }
  // Centre on the view axis where the near and far rims are equally far.
  float hn = glm::distance(corners[0], pos + rot * Vec3(0, 0, n));
  float hf = glm::distance(corners[4], pos + rot * Vec3(0, 0, f));
  float z = math::clamp((f * f - n * n + hf * hf - hn * hn) / (2.0f * (f - n)), n, f);
  Vec3 centre = pos + rot * Vec3(0, 0, z);
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
  radius = std::ceil(radius * 2.0f) * 0.5f;
  if (!(radius > 0.0f) || !std::isfinite(radius)) return false;

  Vec3 dir = math::normalize(light.direction());
  if (glm::dot(dir, dir) == 0.0f) return false;
  Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 lightView = glm::inverse(math::trs(Vec3(0.0f), math::lookRotation(dir, up), Vec3(1.0f)));
  Vec3 lc = Vec3(lightView * Vec4(centre, 1.0f));
  // A view drawn smaller needs fewer shadow texels for the same look: the map's
  // texels shrink in number with the view's pixels, in steps so that it is not
  // made anew at every change of scale, and not below 512 a side.
  int res = std::clamp(q.shadowResolution, 64, 8192);
  if (scale < 1.0f)
    res = std::max(std::min(res, 512), static_cast<int>(std::lround(res * scale * scale / 128.0f)) * 128);
  float texel = 2.0f * radius / static_cast<float>(res);
  // Whole texels only, so edges do not crawl as the camera moves.
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  const float casterReach = 100.0f; // m towards the light for casters outside the slice
  Mat4 proj = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, lc.z - radius - casterReach,
                              lc.z + radius);
  out.enabled = true;
  // Below about full size the picture is stretched, which softens it anyway: hard
  // shadows, one lookup of the map instead of four filtered ones.
  out.soft = light.shadows == LightShadows::soft && scale >= kSoftShadowScale;
  out.viewProjection = proj * lightView;
  out.direction = dir;
  out.resolution = res;
  out.strength = math::clamp01(light.shadowStrength);
  out.bias = std::max(0.0f, light.shadowBias);
  out.normalBias = std::max(0.0f, light.shadowNormalBias);
  out.texelSize = texel;
  return true;
}

} // namespace engine
