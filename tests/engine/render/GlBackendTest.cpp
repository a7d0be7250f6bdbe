// The OpenGL back end and the SDL window, on a real (virtual) display. Without
// one these tests skip; scripts/test runs them under xvfb-run.
#include "engine/Services.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowImpl.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OpenGLBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Rendering.h"
#include "engine/render/ScreenDrawList.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

using namespace engine;

namespace {

/// A hidden window with the OpenGL renderer, or a skip when there is no display.
struct GlFixture : ::testing::Test {
  // The value of SDL_VIDEODRIVER found at the start; stays empty if the variable was unset, and
  // then TearDown leaves it unset.
  std::optional<std::string> savedDriver;
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  // Owned by the world. Null until SetUp has a window and a back end, which is why TearDown tests
  // it.
  Rendering* rendering = nullptr;

  // The order matters: the driver variable goes before SDL opens the window, and the back end is
  // made once the window has brought its OpenGL context.
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY unset); scripts/test runs these under xvfb-run";
    // The engine suite asks SDL for its dummy driver; these tests need the real one.
    if (const char* d = std::getenv("SDL_VIDEODRIVER")) savedDriver = d;
    unsetenv("SDL_VIDEODRIVER");
    WindowOptions o;
    o.width = 96;
    o.height = 64;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    window = Window::open(o, error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    auto backend = createOpenGLBackend(error);
    ASSERT_NE(backend, nullptr) << error;
    world = std::make_unique<World>();
    addEngineServices(*world);
    rendering = &world->module<Rendering>();
    rendering->setBackend(std::move(backend));
    world->setInputBackend(window->createInput());
  }
  // GoogleTest calls this even after SetUp skipped or failed, so each step copes with a pointer
  // that was never set. Things go in reverse order: what depends on the window is let go before
  // the window itself.
  void TearDown() override {
    if (rendering) rendering->setBackend(nullptr); // while the context lives
    // The input back end was created by the window, so the world drops it before the window goes.
    if (world) world->setInputBackend(nullptr);
    world.reset();
    window.reset();
    if (savedDriver) setenv("SDL_VIDEODRIVER", savedDriver->c_str(), 1);
  }

  // A camera that draws into its own square texture, so its pixels don't depend on the window's
  // size. The black background makes anything drawn stand out.
  Camera& thumbnailCamera(const Vec3& at, const Vec3& euler, int size = 32) {
    GameObject& o = world->createObject("camera");
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    Camera& c = o.addComponent<Camera>();
    c.clearFlags = ClearFlags::solidColor;
    c.backgroundColor = color::black;
    c.targetTexture = std::make_shared<RenderTexture>(size, size, 16);
    return c;
  }
  // The mesh is built around the origin and placed by the transform, so a later change of scale
  // works about the box's centre. White vertices let the material's colour through unchanged.
  GameObject& box(const Vec3& at, const Vec3& size, MaterialPtr m) {
    MeshBuilder b;
    b.box(Vec3(0.0f), size, color::white);
    GameObject& o = world->createObject("box");
    o.transform().setPosition(at);
    o.addComponent<MeshFilter>().mesh = b.build("box");
    o.addComponent<MeshRenderer>().setMaterial(std::move(m));
    return o;
  }
  // Renders at once, without a world frame, so no simulated time passes between two reads. The
  // check is an EXPECT because a fatal assertion cannot be used in a function that returns a
  // value; after a failed read the caller still gets an image.
  Image read(Camera& c) {
    c.render();
    Image img;
    EXPECT_TRUE(rendering->readPixels(*c.targetTexture, img));
    return img;
  }
};

::testing::AssertionResult near(const std::uint8_t* px, int r, int g, int b, int tolerance = 3) {
  // Each channel must be within the tolerance by itself; bytes after the first three are not
  // compared.
  if (std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance)
    return ::testing::AssertionSuccess();
  // The casts make the channels print as numbers; a std::uint8_t would be streamed as a character.
  return ::testing::AssertionFailure() << "pixel (" << int(px[0]) << ", " << int(px[1]) << ", " << int(px[2])
                                       << ") is not near (" << r << ", " << g << ", " << b << ")";
}

