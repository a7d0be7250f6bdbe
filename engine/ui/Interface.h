#pragma once
// The interface module: keeps the canvases, lays rectangles out once per frame
// before drawing (only what changed), routes pointer events (touch and mouse)
// to the topmost element, moves the keyboard and gamepad focus (FocusScope),
// fits safe areas to the screen's insets, and batches every screen-space
// canvas into the overlay draw list and every world-space canvas into the
// camera views. Works headless: layout and pointer routing need no window.
#include "engine/core/Handle.h"
#include "engine/core/WorldModule.h"
#include "engine/render/Font.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenDrawList.h"
#include "engine/render/TextureAtlas.h"
#include "engine/platform/Screen.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
class Camera;
class Transform;
} // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class LayoutGroup;
class ContentSizeFitter;
class FocusScope;
class SafeArea;
class Selectable;

struct InterfaceStats {
  int drawCalls = 0;      // screen-space runs handed to the back end
  int graphics = 0;       // graphics drawn
  int vertices = 0;       // screen-space vertices
  int laidOut = 0;        // rectangles computed
  int meshesRebuilt = 0;  // graphics whose triangles were made again
};

class Interface : public WorldModule {
public:
  explicit Interface(World& world);
  ~Interface() override;
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  /// Atlas pages (1024 texels a side) the interface's sprites and glyphs share;
  /// beyond them, glyphs not drawn lately make room for new ones.
  static constexpr std::size_t kAtlasPageLimit = 2;

  // Shared resources.
  TextureAtlas& atlas() { return *atlas_; }
  const std::shared_ptr<TextureAtlas>& sharedAtlas() const { return atlas_; }
  /// DejaVu Sans (null if the system lacks it: text then draws nothing).
  const FontPtr& defaultFont() const { return font_; }
  const FontPtr& boldFont() const { return bold_ ? bold_ : font_; }
  /// Packs a picture (RGBA, top row first) into the atlas; the name finds it again.
  SpritePtr addSprite(std::string name, int width, int height, const std::uint8_t* rgbaTopDown,
                      Vec4 border = Vec4(0.0f), float pixelsPerUnit = 1.0f);
  /// Null when no sprite has that name.
  SpritePtr findSprite(std::string_view name) const;

  // Layout.
  /// Brings every changed rectangle, group and fitter (and what depends on them) up to date.
  void layout();
  /// Benchmarks' baseline: lay out every element and rebuild every graphic each frame.
  bool layoutEverythingEveryFrame = false;

  // Drawing.
  /// Every screen-space canvas in sorting order, over a window of the given size.
  void drawScreen(ScreenDrawList& list, int screenWidth, int screenHeight);
  /// World-space canvases whose layer the camera sees.
  void addWorldCanvases(const Camera& camera, ViewPacket& view);
  /// The last drawing's figures (layout counted since the drawing before).
  const InterfaceStats& lastFrameStats() const { return lastStats_; }

  // Pointers.
  /// Pixels a pointer must move after a press before a drag begins.
  float dragThreshold = 10.0f;
  /// The topmost element taking pointers at a screen point, or null.
  GameObject* raycast(Vec2 screenPoint);
  /// Whether the pointer (the mouse, or a touch id) is over an element.
  bool isPointerOverInterface(int pointerId = PointerEventData::kMouse) const;
  /// Whether the pointer's press, still held, came down on an element that
  /// takes presses (a button, a slider, a scroll view...): that press is the
  /// interface's, so the game does not also read it (a tap on the pause button
  /// does not steer). False for a pointer not pressed, and for the steering
  /// keys' virtual finger.
  bool pressBeganOnInteractive(int pointerId) const;
  /// The element with keyboard focus (a text field), or null.
  GameObject* selected() const { return selected_.get(); }
  void setSelected(GameObject* object);

