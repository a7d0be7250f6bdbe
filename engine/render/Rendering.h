#pragma once
// The renderer's front end, a world module run in frame phase 8: it simulates
// particle systems and lays trail points (with or without a window), then walks
// the enabled cameras, culls and sorts what each sees, fits the sun's shadow map
// and hands every view to the back end. Game code never needs to know which
// back end runs. Once every view is built it tells renderers' objects which of
// them came into or left the cameras' views. The null back end takes no views:
// headless, cameras are culled only while some component listens for visibility.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldModule.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderScaleController.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenDrawList.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class Camera;
class Light;
class MeshRenderer;
class Renderer;
class ParticleSystem;
class TrailRenderer;
class PostProcessVolume;
class PostProcessLayer;

struct QualityLevel {
  std::string name;
  bool shadows = true;
  int shadowResolution = 1024;  /// texels per side of the shadow map
  float shadowDistance = 45.0f; /// m of view that receives shadows
  int antiAliasing = 4;         /// samples per pixel; 1 is off
};

/// What the last frame handed the back end (the same with every back end).
struct RenderStats {
  int views = 0;
  int meshDraws = 0;
  int culled = 0; // mesh renderers outside every view
  int shadowCasters = 0;
  int triangles = 0;       // of the mesh draws
  int shadowTriangles = 0; // of the shadow casters
  int particles = 0;
  int trailVertices = 0;
  int interfaceVertices = 0; // world-space canvases
};

/// Where the last frame's time went, seconds.
struct RenderTimings {
  double frontEnd = 0.0; // simulating effects, culling, sorting, building views and the overlay
  double backend = 0.0;  // handing it all to the back end (for OpenGL: the driver's share)
  /// The device's own drawing time of a recent frame; negative when unknown.
  double gpu = -1.0;
};

class Rendering : public WorldModule {
public:
  /// With the null back end.
  explicit Rendering(World& world);
  Rendering(World& world, std::unique_ptr<RenderBackend> backend);
  ~Rendering() override;
  Rendering(const Rendering&) = delete;
  Rendering& operator=(const Rendering&) = delete;

  /// Null: the null back end.
  void setBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() const { return *backend_; }

  /// Ambient, fog and sky of the active scene (each scene starts with defaults).
  RenderSettings& settings();

  // Quality levels: by default 0 "Low" without shadows and 1 "High" with them.
  const std::vector<QualityLevel>& qualityLevels() const { return levels_; }
  void setQualityLevels(std::vector<QualityLevel> levels);
  int qualityLevel() const { return level_; }
  /// Takes effect from the next frame drawn; a level out of range is clamped.
  void setQualityLevel(int level, bool applyExpensiveChanges = true);
  const QualityLevel& quality() const { return levels_[static_cast<std::size_t>(level_)]; }

  /// Screen cameras draw the 3D view at this fraction of each side of the screen,
  /// stretched to fill it; the overlay stays at full size. [kMinRenderScale, 1].
  static constexpr float kMinRenderScale = 0.5f;
  /// Particles covering more than this fraction of the view's height fade, and
  /// those covering the limit are left out.
  static constexpr float kParticleCoverFade = 0.6f;
  static constexpr float kParticleCoverLimit = 1.0f;
  /// Views drawn below this scale take hard (single-lookup) shadows.
  static constexpr float kSoftShadowScale = 0.9f;
  float renderScale() const { return autoScale_ ? scaleController_.scale() : renderScale_; }
  /// A fixed scale (clamped); turns the automatic scale off.
  void setRenderScale(float scale);
  /// Automatic: the scale follows the frame times given to reportFrameTime. Off by default.
  void setAutoRenderScale(bool on);
  bool autoRenderScale() const { return autoScale_; }
  /// The real length of the frame just shown and the length aimed for, seconds (the
  /// windowed loop). Ignored unless automatic, and with a back end that draws no pixels.
  void reportFrameTime(float seconds, float targetSeconds);
  const RenderScaleController& renderScaleController() const { return scaleController_; }

  /// The enabled camera tagged "MainCamera", else the first one drawing to the screen.
  Camera* mainCamera() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const Light* sun() const { return lights_.empty() ? nullptr : lights_.front(); }

  long framesRendered() const { return frames_; }
  const RenderStats& lastFrameStats() const { return lastStats_; }
  const RenderTimings& lastFrameTimings() const { return lastTimings_; }