// Programs are made only when first drawn with: one that the driver refuses would
// otherwise show only on the screen that first needs it.
TEST_F(GlFixture, EveryProgramBuilds) {
  std::string error;
  auto backend = createOpenGLBackend(error);
  ASSERT_NE(backend, nullptr) << error;
  std::string all;
  for (const std::string& e : buildEveryOpenGLProgram(*backend)) all += e + "\n";
  EXPECT_EQ(all, "");
}

TEST_F(GlFixture, CameraClearsItsTextureToTheBackgroundColour) {
  Camera& c = thumbnailCamera({0, 0, 0}, {0, 0, 0});
  c.backgroundColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
  Image img = read(c);
  ASSERT_EQ(img.width, 32);
  // The background in bytes: 0.2 x 255 = 51, 0.4 x 255 = 102, 0.6 x 255 = 153.
  EXPECT_TRUE(near(img.pixel(16, 16), 51, 102, 153));
  EXPECT_EQ(c.targetTexture->renderCount(), 1);
}

TEST_F(GlFixture, FacesShowFromOutsideOnlyMirroredOrNot) {
  Camera& c = thumbnailCamera({0, 0, -5}, {0, 0, 0});
  auto red = makeMaterial(Shader::unlit, Color(1, 0, 0, 1));
  GameObject& b = box({0, 0, 0}, {1, 1, 1}, red);
  EXPECT_TRUE(near(read(c).pixel(16, 16), 255, 0, 0)) << "outside of a box";
  // A negative factor on one axis reverses the winding of the triangles as the camera sees them.
  b.transform().setLocalScale({-1, 1, 1});
  EXPECT_TRUE(near(read(c).pixel(16, 16), 255, 0, 0)) << "a mirrored box";
  // From inside, only back faces face the camera: nothing is drawn.
  b.transform().setLocalScale({20, 20, 20});
  // Scaled by 20 the box reaches from -10 to 10, so the camera at z = -5 is inside it.
  EXPECT_TRUE(near(read(c).pixel(16, 16), 0, 0, 0)) << "inside a box";
  // The box still uses this same material, so the change shows in the next read without setting it
  // again.
  red->cull = CullMode::off;
  EXPECT_TRUE(near(read(c).pixel(16, 16), 255, 0, 0)) << "no culling";
}

TEST_F(GlFixture, SunLightsTheGroundAndTheShadowDarkensIt) {
  // Looking straight down on a lit floor with a block hovering over its left half.
  Camera& c = thumbnailCamera({0, 10, 0}, {90, 0, 0}, 64);
  c.orthographic = true;
  // Half the height is 4 m, so 64 pixels span 8 m: 8 pixels a metre, and x = +2 m falls on column
  // 32 + 16 = 48.
  c.orthographicSize = 4;
  GameObject& sun = world->createObject("sun");
  // Straight down, like the camera, so the shadow lies exactly under the block: x from -3 to -1 m.
  sun.transform().setEulerAngles({90, 0, 0});
  Light& light = sun.addComponent<Light>();
  light.shadows = LightShadows::hard;
  // Sky and ground get the same colour, so the ambient part is 0.2 whichever way a face points.
  rendering->settings().ambientSkyColor = Color(0.2f, 0.2f, 0.2f, 1);
  rendering->settings().ambientGroundColor = Color(0.2f, 0.2f, 0.2f, 1);
  box({0, -0.5f, 0}, {10, 1, 10}, makeMaterial(Shader::lit, Color(0.5f, 0.5f, 0.5f, 1)));
  // On a layer the camera leaves out: it still casts, and the floor under it shows.
  GameObject& block = box({-2, 3, 0}, {2, 0.2f, 8}, makeMaterial(Shader::lit));
  block.setLayer(3);
  c.cullingMask = ~(1u << 3);
  Image lit = read(c);
  const std::uint8_t* open = lit.pixel(48, 32);   // x = +2 m
  const std::uint8_t* shaded = lit.pixel(16, 32); // x = -2 m, under the block
  // Lit: 0.5 x (0.2 ambient + 1 sun) = 0.6; in shadow: 0.5 x 0.2 = 0.1.
  EXPECT_TRUE(near(open, 153, 153, 153, 6));
  // In bytes the two levels are 0.6 x 255 = 153 and 0.1 x 255 = 25.5, hence 26.
  EXPECT_TRUE(near(shaded, 26, 26, 26, 6));

  // The scene stays as it is; the pixel that was dark must now match the open floor.
  rendering->setQualityLevel(0);
  Image flat = read(c);
  EXPECT_TRUE(near(flat.pixel(16, 32), 153, 153, 153, 6)) << "quality 0 has no shadows";
}

