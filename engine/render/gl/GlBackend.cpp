// The OpenGL 3.3 core back end: meshes and textures cached on the GPU while their
// assets live, a soft shadow map for the sun, a sky gradient, batched particles
// and trails, anti-aliasing through multisampled targets and the post stack.
#include "engine/core/Log.h"
#include "engine/platform/FloatTraps.h"
#include "engine/render/OpenGLBackend.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace gl {
namespace {

// One vertex as upload() packs it for attributes 0 to 3, in this order. The attribute pointers are
// taken from the fields' offsets, so a field that changes type or count needs its pointer call in
// upload() changed as well.
struct MeshVertex {
  float position[3];
  float normal[3];
  std::uint8_t color[4];
  float uv[2];
};
// 12 bytes of position, 12 of normal, 4 of colour and 8 of uv. The build stops when a new field or
// padding changes the size that serves as the stride.
static_assert(sizeof(MeshVertex) == 36);

// The GPU copy of one mesh. The weak owner tells whether the asset still lives and whether the
// address used as map key still belongs to it; version is the asset's version at the last upload.
// A count of 0 means nothing can be drawn, and mesh() then returns null.
struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  std::uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  GLenum indexType = GL_UNSIGNED_INT;
};

// Serves both pictures and render textures. For a render texture a non-zero fbo means its target
// has been made, which is what renderTexture() and readRenderTexture() test; for a picture fbo and
// depth stay 0.
struct GpuTexture {
  std::weak_ptr<Texture> owner;
  std::uint64_t version = 0;
  GLuint texture = 0;
  // Render textures only.
  GLuint fbo = 0, depth = 0;
  int width = 0, height = 0; // render textures; pictures while their levels are made on the CPU
  int uploadedRows = 0;      // pictures uploaded in part: rows of level 0 sent so far
};

/// A single-sample colour texture with an optional depth buffer.
struct ColorTarget {
  // A name of 0 stands for an object not made: deleteTarget() skips it, and users test fbo to make
  // a target on first need.
  GLuint fbo = 0, texture = 0, depth = 0;
  int width = 0, height = 0;
};

/// Multisampled colour and depth, resolved into a ColorTarget.
struct SceneTarget {
  // Size and sample count are the key sceneTarget() searches by, so they stay fixed once the
  // target is made. With one sample the three multisample names stay 0 and the view is drawn
  // straight into resolved, which then carries the depth buffer.
  int width = 0, height = 0, samples = 1;
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  ColorTarget resolved;
  ColorTarget finished; // a scaled view after its last pass, before it is stretched
  // Each level has half the sides of the one before, starting at half the scene's. postProcess()
  // makes them the first time this target is drawn with bloom.
  std::array<ColorTarget, 4> bloom;
  // Number of the frame that last asked for this target; the lowest one goes when room is needed.
  long lastUsed = 0;
};

// Programs of one kind each, made when first drawn with.
enum class Fixed : std::size_t { depth, overlay, overlayBlur, worldUi, prefilter, down, up, count };
// Programs made from compile-time switches (see GlShaderSources.h), by family and bits.
enum class Family : std::uint32_t { mesh, sky, composite, particle };
// Mesh and particle: the fog mode takes two bits from kFogShift.
constexpr std::uint32_t kLit = 1, kShadows = 2, kSoftShadows = 4, kFlat = 8, kSpecular = 16, kTextured = 128,
                        kFogShift = 5;
// Sky.
constexpr std::uint32_t kSkyFog = 1, kSun = 2;
// Composite.
constexpr std::uint32_t kFxaa = 1, kBloom = 2, kGrade = 4, kVignette = 8;

// Fog off is 0, linear 1, exponential 2 and the remaining mode 3, placed in bits 5 and 6: mode 3
// gives 96. setViewUniforms() sends the same numbering as a uniform, so the two have to change
// together.
std::uint32_t fogBits(const RenderSettings& e) {
  std::uint32_t mode = !e.fog ? 0 : e.fogMode == FogMode::linear ? 1 : e.fogMode == FogMode::exponential ? 2 : 3;
  return mode << kFogShift;
}

bool isLit(const Material& m) { return m.shader != Shader::unlit && m.shader != Shader::additive; }

// Turns a variant's bits into the preprocessor lines its shaders are built with, and into a
// readable name for error messages. Mesh bits 129 (kLit and kTextured) give the name
// mesh+lit+textured, with LIT and TEXTURED defined as 1 and FOG_MODE as 0. A switch that is off is
// left undefined, while the fog mode is a number and is written even when it is 0.
std::string variantDefines(Family f, std::uint32_t bits, std::string& name) {
  std::string d;
  auto add = [&](std::uint32_t bit, const char* define, const char* label) {
    if (!(bits & bit)) return;
    d += std::string("#define ") + define + " 1\n";
    name += std::string("+") + label;
  };
  switch (f) {
    case Family::mesh:
      name = "mesh";
      add(kLit, "LIT", "lit");
      add(kShadows, "SHADOWS", "shadows");
      add(kSoftShadows, "SOFT_SHADOWS", "soft");
      add(kFlat, "FLAT", "flat");
      add(kSpecular, "SPECULAR", "specular");
      add(kTextured, "TEXTURED", "textured");
      d += "#define FOG_MODE " + std::to_string((bits >> kFogShift) & 3u) + "\n";
      break;
    case Family::sky:
      name = "sky";
      add(kSkyFog, "SKY_FOG", "fog");
      add(kSun, "SUN", "sun");
      break;
    case Family::particle:
      name = "particles";
      add(kTextured, "TEXTURED", "textured");
      d += "#define FOG_MODE " + std::to_string((bits >> kFogShift) & 3u) + "\n";
      break;
    case Family::composite:
      name = "composite";
      add(kFxaa, "FXAA", "fxaa");
      add(kBloom, "BLOOM", "bloom");
      add(kGrade, "GRADE", "grade");
      add(kVignette, "VIGNETTE", "vignette");
      break;
  }
  return d;
}

// owner_before compares control blocks, not addresses: when neither comes before the other, both
// pointers share one owner. The weak pointer keeps its control block in being, so a new asset at a
// reused address cannot pass for the old one. The expired test also turns down an entry whose
// owner was never set.
bool sameOwner(const std::weak_ptr<Mesh>& w, const MeshPtr& p) {
  return !w.owner_before(p) && !p.owner_before(w) && !w.expired();
}
bool sameOwner(const std::weak_ptr<Texture>& w, const std::shared_ptr<Texture>& p) {
  return !w.owner_before(p) && !p.owner_before(w) && !w.expired();
}

// A location below 0 means the program has no such uniform, which is common as variants compile
// features out. Callers can therefore set every value without asking which variant they hold; the
// setters below follow the same rule.
void setVec3(GLint loc, const Vec3& v) {
  if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}
void setVec4(GLint loc, const Vec4& v) {
  if (loc >= 0) glUniform4f(loc, v.x, v.y, v.z, v.w);
}
void setFloat(GLint loc, float v) {
  if (loc >= 0) glUniform1f(loc, v);
}
// glm stores matrices column by column, as OpenGL reads them, so no transpose is asked for.
void setMat4(GLint loc, const Mat4& m) {
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}

// Clearing the struct afterwards makes a second call harmless and lets the fbo test see the target
// as not made.
void deleteTarget(ColorTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.texture) glDeleteTextures(1, &t.texture);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

void deleteScene(SceneTarget& s) {
  if (s.msFbo) glDeleteFramebuffers(1, &s.msFbo);
  if (s.msColor) glDeleteRenderbuffers(1, &s.msColor);
  if (s.msDepth) glDeleteRenderbuffers(1, &s.msDepth);
  deleteTarget(s.resolved);
  deleteTarget(s.finished);
  for (ColorTarget& b : s.bloom) deleteTarget(b);
  s = {};
}

// Allocates a single level with undefined contents, so the filter must not be a mipmap one.
// Clamping keeps filtered lookups at one edge from blending in the opposite edge. The new texture
// stays bound to the active unit, which renderShadowMap() and init() build on.
GLuint makeTexture(int w, int h, GLenum internal, GLenum format, GLenum type, GLenum filter) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