  /// Keeps the next frame's screen; takeScreenCapture hands it over after that frame.
  void requestScreenCapture() { captureRequested_ = true; }
  bool takeScreenCapture(Image& out);
  bool readPixels(const RenderTexture& texture, Image& out) { return backend_->readRenderTexture(texture, out); }

  /// Draws over the finished screen every frame, in the order added.
  using OverlayDrawer = std::function<void(ScreenDrawList& list, int screenWidth, int screenHeight)>;
  int addOverlayDrawer(OverlayDrawer drawer);
  void removeOverlayDrawer(int id);
  /// Adds to every camera view as it is built (world-space interface canvases).
  using ViewContributor = std::function<void(const Camera& camera, ViewPacket& view)>;
  int addViewContributor(ViewContributor contributor);
  void removeViewContributor(int id);

  void render() override;
  /// One view now, e.g. a thumbnail into a camera's render texture.
  void renderCamera(Camera& camera);

  /// The sun's shadow projection for a camera view; false when there is none.
  /// `scale`: the fraction of each side the view is drawn at; a smaller view
  /// takes a smaller map, and below kSoftShadowScale hard shadows.
  bool fitShadow(const Camera& camera, const Light& light, float scale, ShadowView& out) const;

  // Registration by the components while they are enabled.
  void add(Camera& c) { cameras_.push_back(&c); }
  void remove(Camera& c);
  void add(Light& l) { lights_.push_back(&l); }
  void remove(Light& l);
  void add(MeshRenderer& r) { meshes_.push_back(&r); }
  void remove(MeshRenderer& r);
  void add(ParticleSystem& p) { particles_.push_back(&p); }
  void remove(ParticleSystem& p);
  void add(TrailRenderer& t) { trails_.push_back(&t); }
  void remove(TrailRenderer& t);
  void add(PostProcessVolume& v) { volumes_.push_back(&v); }
  void remove(PostProcessVolume& v);
  void add(PostProcessLayer& l) { layers_.push_back(&l); }
  void remove(PostProcessLayer& l);

private:
  void drawCamera(Camera& camera);
  void buildView(const Camera& camera, ViewPacket& view);
  void addTrail(const TrailRenderer& trail, ViewPacket& view);
  void addParticles(const ParticleSystem& system, ViewPacket& view);
  bool postProcessingFor(const Camera& camera, PostProcessProfile& out);
  void markSeen(Renderer& r) const;
  /// A renderer leaving the lists: if it was visible, it turns invisible next render.
  void forget(Renderer& r);
  void raiseVisibilityChanges();

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<QualityLevel> levels_;
  int level_ = 1;
  float renderScale_ = 1.0f;
  bool autoScale_ = false;
  RenderScaleController scaleController_;
  bool scaleReported_ = false; // the first change of the automatic scale was logged
  std::map<int, RenderSettings> sceneSettings_;
  RenderSettings fallbackSettings_;
  Connection unloadListener_;

  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<ParticleSystem*> particles_;
  std::vector<TrailRenderer*> trails_;
  std::vector<PostProcessVolume*> volumes_;
  std::vector<PostProcessLayer*> layers_;

  struct Overlay {
    int id;
    OverlayDrawer draw;
  };
  std::vector<Overlay> overlays_;
  struct Contributor {
    int id;
    ViewContributor add;
  };
  std::vector<Contributor> contributors_;
  int nextOverlayId_ = 1;
  ScreenDrawList overlayList_;

  // Scratch, reused every frame.
  ViewPacket view_;
  std::vector<Camera*> cameraOrder_;
  std::vector<std::pair<float, std::uint32_t>> depthOrder_;
  std::vector<ParticleInstance> instanceScratch_;
  std::vector<PostProcessVolume*> volumeOrder_;
  struct TrailScratch {
    Vec3 position, up;
    float t;
    bool starts;
  };
  std::vector<TrailScratch> trailScratch_;
  struct VisibilityChange {
    Handle<Renderer> renderer;
    bool visible;
  };
  std::vector<VisibilityChange> forgotten_;         // visible renderers disabled since the last render
  std::vector<VisibilityChange> visibilityChanges_; // scratch: this render's changes, in order

  long frames_ = 0;
  bool viewsBuilt_ = true; // in the last frame rendered
  RenderStats stats_;
  RenderStats lastStats_;
  RenderTimings lastTimings_;
  double backendSeconds_ = 0.0; // this frame so far
  bool captureRequested_ = false;
  bool captureReady_ = false;
  Image capture_;
};

} // namespace engine