TEST_F(GlFixture, APuffRestingOnTheGroundIsNotCutByIt) {
  // A 2 m puff just above a red floor, seen as the chase camera sees the smoke: the
  // lower part of its billboard lies under the floor and must still show, not end
  // in a hard line at the ground.
  Camera& c = thumbnailCamera({0, 2.5f, -6}, {20.14f, 0, 0}, 64);
  box({0, -0.5f, 0}, {40, 1, 40}, makeMaterial(Shader::unlit, Color(1, 0, 0, 1)));
  GameObject& o = world->createObject("puff");
  // The camera is 2.2 m higher and 6 m away along z. atan(2.2 / 6) is 20.14 degrees, its pitch, so
  // the puff's centre falls on the middle of the picture.
  o.transform().setPosition({0, 0.3f, 0});
  ParticleSystem& p = o.addComponent<ParticleSystem>();
  // With no automatic start, no rate and no speed, the one particle from emit(1) is the only one,
  // and it stays at the emitter.
  p.playOnAwake = false;
  p.rateOverTime = 0.0f;
  p.startSpeed = 0.0f;
  p.startSize = 2.0f;
  p.shape.type = EmitShape::point;
  p.softness = 0.0f;
  p.setMaterial(makeMaterial(Shader::unlit, color::white));
  world->frame(1.0f / 60.0f);
  // No frame runs between this and the read, so the particle is drawn as it was born.
  p.emit(1);
  ASSERT_EQ(p.particleCount(), 1);
  Image img = read(c);
  // About 9 pixels a metre at 6.4 m: 5 rows either side of the centre are inside the
  // disc, and 5 rows below it is 0.2 m under the floor.
  EXPECT_TRUE(near(img.pixel(32, 32 - 5), 255, 255, 255, 8)) << "above the centre";
  EXPECT_TRUE(near(img.pixel(32, 32 + 5), 255, 255, 255, 8)) << "below the centre";
  // Image rows count downwards. The disc's radius of 1 m is about 9 rows, so 20 rows below the
  // centre is well outside it.
  EXPECT_TRUE(near(img.pixel(32, 32 + 20), 255, 0, 0, 8)) << "the floor beyond the puff";
}

TEST_F(GlFixture, ScreenCaptureIsTheWindowsPicture) {
  GameObject& o = world->createObject("camera");
  Camera& c = o.addComponent<Camera>();
  c.clearFlags = ClearFlags::solidColor;
  c.backgroundColor = Color(0, 1, 0, 1);
  window->pollEvents();
  // The request comes before the frame whose picture is wanted; the capture can be taken once that
  // frame has been drawn.
  rendering->requestScreenCapture();
  world->frame(1.0f / 60.0f);
  Image shot;
  ASSERT_TRUE(rendering->takeScreenCapture(shot));
  EXPECT_EQ(shot.width, window->width());
  EXPECT_EQ(shot.height, window->height());
  EXPECT_TRUE(near(shot.pixel(shot.width / 2, shot.height / 2), 0, 255, 0));
  EXPECT_FALSE(rendering->takeScreenCapture(shot)) << "handed over once";
}