/// Colour texture (RGBA8 or half floats) with depth of the given bits (0: none).
bool makeColorTarget(ColorTarget& t, int w, int h, int depthBits, bool halfFloat) {
  // Size and names are filled in even when the result is incomplete, so after a false return the
  // caller still has to pass the target to deleteTarget(). Depth of 1 to 16 bits takes the 16-bit
  // format, anything above the 24-bit one. Framebuffer 0 is left bound, so a caller about to draw
  // must bind its own afterwards.
  t.width = w;
  t.height = h;
  t.texture = halfFloat ? makeTexture(w, h, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GL_LINEAR)
                        : makeTexture(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  if (depthBits > 0) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

// Draws a frame as beginFrame, then the views and overlays, then endFrame. GPU copies of assets,
// scene targets and programs are made when first needed and found again through the maps below.
// OpenGL state carries over from one pass to the next, so each pass sets what it depends on. The
// public methods that call OpenGL open with FloatTrapsPaused; the private helpers rely on their
// caller having done so.
class Backend final : public RenderBackend {
public:
  bool init(std::string& error);
  ~Backend() override;

  const char* name() const override { return "OpenGL"; }
  bool drawsPixels() const override { return true; }
  void beginFrame(int w, int h) override;
  void renderView(const ViewPacket& v) override;
  void drawOverlay(const ScreenDrawList& list, int w, int h) override;
  void endFrame() override;
  bool captureScreen(Image& out) override;
  bool readRenderTexture(const RenderTexture& texture, Image& out) override;
  int maxAntiAliasing() const override { return maxSamples_; }
  double gpuFrameSeconds() const override { return gpuSeconds_; }
  void finish() override {
    FloatTrapsPaused paused;
    glFinish();
  }

private:
  GpuMesh* mesh(const MeshPtr& m);
  void upload(GpuMesh& g, const Mesh& m);
  GLuint texture(const TexturePtr& t);
  /// Uploads levels 1 and on of a texture whose level 0 is `pixels` (RGBA8), each
  /// only as far up as the level's texels can reach the first `rows` rows of level 0.
  void uploadHalvedLevels(const std::uint8_t* pixels, int w, int h, int rows);
  GpuTexture* renderTexture(const RenderTexturePtr& t);
  SceneTarget& sceneTarget(int w, int h, int samples);
  void sweep();

  void renderShadowMap(const ShadowView& s);
  void setViewUniforms(const Program& p, const ViewPacket& v, bool lit);
  void drawMeshes(const ViewPacket& v, const std::vector<MeshDraw>& draws, bool transparent);
  void drawOne(const Program& p, const MeshDraw& d);
  void drawSky(const ViewPacket& v);
  void drawTrails(const ViewPacket& v);
  void drawParticles(const ViewPacket& v, const ParticleBatch& b);
  void drawTransparent(const ViewPacket& v);
  void drawWorldInterface(const ViewPacket& v);
  void applyEffect(const DrawEffect& e, int w, int h);
  void postProcess(SceneTarget& s, GLuint targetFbo, int w, int h, const PostProcessProfile& p, bool fxaa);
  // No vertex buffer feeds this triangle: the vertex shader has only the vertex number to go by.
  // The core profile still refuses to draw without a vertex array bound, hence the empty one.
  void fullscreen() { glBindVertexArray(emptyVao_); glDrawArrays(GL_TRIANGLES, 0, 3); }
  const Program& meshProgram(const MeshDraw& d);
  // Programs are made when first drawn with, so that the first frame pays only for
  // its own: a software rasteriser spends milliseconds on each. One that does not
  // build is logged once and draws nothing.
  const Program& fixed(Fixed which);
  /// A variant that does not build falls back to the family's richest.
  const Program& variant(Family family, std::uint32_t bits);
  bool buildFixed(Fixed which, Program& out, std::string& error) const;
  bool buildVariant(Family family, std::uint32_t bits, Program& out, std::string& error) const;

public:
  /// Builds every program the back end can draw with; the errors of those that fail.
  std::vector<std::string> buildEveryProgram();

private:
  // A null slot has not been asked for yet; a slot holding a program that failed to build is kept,
  // so the build is not repeated.
  std::array<std::unique_ptr<Program>, static_cast<std::size_t>(Fixed::count)> fixed_;
  // Keyed by family and bits, see variant(). A key with a null pointer is a variant that was tried
  // and did not build.
  std::unordered_map<std::uint32_t, std::unique_ptr<Program>> variants_;
  const Program noProgram_; // stands in for one that did not build
  // Set by renderView() before any drawing; meshProgram(), drawTrails() and drawParticles() add it
  // to the bits they ask for.
  std::uint32_t viewFog_ = 0; // fog bits of the view being drawn
  GLuint emptyVao_ = 0, white_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  bool shadowFiltered_ = true; // the map's texture filter: linear for soft shadows
  GLuint particleVao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
  GLuint trailVao_ = 0, trailVbo_ = 0;
  GLuint overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
  GLuint worldUiVao_ = 0, worldUiVbo_ = 0;
  GLuint backdrop_ = 0; // a copy of the screen for blurred backdrops
  int backdropW_ = 0, backdropH_ = 0;
  int maxSamples_ = 1;
  bool halfFloatTargets_ = true;
  // Until this is set the destructor makes no OpenGL call.
  bool ready_ = false; // the context was good enough to create anything
  // A CPU rasteriser pays for every sample: edges are smoothed in the final pass instead.
  bool softwareRasterizer_ = false;

  // The keys are bare addresses, which a new asset can take over once the old one is freed. Every
  // lookup that may upload therefore compares the entry's owner as well.
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::vector<SceneTarget> scenes_;
  // Meshes already complained about, so a mesh whose version changes every frame does not fill the
  // log. sweep() removes dead ones.
  std::unordered_set<const Mesh*> warned_;
  // Two buffers used in turn: each mipmap level is written into one while the level above is read
  // from the other.
  std::vector<std::uint8_t> mipScratch_[2];
  // The scratch vectors below keep their memory between uploads, so a mesh that changes often does
  // not allocate each time.
  std::vector<MeshVertex> vertexScratch_;
  std::vector<Vec3> normalScratch_;
  std::vector<std::uint32_t> indexScratch_;
  std::vector<std::uint16_t> shortScratch_;

  void clearScreenIfUndrawn();
  // Timer queries, one per frame in flight, read once the device has answered.
  std::array<GLuint, 4> timers_{};
  // True from endFrame() until beginFrame() has read the answer; a pending query must not be
  // started again.
  std::array<bool, 4> timerPending_{};
  std::size_t timer_ = 0;
  // Whether a query is open in this frame, so that endFrame() closes only what beginFrame()
  // opened.
  bool timing_ = false;
  // Stays negative until the first query has been answered.
  double gpuSeconds_ = -1.0;
  int screenW_ = 1, screenH_ = 1;
  bool screenDrawn_ = false;
  long frame_ = 0;
  // Points into the view packet being drawn, or is null when the view has no shadows. renderView()
  // clears it at its end, because the packet is the caller's.
  ShadowView const* shadow_ = nullptr;
};

// ---------------------------------------------------------------- set-up

bool Backend::init(std::string& error) {
  FloatTrapsPaused paused;
  // The version comes as major times ten plus minor, so 33 is 3.3. The test comes before anything
  // is created, and a refusal leaves ready_ false for the destructor.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  ready_ = true;

  glGenVertexArrays(1, &emptyVao_);
  // One white texel, handed out by texture() wherever there is no picture to sample. Every channel
  // reads as 1.
  white_ = makeTexture(1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST);
  const std::uint8_t px[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);

  // Particles: one quad, and per-instance centre, size, colour and spin.
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  // Corners in triangle strip order: bottom left, bottom right, top left, top right.
  const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instanceVbo_);
  // The divisor of 1 makes these three advance once per particle and not once per corner. Their
  // pointers are missing here because they depend on the batch: drawParticles() sets them before
  // each draw.
  for (GLuint a = 1; a <= 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }

  // Trails and world-space interface canvases: positions, colours and uvs in world space.
  for (auto [vao, vbo] : {std::pair{&trailVao_, &trailVbo_}, std::pair{&worldUiVao_, &worldUiVbo_}}) {
    // The attribute numbers are those of MeshVertex (position 0, colour 2, uv 3), because trails
    // are drawn with the mesh program. Attribute 1, the normal, stays off here, and drawTrails()
    // supplies one constant value for it.
    glGenVertexArrays(1, vao);
    glBindVertexArray(*vao);
    glGenBuffers(1, vbo);
    glBindBuffer(GL_ARRAY_BUFFER, *vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), reinterpret_cast<void*>(offsetof(TrailVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TrailVertex), reinterpret_cast<void*>(offsetof(TrailVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(TrailVertex), reinterpret_cast<void*>(offsetof(TrailVertex, uv)));
  }

  glGenVertexArrays(1, &overlayVao_);
  glBindVertexArray(overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glGenBuffers(1, &overlayIbo_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  // A vertex array records its index buffer but not the current array buffer. This binding is why
  // drawOverlay() can fill the index buffer after binding only the vertex array, while it must
  // bind the vertex buffer itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(offsetof(ScreenVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(offsetof(ScreenVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ScreenVertex), reinterpret_cast<void*>(offsetof(ScreenVertex, color)));
  glBindVertexArray(0);

  glGenQueries(static_cast<GLsizei>(timers_.size()), timers_.data());
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  // Keeps the range valid for the clamp from 1 to maxSamples_ in renderView().
  maxSamples_ = std::max(1, maxSamples_);
  // Half-float targets keep the bloom chain from banding; fall back to bytes without them.
  ColorTarget probe;
  // A driver may refuse to render into half floats, so a 4 by 4 target is made just to see whether
  // it is complete. The probe is deleted in either case.
  halfFloatTargets_ = makeColorTarget(probe, 4, 4, 0, true);
  deleteTarget(probe);

  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string r = renderer ? renderer : "";
  // The known CPU rasterisers give themselves away in the renderer string. When one is found,
  // renderView() smooths edges with FXAA in place of multisampling, and texture() makes mipmaps on
  // the CPU.
  softwareRasterizer_ = r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
                        r.find("SwiftShader") != std::string::npos || r.find("swrast") != std::string::npos;
  log::info(std::string("render: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            (renderer ? renderer : "?"));
  return true;
}

Backend::~Backend() {
  FloatTrapsPaused paused;
  // init() may have turned the context down, in which case nothing was created. Otherwise the
  // context has to be current still, or the deletions below have nothing to act on.
  if (!ready_) return;
  for (auto& [k, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
  }
  for (auto& [k, t] : textures_) {
    if (t.texture) glDeleteTextures(1, &t.texture);
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  }
  for (SceneTarget& s : scenes_) deleteScene(s);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  GLuint vaos[] = {emptyVao_, particleVao_, trailVao_, overlayVao_, worldUiVao_};
  glDeleteVertexArrays(5, vaos);
  GLuint buffers[] = {quadVbo_, instanceVbo_, trailVbo_, overlayVbo_, overlayIbo_, worldUiVbo_};
  glDeleteBuffers(6, buffers);
  if (backdrop_) glDeleteTextures(1, &backdrop_);
  glDeleteTextures(1, &white_);
  glDeleteQueries(static_cast<GLsizei>(timers_.size()), timers_.data());
}

// ---------------------------------------------------------------- resources

GpuMesh* Backend::mesh(const MeshPtr& m) {
  // Finds the GPU copy by address, then checks the owner and the version, and uploads only when
  // one of them does not fit. A mesh left without a single valid triangle gives null, and callers
  // skip the draw.
  auto it = meshes_.find(m.get());
  if (it != meshes_.end()) {
    GpuMesh& g = it->second;
    if (!sameOwner(g.owner, m)) {
      g.owner = m; // the address was freed and reused: a different mesh
      // The OpenGL names are kept and simply refilled with the new mesh's data.
      g.version = 0;
    }
    if (g.version != m->version()) upload(g, *m);
    return g.count > 0 ? &g : nullptr;
  }
  // References into an unordered_map outlive later insertions, so the pointer returned holds until
  // sweep() erases the entry.
  GpuMesh& g = meshes_[m.get()];
  g.owner = m;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  upload(g, *m);
  return g.count > 0 ? &g : nullptr;
}

// Rebuilds both buffers from the asset: drop invalid triangles, find normals, check the winding,
// pack the vertices, send. Noting the version first means the work is not repeated until the
// asset's version changes, even if nothing drawable came out. May leave other buffers bound than
// before, so callers bind their vertex array after mesh() returns.
void Backend::upload(GpuMesh& g, const Mesh& m) {
  g.version = m.version();
  const std::size_t n = m.vertices.size();
  indexScratch_.clear();
  std::size_t bad = 0;
  // Leftover indices that do not fill a triangle are ignored: 8 indices give two triangles.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    // An index past the vertices would make the GPU read outside the buffer, so the whole triangle
    // is dropped and counted for the warning.
    if (a >= n || b >= n || c >= n) {
      ++bad;
      continue;
    }
    indexScratch_.insert(indexScratch_.end(), {a, b, c});
  }
  // Normals count only when there is exactly one per vertex; with any other number they are
  // derived from the triangles.
  bool hasNormals = m.normals.size() == n;
  if (!hasNormals) {
    // Same rule as Mesh::recalculateNormals, without touching the asset.
    normalScratch_.assign(n, Vec3(0.0f));
    for (std::size_t i = 0; i < indexScratch_.size(); i += 3) {
      std::uint32_t a = indexScratch_[i], b = indexScratch_[i + 1], c = indexScratch_[i + 2];
      // The cross product is left unnormalised: its length is twice the triangle's area, so large
      // triangles weigh more in a shared vertex's normal. The order sets the side: a = (0,0,0), b
      // = (1,0,0), c = (0,0,1) gives (0,1,0), up.
      Vec3 fn = glm::cross(m.vertices[c] - m.vertices[a], m.vertices[b] - m.vertices[a]);
      normalScratch_[a] += fn;
      normalScratch_[b] += fn;
      normalScratch_[c] += fn;
    }
    for (Vec3& v : normalScratch_) v = math::normalize(v);
  }
  const std::vector<Vec3>& normals = hasNormals ? m.normals : normalScratch_;

  // Once a mesh has been warned about, later uploads skip both checks, the scan of its winding
  // included.
  if (!warned_.count(&m)) {
    if (bad > 0) {
      log::warning("render: mesh '" + m.name + "' has " + std::to_string(bad) +
                   " triangles with indices past its vertices; they are left out");
      warned_.insert(&m);
    } else if (hasNormals && !indexScratch_.empty()) {
      // Normals given by hand that point against the winding: the mesh would show inside out.
      std::size_t against = 0, counted = 0;
      for (std::size_t i = 0; i < indexScratch_.size(); i += 3) {
        std::uint32_t a = indexScratch_[i], b = indexScratch_[i + 1], c = indexScratch_[i + 2];
        Vec3 fn = glm::cross(m.vertices[c] - m.vertices[a], m.vertices[b] - m.vertices[a]);
        // A triangle with almost no area has no direction worth trusting, so it takes no part in
        // the vote.
        if (glm::dot(fn, fn) < 1e-12f) continue;
        ++counted;
        // The three corner normals are summed, so smooth shading that tilts a single corner away
        // does not count the triangle as turned.
        if (glm::dot(fn, normals[a] + normals[b] + normals[c]) < 0.0f) ++against;
      }
      // More than half have to disagree: 3 of 5 warn (6 > 5), 2 of 4 do not (4 > 4 is false).
      if (counted > 0 && against * 2 > counted) {
        log::warning("render: mesh '" + m.name +
                     "' winds against its normals (the outward normal of a, b, c is (c - a) x (b - a)); "
                     "it shows inside out");
        warned_.insert(&m);
      }
    }
  }

  vertexScratch_.resize(n);
  // As with normals, colours and uvs are used only if there is one for each vertex. Otherwise the
  // mesh gets opaque white, which is the same in any byte order, and uv (0, 0).
  bool hasColors = m.colors.size() == n, hasUvs = m.uvs.size() == n;
  for (std::size_t i = 0; i < n; ++i) {
    MeshVertex& v = vertexScratch_[i];
    std::memcpy(v.position, &m.vertices[i].x, sizeof(v.position));
    std::memcpy(v.normal, &normals[i].x, sizeof(v.normal));
    std::uint32_t c = hasColors ? color::pack(m.colors[i]) : 0xFFFFFFFFu;
    std::memcpy(v.color, &c, 4);
    v.uv[0] = hasUvs ? m.uvs[i].x : 0.0f;
    v.uv[1] = hasUvs ? m.uvs[i].y : 0.0f;
  }

  // The vertex array has to be bound first, since it records the attribute pointers and the index
  // buffer set from here on.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)), vertexScratch_.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // With 65535 vertices the highest index is 65534, so every index fits in 16 bits. The test goes
  // by vertices, not by the number of indices, which may be far larger.
  if (n <= 65535) {
    // Small meshes take half the index memory.
    shortScratch_.assign(indexScratch_.begin(), indexScratch_.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortScratch_.size() * 2), shortScratch_.data(),
                 GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexScratch_.size() * 4), indexScratch_.data(),
                 GL_STATIC_DRAW);
    g.indexType = GL_UNSIGNED_INT;
  }
  // Counts only the indices of triangles that were kept; drawing with the asset's own count would
  // read past the index buffer.
  g.count = static_cast<GLsizei>(indexScratch_.size());
  // Unbound so that an index buffer bound later by other code is not recorded into this mesh.
  glBindVertexArray(0);
}

// Works in two steps: first it reckons how many rows each level sends and makes, then it makes
// each level from the one above and sends it. The texture has to be bound already with storage for
// all its levels, because only parts of them are filled in here.
void Backend::uploadHalvedLevels(const std::uint8_t* pixels, int w, int h, int rows) {
  // The rows each level uploads: those whose texels a lookup below `rows` of level 0
  // may blend (one more than half the level above's)...
  std::array<int, 16> upload{}, made{};
  int levels = 0;
  // Halves both sides until they are 1, a side that gets there first staying at 1. The limit of 15
  // keeps the level number inside the 16-entry arrays.
  for (int lw = w, lh = h, r = rows; (lw > 1 || lh > 1) && levels < 15;) {
    lw = std::max(1, lw / 2);
    lh = std::max(1, lh / 2);
    // For a 1024 by 1024 page with 100 rows, level 1 sends (100 + 1) / 2 + 1 = 51 rows, level 2
    // sends 27 and level 3 sends 15.
    r = std::min(lh, (r + 1) / 2 + 1);
    upload[static_cast<std::size_t>(++levels)] = r;
  }
  // ...and the rows each level is made for: enough for the next level's.
  made[static_cast<std::size_t>(levels)] = upload[static_cast<std::size_t>(levels)];
  // Row y of a level is made from rows 2y and 2y + 1 of the one above, so a level must hold twice
  // the rows made for the next, up to its own height. Each count depends on the next smaller
  // level's, which is why the walk starts at the small end.
  for (int level = levels - 1, lh = std::max(1, h >> level); level >= 1; --level, lh = std::max(1, h >> level))
    made[static_cast<std::size_t>(level)] =
        std::max(upload[static_cast<std::size_t>(level)], std::min(lh, 2 * made[static_cast<std::size_t>(level + 1)]));
  // Each level a box filter of the one above (an odd edge folds its last texel in twice).
  const std::uint8_t* above = pixels;
  for (int level = 1; level <= levels; ++level) {
    const int nw = std::max(1, w / 2), nh = made[static_cast<std::size_t>(level)];
    // Must not be the buffer that above points into: resizing or writing it would destroy the
    // source. Odd and even levels taking turns ensures that.
    std::vector<std::uint8_t>& out = mipScratch_[level % 2];
    out.resize(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y) {
      // The clamps take effect once one side has shrunk to 1 while the other has not: both source
      // rows, or both columns, are then number 0.
      const std::size_t r0 = static_cast<std::size_t>(std::min(2 * y, h - 1)) * static_cast<std::size_t>(w);
      const std::size_t r1 = static_cast<std::size_t>(std::min(2 * y + 1, h - 1)) * static_cast<std::size_t>(w);
      for (int x = 0; x < nw; ++x) {
        const std::size_t c0 = static_cast<std::size_t>(std::min(2 * x, w - 1));
        const std::size_t c1 = static_cast<std::size_t>(std::min(2 * x + 1, w - 1));
        std::uint8_t* o = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) + static_cast<std::size_t>(x)) * 4];
        // The added 2 rounds to nearest: 10, 10, 11 and 11 sum to 42, and 44 / 4 gives 11. The sum
        // is an int, so four bytes of 255 do not overflow.
        for (std::size_t k = 0; k < 4; ++k)
          o[k] = static_cast<std::uint8_t>((above[(r0 + c0) * 4 + k] + above[(r0 + c1) * 4 + k] + above[(r1 + c0) * 4 + k] +
                                            above[(r1 + c1) * 4 + k] + 2) / 4);
      }
    }
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, nw, upload[static_cast<std::size_t>(level)], GL_RGBA, GL_UNSIGNED_BYTE,
                    out.data());
    above = out.data();
    w = nw;
    // Follows the level's full height, not the rows made, so that the clamps above refer to the
    // level's real edge.
    h = std::max(1, h / 2);
  }
  // A megabyte and more for a page of the interface's atlas: not kept between uploads.
  for (std::vector<std::uint8_t>& scratch : mipScratch_) std::vector<std::uint8_t>().swap(scratch);
}

// Gives the OpenGL name to bind for any texture, uploading first if the owner or version changed.
// A null pointer, a render texture that cannot be made and a texture of an unknown kind all give
// the white texel. An upload binds the texture on the active unit, so callers bind the result
// afterwards.
GLuint Backend::texture(const TexturePtr& t) {
  if (!t) return white_;
  if (auto rt = std::dynamic_pointer_cast<RenderTexture>(t)) {
    GpuTexture* g = renderTexture(rt);
    return g ? g->texture : white_;
  }
  auto* t2 = dynamic_cast<Texture2D*>(t.get());
  if (!t2) return white_;
  GpuTexture& g = textures_[t.get()];
  // Covers a freshly inserted entry, whose owner is empty, as well as an address that was reused.
  // Resetting the whole entry also clears the size and row count, so the new picture gets its own
  // storage.
  if (!sameOwner(g.owner, t)) {
    if (g.texture) glDeleteTextures(1, &g.texture);
    g = {};
    g.owner = t;
  }
  if (!g.texture) glGenTextures(1, &g.texture);
  if (g.version != t2->version()) {
    g.version = t2->version();
    glBindTexture(GL_TEXTURE_2D, g.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int w = t2->width(), h = t2->height();
    // A pixel array too short for its size would be read past its end, so in that case storage is
    // made without contents.
    bool complete = t2->pixels.size() >= static_cast<std::size_t>(w) * h * 4;
    bool nearest = t2->filter == TextureFilter::nearest;
    if (complete && softwareRasterizer_) {
      // A software rasteriser makes mipmaps by drawing each level through its shaders,
      // a tenth of a second for an interface atlas page (in the first frame, and again
      // whenever text adds glyphs): halving on the CPU takes a few milliseconds. Rows
      // never used (most of a new atlas page) are left as they were made.
      if (g.width != w || g.height != h) {
        // Storage is allocated down to 1 by 1 because mipmap filtering needs the full chain of
        // levels. It is done again only when the size changes; later uploads just fill rows.
        for (int level = 0, lw = w, lh = h;; ++level, lw = std::max(1, lw / 2), lh = std::max(1, lh / 2)) {
          glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
          if (lw == 1 && lh == 1) break;
        }
        g.width = w;
        g.height = h;
        g.uploadedRows = 0;
      }
      // A little above the rows in use, so that filtering at their top reads what they were made with.
      const int rows = t2->rowsInUse < 0 ? h : std::min(h, std::max(t2->rowsInUse + 2, g.uploadedRows));
      // With 100 rows in use and 60 sent before, 102 rows go up. If use then falls to 40, 102 are
      // sent again, so rows that were cleared are refreshed on the GPU too. A negative rowsInUse
      // sends the full height.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, t2->pixels.data());
      uploadHalvedLevels(t2->pixels.data(), w, h, rows);
      g.uploadedRows = rows;
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, complete ? t2->pixels.data() : nullptr);
      glGenerateMipmap(GL_TEXTURE_2D);
      // Marks the storage as not made by the CPU path, which will then allocate its levels afresh
      // if it is taken for this texture later.
      g.width = g.height = 0;
    }
    // Filter and wrap are applied only along with a new version, so changing either on the asset
    // shows once its version changes. Nearest filtering ignores the smaller levels altogether.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    GLint wrap = t2->wrap == TextureWrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  return g.texture;
}

GpuTexture* Backend::renderTexture(const RenderTexturePtr& rt) {
  if (!rt) return nullptr;
  TexturePtr base = rt;
  GpuTexture& g = textures_[rt.get()];
  // The owner test takes a base pointer, hence base. Here the framebuffer and depth buffer have to
  // go with the texture, as they belong to the same target.
  if (!sameOwner(g.owner, base)) {
    if (g.texture) glDeleteTextures(1, &g.texture);
    if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
    if (g.depth) glDeleteRenderbuffers(1, &g.depth);
    g = {};
    g.owner = base;
  }
  // The target is made on first use, whether that is drawing into it or sampling it, and then
  // kept. Its colour format is plain RGBA8.
  if (!g.fbo) {
    ColorTarget t;
    if (!makeColorTarget(t, rt->width(), rt->height(), rt->depthBits(), false)) {
      log::error("render: cannot make a " + std::to_string(rt->width()) + "x" + std::to_string(rt->height()) +
                 " render texture");
      // Nothing of the failed target enters the cache, so the next use tries again.
      deleteTarget(t);
      return nullptr;
    }
    g.fbo = t.fbo;
    g.texture = t.texture;
    g.depth = t.depth;
    g.width = t.width;
    g.height = t.height;
    // makeTexture() always clamps; the asset's own wrap mode replaces that here.
    glBindTexture(GL_TEXTURE_2D, g.texture);
    GLint wrap = rt->wrap == TextureWrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  return &g;
}

// Finds a target with exactly this size and sample count, or makes one. The reference points into
// scenes_, and a later call may erase or append there, so it is good for the current view only.
SceneTarget& Backend::sceneTarget(int w, int h, int samples) {
  for (SceneTarget& s : scenes_)
    if (s.width == w && s.height == h && s.samples == samples) {
      s.lastUsed = frame_;
      return s;
    }
  // Few sizes are in use at once (the screen, a thumbnail): drop the stalest beyond four.
  if (scenes_.size() >= 4) {
    auto oldest = std::min_element(scenes_.begin(), scenes_.end(),
                                   [](const SceneTarget& a, const SceneTarget& b) { return a.lastUsed < b.lastUsed; });
    deleteScene(*oldest);
    scenes_.erase(oldest);
  }
  SceneTarget s;
  s.width = w;
  s.height = h;
  s.samples = samples;
  s.lastUsed = frame_;
  // With multisampling the depth test happens in the multisampled buffers, so the resolved target
  // needs colour alone. With one sample the view is drawn into it directly and it needs depth.
  makeColorTarget(s.resolved, w, h, samples > 1 ? 0 : 24, false);
  if (samples > 1) {
    glGenFramebuffers(1, &s.msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.msFbo);
    glGenRenderbuffers(1, &s.msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, s.msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.msColor);
    glGenRenderbuffers(1, &s.msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, s.msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      log::warning("render: multisampled target incomplete at " + std::to_string(samples) + " samples");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // SceneTarget holds plain names and frees nothing by itself, so this copy is harmless; equally,
  // a target must go through deleteScene() before it is erased.
  scenes_.push_back(s);
  return scenes_.back();
}

// Runs on every 120th frame, so the copies of a dead asset may stay that long. If its address is
// reused before then, the owner checks in mesh(), texture() and renderTexture() catch it.
void Backend::sweep() {
  // Assets that are gone take their GPU copies with them.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // Without this a new mesh at the same address would never be warned about.
      warned_.erase(it->first);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) glDeleteTextures(1, &it->second.texture);
      if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
      if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------- frame

void Backend::beginFrame(int w, int h) {
  FloatTrapsPaused paused;
  screenW_ = w;
  screenH_ = h;
  ++frame_;
  if (frame_ % 120 == 0) sweep();
  screenDrawn_ = false;
  // The newest answered query gives the time; one still unanswered keeps its slot.
  for (std::size_t i = 1; i <= timers_.size(); ++i) {
    // Starts at the slot after the latest one, which is the oldest, so the most recent answer is
    // written last and wins: with timer_ at 1 the order is 2, 3, 0, 1.
    std::size_t k = (timer_ + i) % timers_.size();
    if (!timerPending_[k]) continue;
    GLint ready = 0;
    glGetQueryObjectiv(timers_[k], GL_QUERY_RESULT_AVAILABLE, &ready);
    // Asking for a result that is not ready would make the CPU wait for the GPU, so such a query
    // is left for a later frame.
    if (!ready) continue;
    GLuint64 ns = 0;
    glGetQueryObjectui64v(timers_[k], GL_QUERY_RESULT, &ns);
    gpuSeconds_ = static_cast<double>(ns) * 1e-9;
    timerPending_[k] = false;
  }
  timer_ = (timer_ + 1) % timers_.size();
  // If the slot that comes next is still unanswered, this frame goes untimed and gpuSeconds_ keeps
  // its last value.
  timing_ = !timerPending_[timer_];
  if (timing_) glBeginQuery(GL_TIME_ELAPSED, timers_[timer_]);
}

void Backend::clearScreenIfUndrawn() {
  // Cameras usually cover the screen; only a frame without one needs a black screen.
  if (screenDrawn_) return;
  // Set here and by any view drawn to the screen, so the clear happens at most once in a frame and
  // never over a picture.
  screenDrawn_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenW_, screenH_);
  // glClear obeys the scissor and the write masks, so whatever an earlier pass left has to be
  // undone for the clear to reach every pixel.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Backend::endFrame() {
  FloatTrapsPaused paused;
  // Has to come before the query ends, so that the clear of an empty frame is timed with the rest.
  clearScreenIfUndrawn();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (timing_) {
    glEndQuery(GL_TIME_ELAPSED);
    timerPending_[timer_] = true;
    timing_ = false;
  }
}

bool Backend::buildFixed(Fixed which, Program& out, std::string& error) const {
  using namespace source;
  // The overlay and the world interface share a fragment shader, so a uniform added there has to
  // be set in both applyEffect() and drawWorldInterface().
  switch (which) {
    case Fixed::depth: return out.build("depth", {kDepthVertex}, {kDepthFragment}, "", error);
    case Fixed::overlay: return out.build("overlay", {kOverlayVertex}, {kOverlayFragment}, "", error);
    case Fixed::overlayBlur: return out.build("overlay blur", {kOverlayVertex}, {kOverlayBlurFragment}, "", error);
    case Fixed::worldUi: return out.build("world interface", {kInterfaceWorldVertex}, {kOverlayFragment}, "", error);
    case Fixed::prefilter: return out.build("bloom prefilter", {kFullscreenVertex}, {kBloomPrefilterFragment}, "", error);
    case Fixed::down: return out.build("bloom down", {kFullscreenVertex}, {kBloomDownFragment}, "", error);
    case Fixed::up: return out.build("bloom up", {kFullscreenVertex}, {kBloomUpFragment}, "", error);
    case Fixed::count: break;
  }
  return false;
}

// Builds on first request. Unlike variant() there is nothing richer to fall back on, so after a
// failed build the caller receives the unbuilt program.
const Program& Backend::fixed(Fixed which) {
  std::unique_ptr<Program>& slot = fixed_[static_cast<std::size_t>(which)];
  if (!slot) {
    slot = std::make_unique<Program>();
    std::string error;
    if (!buildFixed(which, *slot, error)) log::error("render: " + error); // kept empty: no second try
  }
  return *slot;
}

// The richest variant of each family: every feature on.
constexpr std::uint32_t kRichest[] = {
    kLit | kShadows | kSoftShadows | kFlat | kSpecular | kTextured | (3u << kFogShift), // mesh
    kSkyFog | kSun,                                                                     // sky
    kFxaa | kBloom | kGrade | kVignette,                                                // composite
    kTextured | (3u << kFogShift),                                                      // particle
};

// Builds into temporaries and leaves the caches alone, so it neither speeds up nor disturbs later
// drawing. An empty result means that every program was built.
std::vector<std::string> Backend::buildEveryProgram() {
  FloatTrapsPaused paused;
  std::vector<std::string> errors;
  for (std::size_t f = 0; f < fixed_.size(); ++f) {
    Program p;
    std::string error;
    if (!buildFixed(static_cast<Fixed>(f), p, error)) errors.push_back(error);
  }
  // Every combination of the switches: the fog mode's two bits and each family's flags.
  for (std::uint32_t family = 0; family < 4; ++family)
    for (std::uint32_t bits = 0; bits <= kRichest[family]; ++bits) {
      // Counting up to the richest value passes through numbers with bits the family does not
      // have. For particles, whose richest value is 224, only the multiples of 32 remain: 8
      // variants.
      if ((bits & ~kRichest[family]) != 0) continue;
      // Meshes: the switches beyond the texture and fog only come with lighting, soft with shadows.
      if (family == static_cast<std::uint32_t>(Family::mesh) &&
          ((!(bits & kLit) && (bits & (kShadows | kSoftShadows | kFlat | kSpecular))) ||
           ((bits & kSoftShadows) && !(bits & kShadows))))
        continue;
      Program p;
      std::string error;
      if (!buildVariant(static_cast<Family>(family), bits, p, error)) errors.push_back(error);
    }
  return errors;
}

bool Backend::buildVariant(Family family, std::uint32_t bits, Program& out, std::string& error) const {
  using namespace source;
  std::string name;
  std::string defines = variantDefines(family, bits, name);
  // The fog source goes ahead of the stage that uses it: the fragment stage for meshes, the vertex
  // stage for particles.
  switch (family) {
    case Family::mesh: return out.build(name, {kMeshVertex}, {kFog, kMeshFragment}, defines, error);
    case Family::sky: return out.build(name, {kSkyVertex}, {kSkyFragment}, defines, error);
    case Family::composite: return out.build(name, {kFullscreenVertex}, {kCompositeFragment}, defines, error);
    case Family::particle: return out.build(name, {kFog, kParticleVertex}, {kParticleFragment}, defines, error);
  }
  return false;
}

const Program& Backend::variant(Family family, std::uint32_t bits) {
  // The family sits above bit 16 and the bits never exceed 255, so keys cannot clash: sky with
  // both switches is 65536 + 3 = 65539.
  std::uint32_t key = (static_cast<std::uint32_t>(family) << 16) | bits;
  auto it = variants_.find(key);
  if (it == variants_.end()) {
    auto program = std::make_unique<Program>();
    std::string error;
    if (!buildVariant(family, bits, *program, error)) {
      log::error("render: " + error);
      program.reset(); // remembered as missing: no second try every frame
    }
    it = variants_.emplace(key, std::move(program)).first;
  }
  // Programs live on the heap, so the reference stays valid when the map grows. The draw loops
  // depend on this when they compare program addresses.
  if (it->second) return *it->second;
  const std::uint32_t richest = kRichest[static_cast<std::size_t>(family)];
  // The recursion goes one step at most: if the richest variant itself is the one that failed, the
  // empty program ends it.
  return bits == richest ? noProgram_ : variant(family, richest);
}

// Picks the leanest variant that still shows all the draw needs. It reads viewFog_ and shadow_, so
// it gives the right answer only inside renderView(), after both are set.
const Program& Backend::meshProgram(const MeshDraw& d) {
  const Material& m = *d.material;
  // Most materials are plain colours: no texture to sample, only the white stand-in.
  std::uint32_t textured = m.texture ? kTextured : 0u;
  // Unlit and additive materials ask for fog and texture bits alone. buildEveryProgram() leaves
  // out the same combinations, so a new switch for unlit materials needs a change there as well.
  if (!isLit(m)) return variant(Family::mesh, viewFog_ | textured);
  std::uint32_t bits = kLit | viewFog_ | textured;
  // A draw the map cannot reach looks the same without the lookups.
  if (shadow_ && d.receiveShadows) bits |= kShadows | (shadow_->soft ? kSoftShadows : 0u);
  if (m.flatShading) bits |= kFlat;
  if (m.specular > 0.0f) bits |= kSpecular;
  return variant(Family::mesh, bits);
}

void Backend::renderShadowMap(const ShadowView& s) {
  // The map is rebuilt only when the resolution changes; views that alternate between two
  // resolutions would rebuild it each time.
  if (shadowSize_ != s.resolution) {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    shadowSize_ = s.resolution;
    shadowTex_ = makeTexture(shadowSize_, shadowSize_, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                             GL_LINEAR);
    shadowFiltered_ = true;
    // Acts on the texture makeTexture() left bound. In compare mode a lookup returns the outcome
    // of a depth comparison, not the stored depth, and with linear filtering it blends the
    // outcomes of neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has no colour attachment, and OpenGL 3.3 calls it complete only if neither
    // drawing nor reading expects one.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
  }
  // Soft shadows blend four filtered lookups; hard ones take one unfiltered (a
  // software rasteriser pays for every texel a lookup blends).
  if (shadowFiltered_ != s.soft) {
    shadowFiltered_ = s.soft;
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    const GLint filter = s.soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // The clear below obeys the depth mask, so it has to be on first.
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  // Both sides cast: open surfaces (road decks, walls) shadow whichever way they face.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep surfaces, so that a surface does
  // not shadow itself in stripes.
  glPolygonOffset(1.5f, 2.0f);
  const Program& depth = fixed(Fixed::depth);
  depth.use();
  setMat4(depth[uViewProj], s.viewProjection);
  for (const MeshDraw& d : s.casters) {
    // Has to come before the vertex array is bound, as an upload inside it binds arrays of its
    // own.
    GpuMesh* g = mesh(*d.mesh);
    if (!g) continue;
    setMat4(depth[uModel], d.model);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->count, g->indexType, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Makes the program current and sets what depends on the view alone; drawOne() then adds the
// values of each draw. Uniforms belong to a program, so this is needed whenever the draw loop
// changes program.
void Backend::setViewUniforms(const Program& p, const ViewPacket& v, bool lit) {
  p.use();
  setMat4(p[uViewProj], v.viewProjection);
  setVec3(p[uCameraPos], v.cameraPosition);
  const RenderSettings& e = v.environment;
  float mode = !e.fog ? 0.0f : (e.fogMode == FogMode::linear ? 1.0f : (e.fogMode == FogMode::exponential ? 2.0f : 3.0f));
  setVec4(p[uFog], Vec4(mode, e.fogStartDistance, e.fogEndDistance, e.fogDensity));
  setVec3(p[uFogColor], Vec3(e.fogColor));
  if (!lit) return;
  // Without a light the direction points up and the colour is black, so the shader still gets a
  // vector of length 1 and the light adds nothing.
  Vec3 toLight = v.hasLight ? -v.lightDirection : Vec3(0, 1, 0);
  setVec3(p[uLightDir], math::normalize(toLight));
  setVec3(p[uLightColor], v.hasLight ? Vec3(v.lightColor) : Vec3(0.0f));
  setVec3(p[uAmbientSky], Vec3(e.ambientSkyColor) * e.ambientIntensity);
  setVec3(p[uAmbientGround], Vec3(e.ambientGroundColor) * e.ambientIntensity);
  if (shadow_) {
    const ShadowView& s = *shadow_;
    // Moves the light's clip coordinates from -1..1 to the 0..1 of texture lookups: -1 becomes 0,
    // 0 becomes 0.5 and 1 stays 1.
    Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    setMat4(p[uShadowMatrix], bias * s.viewProjection);
    // The width the map covers plus 100. With 2048 texels of 0.05 that is 202.4, and a bias of 0.2
    // becomes about 0.001. The normal bias is scaled by the texel size, so it grows as the map
    // gets coarser.
    float depthRange = s.texelSize * static_cast<float>(s.resolution) + 100.0f;
    setVec4(p[uShadowParams], Vec4(s.strength, 1.0f / static_cast<float>(s.resolution), s.normalBias * s.texelSize,
                                   s.bias / depthRange));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // Back to unit 0, because drawOne() binds the material's texture to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
  }
}

// Expects its program in use with the view's uniforms set, and the blend state chosen by the
// caller. Sets culling and the front face each time, since the previous draw may have left them
// otherwise.
void Backend::drawOne(const Program& p, const MeshDraw& d) {
  GpuMesh* g = mesh(*d.mesh);
  if (!g) return;
  const Material& m = *d.material;
  setMat4(p[uModel], d.model);
  if (p[uNormalMatrix] >= 0) glUniformMatrix3fv(p[uNormalMatrix], 1, GL_FALSE, glm::value_ptr(d.normalMatrix));
  setVec4(p[uColor], m.color);
  setVec3(p[uEmission], m.emission);
  setVec4(p[uUvTransform], Vec4(m.textureScale, m.textureOffset));
  // The second number grows with the square of the smoothness: 0 gives 4, 0.5 gives 67 and 1 gives
  // 256.
  if (p[uSpecular] >= 0)
    glUniform2f(p[uSpecular], math::clamp01(m.specular), 4.0f + 252.0f * math::clamp01(m.smoothness) * math::clamp01(m.smoothness));
  setFloat(p[uReceive], d.receiveShadows ? 1.0f : 0.0f);
  glBindTexture(GL_TEXTURE_2D, texture(m.texture));
  if (m.cull == CullMode::off) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(m.cull == CullMode::back ? GL_BACK : GL_FRONT);
  }
  // Front faces turn counter-clockwise on screen (see Mesh); a mirrored object flips that.
  glFrontFace(d.mirrored ? GL_CW : GL_CCW);
  glBindVertexArray(g->vao);
  glDrawElements(GL_TRIANGLES, g->count, g->indexType, nullptr);
}

void Backend::drawMeshes(const ViewPacket& v, const std::vector<MeshDraw>& draws, bool transparent) {
  if (draws.empty()) return;
  const Program* current = nullptr;
  for (const MeshDraw& d : draws) {
    const Program& p = meshProgram(d);
    // View uniforms are sent only when the program differs from the last draw's, so a list sorted
    // by material saves work. Only the last program is remembered: going from one to another and
    // back sends them again.
    if (&p != current) {
      setViewUniforms(p, v, isLit(*d.material));
      current = &p;
    }
    if (transparent) {
      bool additive = d.material->shader == Shader::additive;
      glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      // Added light fades to nothing in the fog, not to the fog's colour.
      if (additive) setVec3(p[uFogColor], Vec3(0.0f));
      else setVec3(p[uFogColor], Vec3(v.environment.fogColor));
    }
    drawOne(p, d);
  }
}

// Drawn after the opaque meshes, so pixels they cover cost no sky shading, and before everything
// that blends, which needs the sky beneath it.
void Backend::drawSky(const ViewPacket& v) {
  const RenderSettings& e = v.environment;
  bool sun = v.hasLight && e.sunSize > 0.0f;
  const Program& sky = variant(Family::sky, (e.fog ? kSkyFog : 0u) | (sun ? kSun : 0u));
  sky.use();
  setMat4(sky[uInvViewProj], glm::inverse(v.viewProjection));
  setVec3(sky[uSkyTop], Vec3(e.skyTopColor));
  setVec3(sky[uSkyHorizon], Vec3(e.skyHorizonColor));
  setVec3(sky[uSkyGround], Vec3(e.skyGroundColor));
  // sunSize is the sun's width across in degrees: a size of 2 gives the cosine of 1 degree, about
  // 0.99985.
  float cosRadius = std::cos(e.sunSize * 0.5f * math::kDeg2Rad);
  setVec4(sky[uSkyParams], Vec4(std::max(0.01f, e.skyExponent), cosRadius, math::clamp01(e.sunGlow), 0.0f));
  setVec3(sky[uSunDir], math::normalize(-v.lightDirection));
  setVec3(sky[uSunColor], Vec3(v.lightColor));
  setVec3(sky[uSkyFogColor], Vec3(e.fogColor));
  // Only where nothing was drawn: the triangle sits on the far plane.
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal is needed: the sky's depth equals the cleared depth, and a strict test would
  // reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  fullscreen();
  // The mask is restored because a later depth clear obeys it.
  glDepthMask(GL_TRUE);
}

// All trails share one vertex buffer that is filled once; each batch is a range in it with its own
// material. A batch without a material is drawn plain white, tinted by its vertex colours.
void Backend::drawTrails(const ViewPacket& v) {
  if (v.trailBatches.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.trailVertices.size() * sizeof(TrailVertex)),
               v.trailVertices.data(), GL_STREAM_DRAW);
  glBindVertexArray(trailVao_);
  // With its array switched off, attribute 1 takes this constant for every vertex, so the mesh
  // program gets an upward normal.
  glVertexAttrib3f(1, 0.0f, 1.0f, 0.0f);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Trails are still hidden by what stands before them, but write no depth, so crossing ribbons
  // blend and do not cut each other off.
  glDepthMask(GL_FALSE);
  // Marks lie on the ground: pull them towards the camera so they win the depth test.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  const Program* current = nullptr;
  for (const TrailBatch& b : v.trailBatches) {
    const Material* m = b.material;
    const Program& unlit = variant(Family::mesh, viewFog_ | (m && m->texture ? kTextured : 0u));
    if (&unlit != current) {
      setViewUniforms(unlit, v, false);
      // The vertices are in world space already, so the model matrix is the identity, and the uv
      // transform is scale 1 with offset 0. Both are the same for every batch, so they are set
      // only on a change of program.
      setMat4(unlit[uModel], Mat4(1.0f));
      setVec4(unlit[uUvTransform], Vec4(1, 1, 0, 0));
      current = &unlit;
    }
    bool additive = m && m->shader == Shader::additive;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    setVec4(unlit[uColor], m ? m->color : color::white);
    setVec3(unlit[uEmission], m ? m->emission : Vec3(0.0f));
    // Additive light is faded towards black, which adds nothing; fading it to the fog's colour
    // would brighten the fog.
    setVec3(unlit[uFogColor], additive ? Vec3(0.0f) : Vec3(v.environment.fogColor));
    glBindTexture(GL_TEXTURE_2D, texture(m ? m->texture : nullptr));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

// Draws one batch as camera-facing quads. The caller must have bound particleVao_, filled the
// instance buffer and enabled blending.
void Backend::drawParticles(const ViewPacket& v, const ParticleBatch& b) {
  const Material* m = b.material;
  const Program& p = variant(Family::particle, viewFog_ | (m && m->texture ? kTextured : 0u));
  setViewUniforms(p, v, false);
  const Mat4& view = v.view;
  // The camera's right and up directions in world space are the first two rows of the view matrix.
  // glm indexes by column first, so a row is gathered across three columns.
  setVec3(p[uCamRight], Vec3(view[0][0], view[1][0], view[2][0]));
  setVec3(p[uCamUp], Vec3(view[0][1], view[1][1], view[2][1]));
  bool additive = m && m->shader == Shader::additive;
  glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  setVec4(p[uColor], m ? m->color : color::white);
  setFloat(p[uSoftness], b.softness);
  setVec3(p[uFogColor], additive ? Vec3(0.0f) : Vec3(v.environment.fogColor));
  glBindTexture(GL_TEXTURE_2D, texture(m ? m->texture : nullptr));
  const std::size_t stride = sizeof(ParticleInstance);
  // OpenGL 3.3 has no draw call that starts at a given instance. The batch's start goes into the
  // attribute pointers as a byte offset, and they are set anew for each batch.
  const std::size_t base = static_cast<std::size_t>(b.first) * stride;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ParticleInstance, position)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(base + offsetof(ParticleInstance, color)));
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(ParticleInstance, rotation)));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
}

void Backend::drawTransparent(const ViewPacket& v) {
  if (v.transparent.empty() && v.particleBatches.empty()) return;
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // The instances of all batches go up in one piece before the loop; drawParticles() only picks
  // its range.
  if (!v.particleInstances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.particleInstances.size() * sizeof(ParticleInstance)),
                 v.particleInstances.data(), GL_STREAM_DRAW);
  }
  // The two lists are each back to front; merge them so blending stays in order.
  std::size_t mi = 0, pi = 0;
  while (mi < v.transparent.size() || pi < v.particleBatches.size()) {
    // The farther of the two goes first, and a mesh wins a tie. With meshes at 9, 5 and 2 and a
    // batch at 4, the order is 9, 5, the batch, then 2.
    bool meshNext = pi >= v.particleBatches.size() ||
                    (mi < v.transparent.size() && v.transparent[mi].distance >= v.particleBatches[pi].distance);
    if (meshNext) {
      // Collects the meshes that come before the next particle batch into one run, so the program
      // is tracked across them.
      std::size_t end = mi + 1;
      while (end < v.transparent.size() &&
             (pi >= v.particleBatches.size() || v.transparent[end].distance >= v.particleBatches[pi].distance))
        ++end;
      std::vector<MeshDraw> const* all = &v.transparent;
      // Starts empty for each run, because a particle batch drawn in between has put its own
      // program in use.
      const Program* current = nullptr;
      for (std::size_t i = mi; i < end; ++i) {
        const MeshDraw& d = (*all)[i];
        const Program& p = meshProgram(d);
        if (&p != current) {
          setViewUniforms(p, v, isLit(*d.material));
          current = &p;
        }
        bool additive = d.material->shader == Shader::additive;
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        // Set for each draw and not just on a program change: additive and unlit materials can
        // share a variant but need different fog colours.
        setVec3(p[uFogColor], additive ? Vec3(0.0f) : Vec3(v.environment.fogColor));
        drawOne(p, d);
      }
      mi = end;
    } else {
      // Mesh draws leave their own vertex array bound and perhaps culling on, so both are set
      // before each batch.
      glDisable(GL_CULL_FACE);
      glBindVertexArray(particleVao_);
      drawParticles(v, v.particleBatches[pi]);
      ++pi;
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws one camera: choose the target and its size, draw the shadow map, draw the scene, then
// resolve, post-process and stretch as needed. A view without smoothing, effects or scaling skips
// the intermediate target and draws straight into its destination.
void Backend::renderView(const ViewPacket& v) {
  FloatTrapsPaused paused;
  GLuint targetFbo = 0;
  int w = v.width, h = v.height;
  if (v.target) {
    GpuTexture* g = renderTexture(*v.target);
    if (!g) return;
    targetFbo = g->fbo;
    w = g->width;
    h = g->height;
  } else {
    w = screenW_;
    h = screenH_;
    // A camera that keeps what is there draws over the black of a fresh frame.
    if (v.clearFlags == ClearFlags::depthOnly || v.clearFlags == ClearFlags::nothing) clearScreenIfUndrawn();
    screenDrawn_ = true;
  }
  // The screen's size; a scaled view is drawn smaller and stretched to it. A camera
  // drawn over another keeps the full size: it has the picture below to keep.
  const int outW = w, outH = h;
  bool keepsPicture = v.clearFlags == ClearFlags::depthOnly || v.clearFlags == ClearFlags::nothing;
  if (!v.target && !keepsPicture && v.renderScale < 1.0f) {
    // At a scale of 0.5 a 1920 by 1080 screen is drawn at 960 by 540. A scale of 0.1 is raised to
    // 0.25 and gives 480 by 270.
    float s = std::clamp(v.renderScale, 0.25f, 1.0f);
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(outW) * s)));
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(outH) * s)));
  }
  bool scaled = w != outW || h != outH;
  // A scaled view is stretched with filtering, which softens its edges as much as
  // smoothing would: it takes no anti-aliasing.
  const int antiAliasing = scaled ? 1 : v.antiAliasing;
  // FXAA takes over when smoothing is asked for but multisampling is too slow or not offered.
  // Sample count and FXAA exclude each other: the next line drops to one sample.
  bool fxaa = antiAliasing > 1 && (softwareRasterizer_ || maxSamples_ < 2);
  int samples = fxaa ? 1 : std::clamp(antiAliasing, 1, maxSamples_);
  bool offscreen = samples > 1 || v.postProcessing || fxaa || scaled;
  SceneTarget* scene = offscreen ? &sceneTarget(w, h, samples) : nullptr;

  shadow_ = nullptr;
  // Both this and shadow_ must be settled before the first draw, because meshProgram() builds its
  // bits from them.
  viewFog_ = fogBits(v.environment);
  if (v.shadow.enabled) {
    // Binds its own framebuffer and viewport, so it has to run before the scene's target is bound
    // below.
    renderShadowMap(v.shadow);
    shadow_ = &v.shadow;
  }

  GLuint drawFbo = !scene ? targetFbo : (scene->msFbo ? scene->msFbo : scene->resolved.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  // Clearing obeys the depth and colour masks, and an overlay drawn earlier may have left them
  // off.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  GLbitfield clear = 0;
  switch (v.clearFlags) {
    case ClearFlags::sky: clear = GL_DEPTH_BUFFER_BIT; break; // the sky paints every pixel left
    case ClearFlags::solidColor:
      glClearColor(v.clearColor.x, v.clearColor.y, v.clearColor.z, v.clearColor.w);
      clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    case ClearFlags::depthOnly: clear = GL_DEPTH_BUFFER_BIT; break;
    case ClearFlags::nothing: break;
  }
  if (clear) glClear(clear);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  // Opaque meshes fill the depth buffer first, and the sky takes the pixels left over. Trails,
  // transparent draws and interface canvases then blend on top, tested against that depth without
  // writing to it.
  drawMeshes(v, v.opaque, false);
  if (v.clearFlags == ClearFlags::sky) drawSky(v);
  drawTrails(v);
  drawTransparent(v);
  drawWorldInterface(v);
  glBindVertexArray(0);

  if (scene) {
    if (scene->msFbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene->msFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, v.postProcessing || !v.target ? scene->resolved.fbo : targetFbo);
      // Turns the samples into one colour per pixel. OpenGL demands equal source and target sizes
      // for this, which holds because a scaled view is never multisampled.
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    GLuint finalFbo = scene->resolved.fbo;
    if (v.postProcessing || fxaa) {
      // The last pass works texel by texel: a scaled view takes it at its own size, then stretches.
      if (scaled && !scene->finished.fbo) makeColorTarget(scene->finished, w, h, 0, false);
      finalFbo = scaled ? scene->finished.fbo : targetFbo;
      postProcess(*scene, finalFbo, w, h, v.postProcessing ? v.post : PostProcessProfile{}, fxaa);
    }
    // Copies the picture to the screen unless the final pass already wrote it there. This is where
    // a scaled view is stretched to full size, with linear filtering; at equal size each pixel is
    // copied as it is.
    if (!v.target && finalFbo != targetFbo) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, w, h, 0, 0, outW, outH, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadow_ = nullptr;
}

// Reads the resolved scene and writes the finished picture to targetFbo. Bloom runs first, through
// its chain of shrinking targets; one composite pass then joins bloom, grading, vignette and FXAA.
// s must be resolved already, and targetFbo must not be its resolved target, which is read here.
void Backend::postProcess(SceneTarget& s, GLuint targetFbo, int w, int h, const PostProcessProfile& p, bool fxaa) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  bool bloom = p.bloom.enabled && p.bloom.intensity > 0.0f;
  if (bloom) {
    int bw = w, bh = h;
    // For a 1920 by 1080 scene the levels are 960 by 540, 480 by 270, 240 by 135 and 120 by 67.
    // They never need resizing, as the scene's own size is fixed.
    for (ColorTarget& b : s.bloom) {
      bw = std::max(1, bw / 2);
      bh = std::max(1, bh / 2);
      if (!b.fbo) makeColorTarget(b, bw, bh, 0, halfFloatTargets_);
    }
    // One full-screen pass from a texture into a level of the chain. The texel size sent is the
    // source's, while the viewport is the destination's.
    auto pass = [this](const Program& prog, GLuint source, int sw, int sh, const ColorTarget& dst) {
      glBindFramebuffer(GL_FRAMEBUFFER, dst.fbo);
      glViewport(0, 0, dst.width, dst.height);
      prog.use();
      if (prog[uTexel] >= 0) glUniform2f(prog[uTexel], 1.0f / static_cast<float>(sw), 1.0f / static_cast<float>(sh));
      glBindTexture(GL_TEXTURE_2D, source);
      fullscreen();
    };
    // Threshold 1 with a soft knee of 0.5 gives a knee of 0.5 and sends (1, 0.5, 1, 0.5). The
    // lower limit keeps the division by the knee finite when either setting is 0.
    float knee = std::max(1e-4f, p.bloom.threshold * p.bloom.softKnee);
    const Program& prefilter = fixed(Fixed::prefilter);
    const Program& down = fixed(Fixed::down);
    const Program& up = fixed(Fixed::up);
    // A uniform can only be set on the program in use. The value stays with the program when
    // pass() makes it current again.
    prefilter.use();
    setVec4(prefilter[uThreshold], Vec4(p.bloom.threshold, knee, 2.0f * knee, 0.25f / knee));
    pass(prefilter, s.resolved.texture, w, h, s.bloom[0]);
    for (std::size_t i = 1; i < s.bloom.size(); ++i)
      pass(down, s.bloom[i - 1].texture, s.bloom[i - 1].width, s.bloom[i - 1].height, s.bloom[i]);
    glEnable(GL_BLEND);
    // On the way up each level is added to the next larger one, so bloom[0] ends up holding the
    // glow of all four sizes. A pass reads level i and writes level i - 1, never the texture it
    // reads.
    glBlendFunc(GL_ONE, GL_ONE);
    for (std::size_t i = s.bloom.size() - 1; i > 0; --i)
      pass(up, s.bloom[i].texture, s.bloom[i].width, s.bloom[i].height, s.bloom[i - 1]);
    glDisable(GL_BLEND);
  }

  const ColorGradingSettings& g = p.colorGrading;
  const VignetteSettings& vg = p.vignette;
  std::uint32_t bits = (fxaa ? kFxaa : 0u) | (bloom ? kBloom : 0u) | (g.enabled ? kGrade : 0u) |
                       (vg.enabled && vg.intensity > 0.0f ? kVignette : 0u);
  const Program& composite = variant(Family::composite, bits);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(0, 0, w, h);
  composite.use();
  glBindTexture(GL_TEXTURE_2D, s.resolved.texture);
  glActiveTexture(GL_TEXTURE1);
  // Something valid is bound even without bloom, for a program that samples this unit all the
  // same.
  glBindTexture(GL_TEXTURE_2D, bloom ? s.bloom[0].texture : white_);
  glActiveTexture(GL_TEXTURE0);
  setVec4(composite[uBloomParams], Vec4(bloom ? 1.0f : 0.0f, p.bloom.intensity * 0.5f, 0, 0));
  setVec3(composite[uBloomTint], Vec3(p.bloom.tint));
  if (g.enabled) {
    // Exposure counts in doublings: 1 makes the picture twice as bright, -1 half as bright.
    setVec4(composite[uGrade], Vec4(std::exp2(g.exposure), math::clamp(g.contrast, -1, 1),
                                     math::clamp(g.saturation, -1, 1), math::clamp(g.temperature, -1, 1)));
    setVec3(composite[uColorFilter], Vec3(g.colorFilter));
  } else {
    // Neutral values, which matter when variant() falls back to the richest program: that one has
    // grading compiled in and must leave the colours as they are. The vignette's intensity of 0
    // below does the same.
    setVec4(composite[uGrade], Vec4(1, 0, 0, 0));
    setVec3(composite[uColorFilter], Vec3(1.0f));
  }
  setVec4(composite[uVignette], Vec4(vg.enabled ? math::clamp01(vg.intensity) : 0.0f,
                                      math::clamp(vg.smoothness, 0.01f, 1.0f),
                                      static_cast<float>(w) / static_cast<float>(h), 0.0f));
  setVec3(composite[uVignetteColor], Vec3(vg.color));
  if (composite[uTexel] >= 0) glUniform2f(composite[uTexel], 1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
  fullscreen();
  glDepthMask(GL_TRUE);
}

// Draws the interface over the finished frame, command by command in list order, since later
// commands paint over earlier ones. All commands share one vertex and one index buffer, filled
// once.
void Backend::drawOverlay(const ScreenDrawList& list, int w, int h) {
  FloatTrapsPaused paused;
  clearScreenIfUndrawn();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (list.usesStencil()) {
    // The stencil clear obeys both the stencil mask and the scissor, so the mask is opened and the
    // scissor switched off first. Lists that use no stencil skip the clear.
    glStencilMask(0xFF);
    glClearStencil(0);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
  }
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(ScreenVertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  // Goes to the index buffer recorded in overlayVao_, so that vertex array must be bound by now.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * 4), list.indices().data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const ScreenDrawList::Command& c : list.commands()) {
    if (c.indexCount == 0) continue;
    // Comes before the scissor is set, because a blurred command switches the scissor off while it
    // copies the screen.
    applyEffect(c.effect, w, h);
    if (c.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(c.clip.x)), static_cast<GLint>(std::floor(c.clip.y)),
                static_cast<GLsizei>(std::ceil(c.clip.width)), static_cast<GLsizei>(std::ceil(c.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture(c.texture));
    // The offset is in bytes, at 4 bytes for each 32-bit index.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::size_t>(c.firstIndex) * 4));
  }
  // Applies a default effect, so that the stencil test or colour mask of the last command does not
  // carry over into later drawing.
  applyEffect({}, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

// Sets the stencil, the colour mask, the program and its uniforms for one command. It leaves the
// overlay program in use and unit 0 active.
void Backend::applyEffect(const DrawEffect& e, int w, int h) {
  // Indexed by the number of the compare setting, so the order has to follow that enum. Both 0 and
  // 8 mean that the test always passes.
  static constexpr GLenum kCompare[] = {GL_ALWAYS, GL_NEVER,   GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                        GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  if (e.usesStencil()) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(kCompare[std::clamp(static_cast<int>(e.compare), 0, 8)], std::clamp(e.reference, 0, 255), 0xFF);
    GLenum pass = e.op == StencilOp::increment ? GL_INCR : e.op == StencilOp::decrement ? GL_DECR : GL_KEEP;
    // The value changes only where the stencil test passes, so nested masks count up inside their
    // parent alone. GL_INCR and GL_DECR stop at 255 and 0 and do not wrap round.
    glStencilOp(GL_KEEP, GL_KEEP, pass);
    glStencilMask(e.op == StencilOp::keep ? 0x00 : 0xFF);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
  // With colour writes off a command can shape the stencil without showing.
  bool colour = e.colorWrite;
  glColorMask(colour, colour, colour, colour);
  const Program& p = fixed(e.blurRadius > 0 ? Fixed::overlayBlur : Fixed::overlay);
  if (e.blurRadius > 0) {
    // The picture so far, to blur behind this run.
    if (!backdrop_ || backdropW_ != w || backdropH_ != h) {
      if (backdrop_) glDeleteTextures(1, &backdrop_);
      backdrop_ = makeTexture(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
      backdropW_ = w;
      backdropH_ = h;
    }
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, backdrop_);
    // Copies from the framebuffer being drawn to, so the blur sees all commands before this one.
    // The copy is made again for each blurred command.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
    glActiveTexture(GL_TEXTURE0);
  }
  p.use();
  if (p[uScreenSize] >= 0) glUniform2f(p[uScreenSize], static_cast<float>(w), static_cast<float>(h));
  // A command that changes the stencil passes a threshold of 0.01, so nearly clear texels can be
  // kept out of the mask. Others pass -1, which no alpha falls below.
  setFloat(p[uAlphaClip], e.op == StencilOp::keep ? -1.0f : 0.01f);
  if (p[uBlur] >= 0) {
    float r = static_cast<float>(std::min(e.blurRadius, 64));
    glUniform2f(p[uBlur], r, std::min(r, 3.0f));
  }
}

// Draws canvases placed in the world, using the vertex layout of trails. The depth test is still
// on from renderView(), so nearer geometry hides them. They write no depth, so the batch order
// decides which one lies on top.
void Backend::drawWorldInterface(const ViewPacket& v) {
  if (v.interfaceBatches.empty()) return;
  glBindVertexArray(worldUiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, worldUiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.interfaceVertices.size() * sizeof(TrailVertex)),
               v.interfaceVertices.data(), GL_STREAM_DRAW);
  const Program& program = fixed(Fixed::worldUi);
  program.use();
  setMat4(program[uViewProj], v.viewProjection);
  setFloat(program[uAlphaClip], -1.0f);
  // A canvas can be seen from behind as well.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  for (const InterfaceBatch& b : v.interfaceBatches) {
    glBindTexture(GL_TEXTURE_2D, texture(b.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

bool Backend::captureScreen(Image& out) {
  FloatTrapsPaused paused;
  // A frame in which nothing has been drawn yet then reads as black and not as undefined contents.
  clearScreenIfUndrawn();
  out.width = screenW_;
  out.height = screenH_;
  out.rgba.assign(static_cast<std::size_t>(screenW_) * screenH_ * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows are packed without padding, which is what the buffer's size assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screenW_, screenH_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // OpenGL delivers the bottom row first, the image wants the top row first.
  out.flipVertically();
  return glGetError() == GL_NO_ERROR;
}

// Looks the texture up without making it: one that was neither drawn into nor sampled so far has
// no framebuffer, and the call returns false with out untouched. The size comes from the GPU copy,
// so it always fits the pixels read.
bool Backend::readRenderTexture(const RenderTexture& texture, Image& out) {
  FloatTrapsPaused paused;
  auto it = textures_.find(&texture);
  if (it == textures_.end() || !it->second.fbo) return false;
  const GpuTexture& g = it->second;
  out.width = g.width;
  out.height = g.height;
  out.rgba.assign(static_cast<std::size_t>(g.width) * g.height * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  out.flipVertically();
  return true;
}

} // namespace
} // namespace gl

// Needs a current OpenGL context. If init() refuses it, error holds the reason and the result is
// null; the half-made back end is destroyed without touching OpenGL.
std::unique_ptr<RenderBackend> createOpenGLBackend(std::string& error) {
  auto b = std::make_unique<gl::Backend>();
  if (!b->init(error)) return nullptr;
  return b;
}

// For any other back end the list holds one message, so an empty list always means that all
// programs were built.
std::vector<std::string> buildEveryOpenGLProgram(RenderBackend& backend) {
  auto* gl = dynamic_cast<gl::Backend*>(&backend);
  if (!gl) return {"not the OpenGL back end"};
  return gl->buildEveryProgram();
}

} // namespace engine