  // Focus navigation (keys and gamepad; see FocusScope).
  /// The focused element of the topmost navigable screen, or null.
  Selectable* focused() const { return navigator_.focused(); }
  /// Whether its ring shows (the focus was moved by keys or a pad, not a pointer).
  bool focusRingShown() const { return navigator_.ringShown(); }
  /// Gives an element the focus on its screen, with the ring or without.
  void focus(Selectable* element, bool showRing = true) { navigator_.focus(element, showRing); }
  /// The topmost navigable screen, or null.
  FocusScope* topFocusScope() const { return navigator_.top(); }

  /// Pixels of the window's edges the platform says are covered (0 on the desktop).
  SafeAreaInsets safeArea() const;

  // Frame hooks.
  void afterInput() override;

  // Registration, by the interface's components.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  void add(FocusScope& scope) { navigator_.add(scope); }
  void remove(FocusScope& scope) { navigator_.remove(scope); }
  void add(SafeArea& area);
  void remove(SafeArea& area);
  void queueLayout(RectTransform& rect);
  void queueGroup(LayoutGroup& group);
  void queueFitter(ContentSizeFitter& fitter);
  /// What an element needs changed (its text): its parent's group and its own fitter lay out again.
  void preferredSizeChanged(RectTransform& rect);
  /// Elements appeared, went or changed activity: groups lay out again.
  void structureChanged() { structureChanged_ = true; }

private:
  struct Pointer {
    int id = 0;
    PointerEventData data;
    std::vector<Handle<GameObject>> hovered;
    bool seen = false;
    bool pressTaken = false; // the held press came down on an element that takes presses
  };
  struct DrawState {
    float alpha = 1.0f;
    bool interactable = true;
    int stencil = 0;
    DrawEffect effect;
  };

  void updateCanvas(Canvas& canvas, int screenWidth, int screenHeight);
  void fitSafeAreas();
  void sortCanvases();
  void relayout(RectTransform& rect, bool force);
  /// What changed since the last layout (layout() adds everything when asked to).
  void layoutChanged();
  void rectChanged(RectTransform& rect, bool sizeChanged);
  void layoutAll(Transform& t);
  void drawTree(Transform& t, ScreenDrawList& list, DrawState state, float pixelScale);
  void emit(Graphic& g, ScreenDrawList& list, const DrawState& state, float pixelScale);
  void ensureMesh(Graphic& g, float pixelScale);
  void emitWorld(Transform& t, float alpha, float pixelScale);
  GameObject* raycastTree(Transform& t, Vec2 p, bool blocks);

  Pointer& pointer(int id);
  void press(Pointer& p);
  void release(Pointer& p);
  void drag(Pointer& p);
  void enterExit(Pointer& p, GameObject* target);
  void routeMouse(const InputState& in);

  World& world_;
  std::shared_ptr<TextureAtlas> atlas_;
  FontPtr font_, bold_;
  AtlasRegion white_;
  std::unordered_map<std::string, SpritePtr> sprites_;
  int overlayId_ = 0, contributorId_ = 0;

  std::vector<Canvas*> canvases_; // enabled, in sorting order
  std::uint64_t nextCanvasOrder_ = 1;
  std::vector<Handle<RectTransform>> dirty_;
  std::vector<Handle<RectTransform>> dirtyScratch_;
  std::vector<Handle<LayoutGroup>> groups_;
  std::vector<Handle<ContentSizeFitter>> fitters_;
  bool structureChanged_ = false;
  std::vector<LayoutGroup*> groupScratch_;         // structure changes: the groups and fitters
  std::vector<ContentSizeFitter*> fitterScratch_;  // to lay out again, reused

  std::vector<Pointer> pointers_;
  Handle<GameObject> selected_;
  FocusNavigator navigator_;
  std::vector<SafeArea*> safeAreas_;

  // Per frame, reused.
  std::vector<ScreenVertex> vertexScratch_;
  long worldFrame_ = -1;
  std::vector<TrailVertex> worldVertices_;
  struct WorldRun {
    TexturePtr texture;
    std::uint32_t first, count;
    int layer;
  };
  std::vector<WorldRun> worldRuns_;
  int worldLayer_ = 0;
  InterfaceStats stats_, lastStats_;
};

} // namespace engine::ui