TEST_F(GlFixture, AScaledViewIsStretchedToTheScreenAndTheOverlayStaysSharp) {
  GameObject& o = world->createObject("camera");
  o.transform().setPosition({0, 0, -5});
  // Without a target texture this camera draws to the window, so the render scale applies to it.
  Camera& c = o.addComponent<Camera>();
  c.clearFlags = ClearFlags::solidColor;
  c.backgroundColor = color::black;
  box({0, 0, 0}, {1, 1, 1}, makeMaterial(Shader::unlit, Color(1, 0, 0, 1)));
  // A one-pixel column of the interface, away from the box.
  int drawer = rendering->addOverlayDrawer(
      [](ScreenDrawList& l, int, int h) { l.addQuad({10, 0, 1, static_cast<float>(h)}, color::white); });
  struct Case {
    int antiAliasing;
    float scale;
    int softEdge; // 1: the box's edges must blend into the background, 0: must not, -1: either
  } cases[] = {
      {1, 1.0f, 0},   // drawn straight to the screen
      {1, 0.5f, 1},   // half the pixels, stretched bilinearly
      {4, 1.0f, -1},  // smoothed edges (samples, or the final pass on a software rasteriser)
      {4, 0.5f, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("anti-aliasing " + std::to_string(k.antiAliasing) + ", scale " + std::to_string(k.scale));
    auto levels = rendering->qualityLevels();
    // Every level gets the same setting, so the case holds whichever level is active.
    for (auto& l : levels) l.antiAliasing = k.antiAliasing;
    rendering->setQualityLevels(levels);
    rendering->setRenderScale(k.scale);
    window->pollEvents();
    rendering->requestScreenCapture();
    world->frame(1.0f / 60.0f);
    Image shot;
    ASSERT_TRUE(rendering->takeScreenCapture(shot));
    // The capture has the window's size even when the view was drawn at half of it.
    ASSERT_EQ(shot.width, window->width());
    int cx = shot.width / 2, cy = shot.height / 2;
    EXPECT_TRUE(near(shot.pixel(cx, cy), 255, 0, 0)) << "the box";
    EXPECT_TRUE(near(shot.pixel(10, cy), 255, 255, 255)) << "the overlay column";
    // If the overlay were drawn into the small view and stretched with it, white would spill into
    // this column.
    EXPECT_TRUE(near(shot.pixel(11, cy), 0, 0, 0)) << "right beside the column: it is one pixel wide";
    EXPECT_TRUE(near(shot.pixel(3, cy), 0, 0, 0)) << "background";
    int blended = 0;
    for (int x = 0; x < shot.width; ++x) {
      int r = shot.pixel(x, cy)[0];
      // Along the middle row the view is pure red (255) or black (0); a value in between is a
      // blended edge. Column 10 is left out because it belongs to the overlay.
      if (x != 10 && r > 20 && r < 235) ++blended;
    }
    if (k.softEdge == 0) {
      EXPECT_EQ(blended, 0);
    } else if (k.softEdge == 1) {
      // At half scale the bilinear stretch must leave in-between values at the box's edges; none
      // at all would mean the scale was ignored.
      EXPECT_GT(blended, 0) << "a view drawn at full size";
    }
  }
  rendering->removeOverlayDrawer(drawer);

  // A render texture keeps its own size and sharpness whatever the screen's scale.
  auto levels = rendering->qualityLevels();
  for (auto& l : levels) l.antiAliasing = 1;
  rendering->setQualityLevels(levels);
  rendering->setRenderScale(0.5f);
  Image thumb = read(thumbnailCamera({0, 0, -5}, {0, 0, 0}, 32));
  ASSERT_EQ(thumb.width, 32);
  EXPECT_TRUE(near(thumb.pixel(16, 16), 255, 0, 0));
  // The screen's scale is still 0.5 here. Were it applied to the texture, the box's edges in this
  // row would be blended.
  for (int x = 0; x < 32; ++x) {
    int r = thumb.pixel(x, 16)[0];
    EXPECT_TRUE(r <= 20 || r >= 235) << "a blended edge at x " << x << " of a render texture";
  }
}

// A picture that says how many of its rows hold anything (an interface atlas page)
// is uploaded only that far, with its smaller levels: drawn shrunk from those rows,
// it must look as the whole picture does, also after it grows.
TEST_F(GlFixture, APictureUploadedInPartDrawsAsTheWhole) {
  auto paint = [](Texture2D& t, int fromRow, int toRow) {
    for (int y = fromRow; y < toRow; ++y)
      for (int x = 0; x < t.width(); ++x) {
        std::uint8_t v = static_cast<std::uint8_t>((x * 37 + y * 91) % 256);
        t.setPixel(x, y, (static_cast<std::uint32_t>(v) << 24) | (static_cast<std::uint32_t>(255 - v) << 16) |
                             (static_cast<std::uint32_t>(v / 2) << 8) | 0xFFu);
      }
  };
  auto make = [&](int rowsInUse) {
    auto t = std::make_shared<Texture2D>(64, 64);
    for (std::size_t i = 0; i < t->pixels.size(); i += 4) t->pixels[i] = t->pixels[i + 1] = t->pixels[i + 2] = 255;
    paint(*t, 0, 21);
    t->rowsInUse = rowsInUse;
    return t;
  };
  auto whole = make(-1), part = make(21);
  int rows = 21;
  int drawer = rendering->addOverlayDrawer([&](ScreenDrawList& l, int, int) {
    const ScreenRect used{0, 0, 1, static_cast<float>(rows) / 64.0f};
    // At full size, and shrunk about eight times (a small level).
    l.addQuad({0, 0, 64, static_cast<float>(rows)}, color::white, whole, used);
    l.addQuad({0, 32, 64, static_cast<float>(rows)}, color::white, part, used);
    l.addQuad({70, 0, 8, static_cast<float>(rows) / 8.0f}, color::white, whole, used);
    l.addQuad({70, 32, 8, static_cast<float>(rows) / 8.0f}, color::white, part, used);
  });
  for (int grown : {21, 30}) {
    SCOPED_TRACE("rows in use " + std::to_string(grown));
    if (grown != rows) {
      for (auto* t : {whole.get(), part.get()}) {
        paint(*t, rows, grown);
        t->apply();
      }
      part->rowsInUse = grown;
      rows = grown;
    }
    window->pollEvents();
    rendering->requestScreenCapture();
    world->frame(1.0f / 60.0f);
    Image shot;
    ASSERT_TRUE(rendering->takeScreenCapture(shot));
    int differ = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 80; ++x)
        if (std::memcmp(shot.pixel(x, y), shot.pixel(x, y + 32), 3) != 0) ++differ;
    EXPECT_EQ(differ, 0);
  }
  rendering->removeOverlayDrawer(drawer);
}

