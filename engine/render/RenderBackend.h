#pragma once
// What the renderer's front end hands a back end: one view at a time, with the
// draws already culled and sorted. Back ends: OpenGL (a window) and null
// (headless: draws nothing).
#include "engine/core/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenDrawList.h"

#include <glm/mat3x3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshDraw {
  const MeshPtr* mesh = nullptr; // owned by the MeshFilter; alive during the call
  const Material* material = nullptr;
  Mat4 model{1.0f};
  glm::mat3 normalMatrix{1.0f};
  bool mirrored = false; // negative scale: the winding flips
  bool receiveShadows = true; // false too where the view's shadow map cannot reach it
  float distance = 0.0f; // from the camera, for sorting
  std::uint32_t sequence = 0; // order of collection: equal distances keep it
};

struct ParticleInstance {
  Vec3 position; // world
  float size;    // m
  std::uint32_t color; // color::pack
  float rotation; // radians
};

struct ParticleBatch {
  const Material* material = nullptr; // may be null: white, alpha blended
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  float softness = 1.0f;
  float distance = 0.0f;
};

struct TrailVertex {
  Vec3 position;
  std::uint32_t color;
  Vec2 uv;
};

struct TrailBatch {
  const Material* material = nullptr;
  std::uint32_t first = 0; // vertices, three per triangle
  std::uint32_t count = 0;
};

/// World-space interface triangles (three vertices each) from one texture.
struct InterfaceBatch {
  TexturePtr texture; // null: white
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

struct ShadowView {
  bool enabled = false;
  bool soft = true;
  Mat4 viewProjection{1.0f}; // world to the light's clip space
  Vec3 direction{0.0f, -1.0f, 0.0f}; // the way the light travels
  int resolution = 1024;
  float strength = 1.0f;
  float bias = 0.05f;       // m
  float normalBias = 0.4f;  // shadow texels
  float texelSize = 0.05f;  // m covered by one shadow texel
  std::vector<MeshDraw> casters;
};

struct ViewPacket {
  const RenderTexturePtr* target = nullptr; // null: the screen
  int width = 1;
  int height = 1;
  /// Screen views: drawn at this fraction of each side and stretched to the screen.
  float renderScale = 1.0f;
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  Vec3 cameraForward{0.0f, 0.0f, 1.0f};
  bool orthographic = false;
  ClearFlags clearFlags = ClearFlags::sky;
  Color clearColor = color::black;
  RenderSettings environment;

  bool hasLight = false;
  Vec3 lightDirection{0.0f, -1.0f, 0.0f}; // the way the light travels
  Color lightColor = color::white;         // times intensity
  ShadowView shadow;

  std::vector<MeshDraw> opaque;      // front to back
  std::vector<MeshDraw> transparent; // back to front
  std::vector<ParticleInstance> particleInstances;
  std::vector<ParticleBatch> particleBatches; // back to front
  std::vector<TrailVertex> trailVertices;
  std::vector<TrailBatch> trailBatches;
  /// World-space canvases: drawn after everything transparent, depth-tested
  /// against the scene without writing depth, in the order given.
  std::vector<TrailVertex> interfaceVertices;
  std::vector<InterfaceBatch> interfaceBatches;

  bool postProcessing = false;
  PostProcessProfile post;
  int antiAliasing = 1; // samples per pixel

  /// Empties the lists, keeping their memory.
  void reset();
};

class RenderBackend {
public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  /// False for the null back end: nothing reaches a screen.
  virtual bool drawsPixels() const = 0;
  /// Whether the front end builds the views for it. A back end that draws nothing
  /// may decline: the front end then skips culling, unless a component listens for
  /// visibility (which culling decides).
  virtual bool takesViews() const { return true; }
  virtual void beginFrame(int screenWidth, int screenHeight) = 0;
  virtual void renderView(const ViewPacket& view) = 0;
  virtual void drawOverlay(const ScreenDrawList& list, int screenWidth, int screenHeight) = 0;
  virtual void endFrame() = 0;
  /// The screen as drawn this frame (call before it is shown).
  virtual bool captureScreen(Image& out) = 0;
  virtual bool readRenderTexture(const RenderTexture& texture, Image& out) = 0;
  /// Waits until everything handed over is drawn (benchmarks).
  virtual void finish() {}
  /// Most samples per pixel the back end can anti-alias with.
  virtual int maxAntiAliasing() const { return 1; }
  /// Seconds the device spent drawing a recent frame (a frame or two behind), or
  /// a negative value when the back end cannot tell.
  virtual double gpuFrameSeconds() const { return -1.0; }
};

/// Draws nothing; for headless runs and tests. It declines the views unless asked
/// to take them (to see what a frame would draw: tests, benchmarks of the front end).
class NullRenderBackend : public RenderBackend {
public:
  explicit NullRenderBackend(bool takesViews = false) : takesViews_(takesViews) {}
  const char* name() const override { return "null"; }
  bool drawsPixels() const override { return false; }
  bool takesViews() const override { return takesViews_; }
  void beginFrame(int, int) override {}
  void renderView(const ViewPacket&) override { ++views_; }
  void drawOverlay(const ScreenDrawList&, int, int) override {}
  void endFrame() override {}
  bool captureScreen(Image&) override { return false; }
  bool readRenderTexture(const RenderTexture&, Image&) override { return false; }
  long viewsRendered() const { return views_; }

private:
  bool takesViews_;
  long views_ = 0;
};

} // namespace engine