TEST_F(GlFixture, TouchesAndMouseArriveInPixelsFromTheBottomLeft) {
  // Only queues an SDL event; the world sees nothing until the next step. SDL gives finger
  // positions as fractions of the window, from 0 to 1, with y from the top.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  };
  // Polling hands the queued events to the window, then the frame turns them into the input state.
  // Everything pushed between two steps therefore counts as one frame's input.
  auto step = [this] {
    window->pollEvents();
    world->frame(1.0f / 60.0f);
  };
  // A reference, so it shows the new state after each step.
  const InputState& in = world->input();
  const float w = static_cast<float>(window->width()), h = static_cast<float>(window->height());

  finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
  step();
  EXPECT_EQ(in.screenWidth, window->width());
  ASSERT_EQ(in.touchCount(), 1);
  // Touch ids are small numbers given out from 0, not SDL's own finger ids.
  EXPECT_EQ(in.touches[0].id, 0);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::began);
  EXPECT_NEAR(in.touches[0].position.x, 0.25f * w, 0.01f);
  EXPECT_NEAR(in.touches[0].position.y, 0.75f * h, 0.01f) << "SDL's y runs down, ours up";

  finger(SDL_FINGERDOWN, 2002, 0.5f, 0.5f);
  finger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f);
  step();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touches[0].phase, TouchPhase::moved);
  // The finger went from 0.25 to 0.5 of the width since the last frame.
  EXPECT_NEAR(in.touches[0].deltaPosition.x, 0.25f * w, 0.01f);
  EXPECT_EQ(in.touches[1].id, 1);

  finger(SDL_FINGERUP, 1001, 0.5f, 0.25f);
  step();
  // A lifted finger stays in the list for one frame with the phase ended, and is gone after the
  // next step.
  EXPECT_EQ(in.touches[0].phase, TouchPhase::ended);
  EXPECT_EQ(in.touches[1].phase, TouchPhase::stationary);
  step();
  ASSERT_EQ(in.touchCount(), 1);
  finger(SDL_FINGERDOWN, 3003, 0.1f, 0.1f);
  step();
  ASSERT_EQ(in.touchCount(), 2);
  // Finger 2002 keeps id 1, so the 0 freed by finger 1001 is given out again. The new touch still
  // comes second in the list: a touch's place and its id are separate things.
  EXPECT_EQ(in.touches[1].id, 0) << "the lowest free id";

  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 10;
  b.button.y = 0;
  SDL_PushEvent(&b);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.scancode = SDL_SCANCODE_SPACE;
  SDL_PushEvent(&k);
  step();
  EXPECT_TRUE(in.getMouseButtonDown(MouseButton::left));
  EXPECT_TRUE(in.getMouseButton(MouseButton::left));
  EXPECT_TRUE(in.getKeyDown(Key::space));
  // The click was at y = 0, SDL's top row, which is the full height when counted from the bottom.
  EXPECT_NEAR(in.mousePosition.y, h, 1.0f);
  step();
  EXPECT_FALSE(in.getMouseButtonDown(MouseButton::left));
  // No release was sent, so the key is still held, but its down flag lasts for one frame only.
  EXPECT_TRUE(in.getKeyDown(Key::space) == false && in.getKey(Key::space));
}

TEST_F(GlFixture, CloseAndFocusEventsReachTheGame) {
  struct FocusWatcher : Component {
    int changes = 0;
    bool last = true;
    void onApplicationFocus(bool f) override {
      ++changes;
      last = f;
    }
  };
  FocusWatcher& watcher = world->createObject("watcher").addComponent<FocusWatcher>();
  // Links the window's signal to the world, so the watcher hears of a focus change only if it
  // passes through both.
  auto focus = window->focusChanged.connect([this](bool f) { world->setApplicationFocus(f); });
  auto push = [this](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The event must carry the id of the fixture's real window to be taken as that window's own.
    e.window.windowID = SDL_GetWindowID(window->impl().window);
    e.window.event = what;
    SDL_PushEvent(&e);
    window->pollEvents();
  };
  push(SDL_WINDOWEVENT_FOCUS_GAINED); // settle wherever the hidden window started
  // The first push may or may not have raised a change, so later counts are taken relative to this
  // one.
  int before = watcher.changes;
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_FALSE(window->focused());
  EXPECT_EQ(watcher.changes, before + 1);
  EXPECT_FALSE(watcher.last);
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(watcher.changes, before + 1) << "only changes are raised";
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(watcher.last);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  window->pollEvents();
  EXPECT_TRUE(window->closeRequested());
}

} // namespace
