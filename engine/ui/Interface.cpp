/*
 * Lays out and draws the canvases registered with it and routes pointers to their elements.
 * Changed rectangles, groups and fitters wait in queues that layoutChanged works off in rounds, so
 * drawing and hit tests read settled rectangles. afterInput lays out, then turns touches and the
 * mouse into enter, press, drag, release and scroll calls on handlers found by walking up from the
 * element hit. drawScreen lays out again and walks the screen canvases into the draw list, while
 * addWorldCanvases collects the world ones once a frame and copies them for each camera. Both
 * drawing paths share the graphics' cached meshes.
 */
#include "engine/ui/Interface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

/// Calls fn on every active component of the object that handles H; true if any did.
template <class H, class F>
bool execute(GameObject* go, F&& fn) {
  if (!go) return false;
  bool any = false;
  // By index: a handler may add components.
  for (std::size_t i = 0; i < go->components().size(); ++i) {
    Component* c = go->components()[i].get();
    if (c->destroyRequested() || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) {
      fn(*h);
      any = true;
    }
  }
  return any;
}

// Applies the same tests as execute without calling anything, so an object found by handlerFor is
// one on which execute reaches a handler.
template <class H>
bool handles(GameObject* go) {
  for (const auto& c : go->components())
    if (!c->destroyRequested() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

/// The object itself or its nearest ancestor with a handler for H.
template <class H>
GameObject* handlerFor(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject().activeInHierarchy() && handles<H>(&t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Returns the object that handled the call, not the one it started from; press keeps it as the
// pressed object. Null when no ancestor handles H.
template <class H, class F>
GameObject* executeHierarchy(GameObject* go, F&& fn) {
  GameObject* target = handlerFor<H>(go);
  if (target) execute<H>(target, fn);
  return target;
}

/// A vertex's colour as drawn: times the graphic's colour (packed: the graphic's
/// colour already packed, for the common white vertex), or for its own colours
/// times the graphic's alpha only.
std::uint32_t shade(const UiVertex& v, const Color& c, std::uint32_t packed) {
  if (v.color == 0xFFFFFFFFu && !v.ownColor) return packed;
  packed = v.color;
  // Red sits in the lowest byte and alpha in the highest: 0x800000FF is red at about half alpha.
  Color own(static_cast<float>(packed & 0xFF) / 255.0f, static_cast<float>((packed >> 8) & 0xFF) / 255.0f,
            static_cast<float>((packed >> 16) & 0xFF) / 255.0f, static_cast<float>(packed >> 24) / 255.0f);
  if (v.ownColor) return color::pack(Color(own.x, own.y, own.z, own.w * c.w));
  return color::pack(own * c);
}

// Accepts null and looks at the component's own switch only; the tree walks test separately
// whether the object is active.
bool enabledHere(const Component* c) { return c && c->enabled(); }

} // namespace

// ---------------------------------------------------------------- set-up

Interface::Interface(World& world)
    : world_(world), atlas_(std::make_shared<TextureAtlas>(1024, kAtlasPageLimit)), navigator_(world, *this) {
  font_ = Font::loadDefault(atlas_, false);
  bold_ = Font::loadDefault(atlas_, true);
  const std::uint8_t white[4 * 4 * 4] = {
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  // A patch of 4 by 4 texels rather than one: ensureMesh points at its centre, so filtering
  // between neighbouring texels still reads pure white.
  white_ = atlas_->addRgba(4, 4, white);
  if (auto* rendering = world_.findModule<Rendering>()) {
    overlayId_ = rendering->addOverlayDrawer([this](ScreenDrawList& list, int w, int h) { drawScreen(list, w, h); });
    contributorId_ =
        rendering->addViewContributor([this](const Camera& camera, ViewPacket& view) { addWorldCanvases(camera, view); });
  }
}

Interface::~Interface() {
  // Looked up again because the module may be gone by now. Both callbacks hold this object's
  // address, so they have to be unregistered before it dies.
  if (auto* rendering = world_.findModule<Rendering>()) {
    rendering->removeOverlayDrawer(overlayId_);
    rendering->removeViewContributor(contributorId_);
  }
}

SpritePtr Interface::addSprite(std::string name, int width, int height, const std::uint8_t* rgba, Vec4 border,
                               float pixelsPerUnit) {
  AtlasRegion r = atlas_->addRgba(width, height, rgba);
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = r.texture;
  s->uv = r.uv;
  s->size = Vec2(static_cast<float>(width), static_cast<float>(height));
  s->border = border;
  s->pixelsPerUnit = pixelsPerUnit;
  // A second sprite of the same name replaces the entry in the map; whoever holds the earlier one
  // keeps it. The name is moved here, after its copy was taken above.
  sprites_[std::move(name)] = s;
  return s;
}

SpritePtr Interface::findSprite(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- registration

void Interface::add(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) != canvases_.end()) return;
  // Breaks ties between equal sorting orders. A canvas removed and added again gets a higher
  // number, so it then draws above its equals.
  c.order_ = nextCanvasOrder_++;
  c.screenWidth_ = c.screenHeight_ = 0; // size it again
  canvases_.push_back(&c);
}

void Interface::remove(Canvas& c) { std::erase(canvases_, &c); }

void Interface::add(SafeArea& a) {
  if (std::find(safeAreas_.begin(), safeAreas_.end(), &a) == safeAreas_.end()) safeAreas_.push_back(&a);
}
void Interface::remove(SafeArea& a) { std::erase(safeAreas_, &a); }

SafeAreaInsets Interface::safeArea() const {
  const Screen* screen = world_.findModule<Screen>();
  return screen ? screen->safeArea() : SafeAreaInsets{};
}

// Has to run after updateCanvas, as the insets are applied with the root canvas's current scale
// factor, and before layout, so that rectangles changed here settle in the same frame.
void Interface::fitSafeAreas() {
  if (safeAreas_.empty()) return;
  SafeAreaInsets insets = safeArea();
  for (SafeArea* a : safeAreas_) {
    auto* r = a->getComponent<RectTransform>();
    Canvas* c = r ? r->rootCanvas() : nullptr;
    if (c && c->isScreenSpace()) a->apply(insets, c->scaleFactor());
  }
}

void Interface::sortCanvases() {
  // Every frame (sorting orders are plain fields); a few canvases, mostly in order already.
  auto before = [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
  };
  // Insertion sort: a canvas moves down past those it sorts before, and a list already in order
  // costs one comparison per canvas.
  for (std::size_t i = 1; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i];
    std::size_t j = i;
    for (; j > 0 && before(c, canvases_[j - 1]); --j) canvases_[j] = canvases_[j - 1];
    canvases_[j] = c;
  }
}

void Interface::queueLayout(RectTransform& r) {
  r.queued_ = true;
  // The queues hold handles, so an element destroyed before the next layout reads as null there
  // and is passed over.
  dirty_.emplace_back(r);
}

void Interface::queueGroup(LayoutGroup& g) {
  if (g.queued_) return;
  g.queued_ = true;
  groups_.emplace_back(g);
}

void Interface::queueFitter(ContentSizeFitter& f) {
  if (f.queued_) return;
  f.queued_ = true;
  fitters_.emplace_back(f);
}

// Queues work and computes nothing: the next layoutChanged arranges. The parent's group comes into
// it because it may place this element by its preferred size.
void Interface::preferredSizeChanged(RectTransform& r) {
  if (RectTransform* parent = r.parentRect(); parent && enabledHere(parent->layoutGroup_))
    queueGroup(*parent->layoutGroup_);
  if (enabledHere(r.fitter_)) queueFitter(*r.fitter_);
  if (enabledHere(r.layoutGroup_)) queueGroup(*r.layoutGroup_); // its own size feeds its parent
}

// ---------------------------------------------------------------- layout

void Interface::updateCanvas(Canvas& c, int w, int h) {
  if (!c.isScreenSpace() || !c.rect_ || !c.isRoot()) return;
  auto* scaler = c.getComponent<CanvasScaler>();
  float s = scaler && scaler->enabled() ? scaler->scaleFactorFor(w, h) : 1.0f;
  // Nothing to do while scale and screen size stay the same. Adding a canvas zeroes its stored
  // size, which gets it past this test.
  if (s == c.scaleFactor_ && w == c.screenWidth_ && h == c.screenHeight_) return;
  bool rescaled = s != c.scaleFactor_;
  c.scaleFactor_ = s;
  c.screenWidth_ = w;
  c.screenHeight_ = h;
  // The root covers the screen: canvas units scaled to pixels, centred.
  RectTransform& root = *c.rect_;
  // A screen of 1920 by 1080 at scale 2 gives a root of 960 by 540 units, placed at pixel (960,
  // 540) and scaled by 2, so it covers the screen exactly.
  Vec2 size(static_cast<float>(w) / s, static_cast<float>(h) / s);
  root.anchorMin_ = root.anchorMax_ = root.pivot_ = Vec2(0.5f);
  root.anchoredPosition_ = Vec2(0.0f);
  root.sizeDelta_ = size;
  Transform& t = root.transform();
  t.setLocalPosition(Vec3(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0.0f));
  t.setLocalRotation(Quat(1, 0, 0, 0));
  t.setLocalScale(Vec3(s, s, 1.0f));
  root.changed();
  // Meshes follow the new pixel size by themselves (ensureMesh compares it); the
  // preferred sizes of text change with it, so groups lay out again.
  if (rescaled) structureChanged_ = true;
}

// Despite its name, sizeChanged is also true for a forced pass and for a moved pivot: the mesh is
// in units local to the pivot, so it has to be rebuilt then too.
void Interface::rectChanged(RectTransform& r, bool sizeChanged) {
  ++stats_.laidOut;
  if (!sizeChanged) return;
  if (enabledHere(r.graphic_)) r.graphic_->setVerticesDirty();
  if (enabledHere(r.layoutGroup_)) queueGroup(*r.layoutGroup_);
  if (enabledHere(r.fitter_) && r.graphic_) queueFitter(*r.fitter_); // wrapped text needs another height
}

// Brings one rectangle up to date, with dirty ancestors first, since its size and place derive
// from the parent's. The rectangle is kept relative to the element's own pivot, so moving an
// element changes its transform but not its rectangle, and its children need no new layout.
void Interface::relayout(RectTransform& r, bool force) {
  if (!r.dirty_ && !force) return;
  RectTransform* parent = r.parentRect();
  if (parent && parent->dirty_) {
    relayout(*parent, false); // lays this one out too
    // A parent whose rectangle comes out unchanged does not go down to its children, so this one
    // may still be waiting.
    if (!r.dirty_) return;
  }
  Rect next;
  if (!parent) {
    next = {-r.sizeDelta_.x * r.pivot_.x, -r.sizeDelta_.y * r.pivot_.y, r.sizeDelta_.x, r.sizeDelta_.y};
  } else {
    const Rect& pr = parent->rect_;
    Vec2 ps = pr.size();
    // Example along x: a parent 200 wide from -100, anchors 0 and 1, size delta -20, pivot 0.5 and
    // anchored position 5 give a size of 180, a reference of 0, a local position of 5 and a
    // rectangle starting at -90.
    Vec2 size = (r.anchorMax_ - r.anchorMin_) * ps + r.sizeDelta_;
    Vec2 reference = pr.min() + ps * (r.anchorMin_ + (r.anchorMax_ - r.anchorMin_) * r.pivot_);
    Vec2 p = reference + r.anchoredPosition_;
    Transform& t = r.transform();
    const Vec3& lp = t.localPosition();
    // Written only when x or y differ; z is not part of the layout and is carried over.
    if (lp.x != p.x || lp.y != p.y) t.setLocalPosition(Vec3(p, lp.z));
    next = {-size.x * r.pivot_.x, -size.y * r.pivot_.y, size.x, size.y};
  }
  bool sizeChanged = next.width != r.rect_.width || next.height != r.rect_.height;
  bool rectMoved = !(next == r.rect_);
  r.rect_ = next;
  r.dirty_ = false;
  rectChanged(r, sizeChanged || rectMoved || force);
  // Children hang on this rectangle: they follow whenever it changed.
  if (rectMoved || force) {
    for (Transform* child : r.transform().children())
      if (auto* cr = child->gameObject().getComponent<RectTransform>()) relayout(*cr, true);
  }
}

// Only marks and queues the whole subtree; the forced relayout and layoutChanged that follow in
// layout do the computing.
void Interface::layoutAll(Transform& t) {
  if (auto* r = t.gameObject().getComponent<RectTransform>()) {
    r->dirty_ = true;
    if (enabledHere(r->layoutGroup_)) queueGroup(*r->layoutGroup_);
    if (enabledHere(r->fitter_)) queueFitter(*r->fitter_);
    if (enabledHere(r->graphic_)) r->graphic_->setVerticesDirty();
  }
  for (Transform* c : t.children()) layoutAll(*c);
}

void Interface::layout() {
  if (layoutEverythingEveryFrame) {
    for (Canvas* c : canvases_) {
      // Nested canvases are reached through their root, so starting from them as well would repeat
      // the work.
      if (!c->isRoot()) continue;
      layoutAll(c->transform());
      if (c->rect_) relayout(*c->rect_, true);
    }
  }
  layoutChanged();
}

void Interface::layoutChanged() {
  // Queues the groups and fitters under each canvas. Those below a nested canvas are found twice,
  // but their queued_ flag lets them in once.
  if (structureChanged_) {
    structureChanged_ = false;
    for (Canvas* c : canvases_) {
      groupScratch_.clear();
      c->gameObject().getComponentsInChildren<LayoutGroup>(groupScratch_);
      for (LayoutGroup* g : groupScratch_) queueGroup(*g);
      fitterScratch_.clear();
      c->gameObject().getComponentsInChildren<ContentSizeFitter>(fitterScratch_);
      for (ContentSizeFitter* f : fitterScratch_) queueFitter(*f);
    }
  }
  // Rectangles, then the groups and fitters that read them (which may change
  // rectangles again): a few rounds settle any nesting met in practice.
  for (int round = 0; round < 8; ++round) {
    // Works on a swapped-out list, because laying out may queue more rectangles; those collect in
    // dirty_ for the next round.
    dirtyScratch_.swap(dirty_);
    dirty_.clear();
    for (auto& h : dirtyScratch_) {
      RectTransform* r = h.get();
      if (!r) continue;
      r->queued_ = false;
      relayout(*r, false);
    }
    dirtyScratch_.clear();
    // With no group or fitter waiting, the rectangles alone decide: finished if none were queued
    // meanwhile, otherwise another round. Rectangles still queued after the eighth round stay for
    // the next call.
    if (groups_.empty() && fitters_.empty()) {
      if (dirty_.empty()) break;
      continue;
    }
    // Fitters first (a fitted content's size feeds nothing above it), then groups.
    for (std::size_t i = 0; i < fitters_.size(); ++i)
      if (ContentSizeFitter* f = fitters_[i].get()) {
        // Cleared before the call, so that a change made by fit can queue the fitter again. The
        // loop rereads the size, so entries added during it are handled in this same pass.
        f->queued_ = false;
        if (f->isActiveAndEnabled()) f->fit();
      }
    fitters_.clear();
    for (std::size_t i = 0; i < groups_.size(); ++i)
      if (LayoutGroup* g = groups_[i].get()) {
        g->queued_ = false;
        if (g->isActiveAndEnabled()) g->arrange();
      }
    groups_.clear();
    if (dirty_.empty()) break;
  }
}

// ---------------------------------------------------------------- drawing

void Interface::ensureMesh(Graphic& g, float pixelScale) {
  // The mesh is kept while its shape, its pixel scale and the atlas pictures it shows are all
  // still good. The built scale starts at 0, so a first drawing at a real scale builds it.
  if (!g.meshDirty_ && g.builtPixelScale_ == pixelScale && !layoutEverythingEveryFrame &&
      !(g.showsCachedPictures_ && g.meshOutdated()))
    return;
  g.mesh_.clear();
  MeshContext ctx{this, pixelScale, white_.texture, Vec2(white_.uv.x + white_.uv.width * 0.5f,
                                                          white_.uv.y + white_.uv.height * 0.5f)};
  g.populateMesh(g.mesh_, ctx);
  // Asked straight after building, because the answer describes the triangles just made: a text
  // may hold glyphs one time and none the next.
  g.showsCachedPictures_ = g.usesCachedPictures();
  g.meshDirty_ = false;
  g.builtPixelScale_ = pixelScale;
  ++stats_.meshesRebuilt;
}

// Repeats the layout already done in afterInput, so that changes made between input and drawing
// show in this frame. Scales come first, then safe areas, which read them, then the rectangles.
void Interface::drawScreen(ScreenDrawList& list, int w, int h) {
  sortCanvases();
  for (Canvas* c : canvases_) updateCanvas(*c, w, h);
  fitSafeAreas();
  layout();
  // The focus ring follows its element wherever this frame moved it.
  navigator_.placeRing();
  // Settles what placing the ring changed. Calling layout here would repeat the full walk when
  // layoutEverythingEveryFrame is on.
  layoutChanged();
  std::size_t commandsBefore = list.commands().size();
  std::size_t verticesBefore = list.vertices().size();
  // Elements set their own effects on the list, so the one found at the start is put back
  // afterwards for whatever is drawn next.
  DrawEffect base = list.effect();
  for (Canvas* c : canvases_) {
    if (!c->isScreenSpace() || !c->isRoot()) continue;
    DrawState state;
    drawTree(c->transform(), list, state, c->pixelScale());
  }
  list.setEffect(base);
  stats_.drawCalls += static_cast<int>(list.commands().size() - commandsBefore);
  stats_.vertices += static_cast<int>(list.vertices().size() - verticesBefore);
  // A frame's figures: the layout since the last drawing, and this drawing.
  lastStats_ = stats_;
  stats_ = {};
}

// Draws an element, then its children in order, so later siblings cover earlier ones. The state
// comes by value: alpha, interactable and stencil changed here reach the children but not the
// siblings.
void Interface::drawTree(Transform& t, ScreenDrawList& list, DrawState state, float pixelScale) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  auto* r = go.getComponent<RectTransform>();
  if (!r) return; // not part of the interface
  if (CanvasGroup* g = r->group_; g && g->enabled()) {
    // Group alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25. A group that ignores its
    // parents starts afresh with its own value.
    state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
    state.interactable = g->ignoreParentGroups ? g->interactable : state.interactable && g->interactable;
  }
  // Done before the alpha test returns, so an element faded to nothing still learns whether its
  // groups let it interact.
  if (Selectable* s = r->selectable_) s->setGroupsInteractable(state.interactable);
  if (state.alpha <= 0.001f) return;

  Graphic* graphic = enabledHere(r->graphic_) ? r->graphic_ : nullptr;
  bool clip = enabledHere(r->rectMask_);
  Mask* mask = enabledHere(r->mask_) ? r->mask_ : nullptr;
  if (clip) {
    auto c = r->worldCorners();
    // The clip is upright, so a turned rectangle clips to the box around its corners: a square of
    // side 100 turned by 45 degrees gives a box about 141 wide.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    list.pushClip({x0, y0, x1 - x0, y1 - y0});
  }
  DrawState inner = state;
  // Each nested mask counts one higher. The outermost tests for 0 and raises its shape to 1, where
  // its children draw; a mask among them tests for 1 and raises to 2. A mask needs a graphic for
  // its shape, and without one the children draw unmasked.
  if (mask && graphic) {
    // Raise the stencil inside the mask's shape; what lies below tests for it.
    DrawState writing = state;
    writing.effect.compare = StencilCompare::equal;
    writing.effect.reference = state.stencil;
    writing.effect.op = StencilOp::increment;
    writing.effect.colorWrite = mask->showMaskGraphic;
    emit(*graphic, list, writing, pixelScale);
    inner.stencil = state.stencil + 1;
    inner.effect = DrawEffect{};
    inner.effect.compare = StencilCompare::equal;
    inner.effect.reference = inner.stencil;
  } else if (graphic) {
    emit(*graphic, list, state, pixelScale);
  }
  for (Transform* child : t.children()) drawTree(*child, list, inner, pixelScale);
  if (mask && graphic) {
    // Draws the mask's shape once more, without colour, to lower the stencil to its earlier value.
    // Otherwise siblings drawn later would find a raised count inside this shape and fail their
    // own test.
    DrawState undo = state;
    undo.effect.compare = StencilCompare::equal;
    undo.effect.reference = inner.stencil;
    undo.effect.op = StencilOp::decrement;
    undo.effect.colorWrite = false;
    emit(*graphic, list, undo, pixelScale);
  }
  if (clip) list.popClip();
}

void Interface::emit(Graphic& g, ScreenDrawList& list, const DrawState& state, float pixelScale) {
  Color c = g.color_ * g.tint_;
  c.w *= state.alpha;
  // A mask's shape has to reach the stencil even when its colour is fully transparent, so such
  // drawings skip the alpha test below.
  bool stencilWrite = state.effect.op != StencilOp::keep;
  if (c.w <= 0.001f && !stencilWrite) return;
  ensureMesh(g, pixelScale);
  if (g.mesh_.empty()) return;
  ++stats_.graphics;

  DrawEffect effect = state.effect;
  if (const Material* m = g.material_.get()) {
    // Replaces the comparison only below a mask, and not while a mask writes its shape, where
    // another comparison would upset the nesting count.
    if (state.stencil > 0 && m->hasInt("StencilComp") && !stencilWrite)
      effect.compare = static_cast<StencilCompare>(std::clamp(m->getInt("StencilComp"), 0, 8));
    // Canvas units to whole pixels: a radius of 8 at a pixel scale of 1.5 blurs by 12. Negative
    // values count as 0.
    if (m->hasInt("Radius")) effect.blurRadius = std::max(0, static_cast<int>(std::lround(m->getInt("Radius") * pixelScale)));
  }
  list.setEffect(effect);

  const Mat4& m = g.transform().localToWorldMatrix();
  Vec2 snap(0.0f);
  if (g.snapsToPixels()) {
    Vec2 o(m[3][0], m[3][1]);
    // One offset for the whole mesh, taken from the element's origin: an origin at x 10.4 shifts
    // all vertices by -0.4, so the shape keeps its proportions.
    snap = Vec2(std::round(o.x), std::round(o.y)) - o;
  }
  vertexScratch_.clear();
  const std::uint32_t packed = color::pack(c);
  for (const UiVertex& v : g.mesh_.vertices) {
    Vec4 p = m * Vec4(v.position, 0.0f, 1.0f);
    vertexScratch_.push_back({Vec2(p.x, p.y) + snap, v.uv, shade(v, c, packed)});
  }
  if (g.showsCachedPictures_) g.meshDrawn();
  // The vertices go in once for all runs. The mesh's indices count from its own first vertex, so
  // each run passes base along; runs differ in the texture they use.
  std::uint32_t base = list.addVertices(vertexScratch_.data(), vertexScratch_.size());
  for (const UiMesh::Run& run : g.mesh_.runs)
    list.addIndices(g.mesh_.indices.data() + run.firstIndex, run.indexCount, base, run.texture);
}

void Interface::addWorldCanvases(const Camera& camera, ViewPacket& view) {
  long frame = world_.time().frameCount();
  // Runs once per camera, but the first call in a frame lays out and collects the triangles for
  // all of them; later cameras reuse the result.
  if (worldFrame_ != frame) {
    worldFrame_ = frame;
    worldVertices_.clear();
    worldRuns_.clear();
    layout();
    for (Canvas* c : canvases_) {
      if (c->isScreenSpace() || !c->isRoot()) continue;
      // The whole canvas takes the layer of its root object, whatever layers the elements below it
      // have.
      worldLayer_ = c->gameObject().layer();
      emitWorld(c->transform(), 1.0f, c->pixelScale());
    }
  }
  for (const WorldRun& run : worldRuns_) {
    // A layer is one bit of the camera's mask: layer 5 shows when bit 5 is set. The & 31 keeps the
    // shift within 32 bits.
    if (((camera.cullingMask >> (run.layer & 31)) & 1u) == 0) continue;
    auto first = static_cast<std::uint32_t>(view.interfaceVertices.size());
    view.interfaceVertices.insert(view.interfaceVertices.end(), worldVertices_.begin() + run.first,
                                  worldVertices_.begin() + run.first + run.count);
    // Joins a run to the last batch when the texture matches and the vertices follow on directly,
    // which keeps the drawing order.
    if (!view.interfaceBatches.empty() && view.interfaceBatches.back().texture == run.texture &&
        view.interfaceBatches.back().first + view.interfaceBatches.back().count == first)
      view.interfaceBatches.back().count += run.count;
    else
      view.interfaceBatches.push_back({run.texture, first, run.count});
  }
}

// The world counterpart of drawTree. It carries group alpha down, but applies no clips, stencil
// masks or material effects.
void Interface::emitWorld(Transform& t, float alpha, float pixelScale) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  auto* r = go.getComponent<RectTransform>();
  if (!r) return;
  if (CanvasGroup* g = r->group_; g && g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  if (alpha <= 0.001f) return;
  if (Graphic* g = enabledHere(r->graphic_) ? r->graphic_ : nullptr) {
    Color c = g->color_ * g->tint_;
    c.w *= alpha;
    if (c.w > 0.001f) {
      ensureMesh(*g, pixelScale);
      if (g->showsCachedPictures_) g->meshDrawn();
      const Mat4& m = g->transform().localToWorldMatrix();
      for (const UiMesh::Run& run : g->mesh_.runs) {
        auto first = static_cast<std::uint32_t>(worldVertices_.size());
        // Writes the triangles out without indices: a quad of 4 vertices and 6 indices becomes 6
        // vertices. A run can then be copied or joined as a plain range.
        for (std::uint32_t i = 0; i < run.indexCount; ++i) {
          const UiVertex& v = g->mesh_.vertices[g->mesh_.indices[run.firstIndex + i]];
          worldVertices_.push_back({Vec3(m * Vec4(v.position, 0.0f, 1.0f)), shade(v, c, color::pack(c)), v.uv});
        }
        // The layer has to match as well, because addWorldCanvases shows or skips a run as a
        // whole.
        if (!worldRuns_.empty() && worldRuns_.back().texture == run.texture && worldRuns_.back().layer == worldLayer_)
          worldRuns_.back().count += run.indexCount;
        else
          worldRuns_.push_back({run.texture, first, run.indexCount, worldLayer_});
      }
    }
  }
  for (Transform* child : t.children()) emitWorld(*child, alpha, pixelScale);
}

// ---------------------------------------------------------------- pointers

GameObject* Interface::raycast(Vec2 p) {
  sortCanvases();
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    Canvas* c = *it;
    if (!c->isScreenSpace() || !c->isRoot()) continue;
    if (GameObject* hit = raycastTree(c->transform(), p, true)) return hit;
  }
  return nullptr;
}

// Reverses the drawing order: children from last to first, then the element itself, so what is
// seen on top is hit first. Alpha plays no part here, so a fully faded element can still be hit
// unless a group turns its raycasts off.
GameObject* Interface::raycastTree(Transform& t, Vec2 p, bool blocks) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return nullptr;
  auto* r = go.getComponent<RectTransform>();
  if (!r) return nullptr;
  if (CanvasGroup* g = r->group_; g && g->enabled())
    blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
  bool inside = r->containsWorldPoint(p);
  Graphic* graphic = enabledHere(r->graphic_) ? r->graphic_ : nullptr;
  // Outside a mask nothing below it is visible, so the whole subtree is passed over. Without a
  // mask, children reaching beyond their parent's rectangle can still be hit.
  if ((enabledHere(r->rectMask_) || enabledHere(r->mask_)) && !inside) return nullptr;
  if (enabledHere(r->mask_) && graphic && !graphic->hitTest(r->worldToLocal(p))) return nullptr;
  const auto& children = t.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = raycastTree(**it, p, blocks)) return hit;
  if (graphic && blocks && graphic->raycastTarget && inside && graphic->hitTest(r->worldToLocal(p))) return &go;
  return nullptr;
}

bool Interface::isPointerOverInterface(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return p.data.hit.get() != nullptr;
  return false;
}

bool Interface::pressBeganOnInteractive(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return p.pressTaken;
  return false;
}

void Interface::setSelected(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // Stored before the callbacks, so a handler that asks for the selection sees the new one.
  // Selecting the same object again returned above and calls nobody.
  selected_ = object;
  if (old) execute<SelectHandler>(old, [](SelectHandler& h) { h.onDeselect(); });
  if (object) execute<SelectHandler>(object, [](SelectHandler& h) { h.onSelect(); });
}

// Finds the pointer's state or starts a new one. It lasts between frames, because press, drag and
// hover calls compare with what happened before.
Interface::Pointer& Interface::pointer(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  pointers_.back().data.pointerId = id;
  return pointers_.back();
}

void Interface::enterExit(Pointer& p, GameObject* target) {
  PointerEventData& e = p.data;
  GameObject* current = e.pointerEnter.get();
  // With nothing under the pointer, or the earlier element destroyed, there is no path to compare.
  // The hovered list still knows the ancestors that were entered, so they get their exit.
  if (!target || !current) {
    for (auto& h : p.hovered)
      if (GameObject* o = h.get()) execute<PointerExitHandler>(o, [&](PointerExitHandler& x) { x.onPointerExit(e); });
    p.hovered.clear();
    e.pointerEnter.reset();
    if (!target) return;
    current = nullptr;
  }
  if (current == target) return;
  // Leave what is not shared with the new element's ancestry, enter what is new.
  Transform* common = nullptr;
  // Finds the nearest shared ancestor. Moving between two buttons of one panel, the first button
  // exits and the second enters, while the panel, still under the pointer, hears nothing.
  if (current)
    for (Transform* a = &current->transform(); a && !common; a = a->parent())
      for (Transform* b = &target->transform(); b; b = b->parent())
        if (a == b) {
          common = a;
          break;
        }
  if (current) {
    for (Transform* t = &current->transform(); t && t != common; t = t->parent()) {
      GameObject* o = &t->gameObject();
      execute<PointerExitHandler>(o, [&](PointerExitHandler& x) { x.onPointerExit(e); });
      std::erase_if(p.hovered, [o](const Handle<GameObject>& h) { return h.get() == o || !h.get(); });
    }
  }
  e.pointerEnter = target;
  for (Transform* t = &target->transform(); t && t != common; t = t->parent()) {
    GameObject* o = &t->gameObject();
    execute<PointerEnterHandler>(o, [&](PointerEnterHandler& x) { x.onPointerEnter(e); });
    p.hovered.emplace_back(*o);
  }
}

void Interface::press(Pointer& p) {
  PointerEventData& e = p.data;
  GameObject* hit = e.hit.get();
  e.eligibleForClick = true;
  e.delta = Vec2(0.0f);
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  // A press on something that cannot be selected clears the selection, which is how a focused
  // field loses its focus. This comes before the down handlers, so that InputField::onPointerDown
  // can drop the selection again.
  setSelected(handlerFor<SelectHandler>(hit));

  GameObject* pressed = executeHierarchy<PointerDownHandler>(hit, [&](PointerDownHandler& h) { h.onPointerDown(e); });
  // An element that handles clicks but not presses still has to be remembered, or release would
  // find nothing to click.
  if (!pressed) pressed = handlerFor<PointerClickHandler>(hit);
  double now = world_.time().unscaledTime();
  if (pressed && pressed == e.pointerPress.get() && now - e.pressTime < 0.3) ++e.clickCount;
  else e.clickCount = 1;
  e.pressTime = now;
  e.pointerPress = pressed;
  e.rawPointerPress = hit;
  // May be another object than the pressed one, such as a scrolling list around a button; drag
  // settles which of them keeps the pointer.
  e.pointerDrag = handlerFor<DragHandler>(hit);
  p.pressTaken = pressed || e.pointerDrag.get();
  if (GameObject* d = e.pointerDrag.get())
    execute<InitializePotentialDragHandler>(d, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(e); });
  navigator_.pointerPressed(hit);
}

void Interface::release(Pointer& p) {
  PointerEventData& e = p.data;
  GameObject* hit = e.hit.get();
  GameObject* pressed = e.pointerPress.get();
  if (pressed) execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
  GameObject* clickTarget = handlerFor<PointerClickHandler>(hit);
  // A click needs the release to land on the same handler as the press, so sliding off a button
  // before letting go cancels it.
  if (pressed && pressed == clickTarget && e.eligibleForClick)
    execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.onPointerClick(e); });
  if (GameObject* d = e.pointerDrag.get(); d && e.dragging)
    execute<EndDragHandler>(d, [&](EndDragHandler& h) { h.onEndDrag(e); });
  e.eligibleForClick = false;
  e.pointerPress.reset();
  e.rawPointerPress.reset();
  e.pointerDrag.reset();
  e.dragging = false;
  p.pressTaken = false;
}

void Interface::drag(Pointer& p) {
  PointerEventData& e = p.data;
  GameObject* d = e.pointerDrag.get();
  if (!d || e.delta == Vec2(0.0f)) return;
  if (!e.dragging) {
    // Measured from where the press began, not from the last frame, so a slow drag gets past the
    // threshold as well.
    float moved = glm::length(e.position - e.pressPosition);
    if (e.useDragThreshold && moved < dragThreshold) return;
    execute<BeginDragHandler>(d, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
    e.dragging = true;
  }
  // A drag takes the pointer from what was pressed: no click follows.
  if (GameObject* pressed = e.pointerPress.get(); pressed && pressed != d) {
    execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.onPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress.reset();
    e.rawPointerPress.reset();
  }
  // Read again, because the handlers called above may have destroyed the dragged object.
  if ((d = e.pointerDrag.get())) execute<DragHandler>(d, [&](DragHandler& h) { h.onDrag(e); });
}

void Interface::afterInput() {
  atlas_->beginFrame();
  const InputState& in = world_.input();
  int w = std::max(1, in.screenWidth), h = std::max(1, in.screenHeight);
  // Layout comes before the pointers, so that raycasts test the rectangles as they stand after the
  // latest changes.
  sortCanvases();
  for (Canvas* c : canvases_) updateCanvas(*c, w, h);
  fitSafeAreas();
  layout();

  // Touches have to prove themselves again each frame, while the mouse keeps its entry. What stays
  // unseen is released and erased below.
  for (Pointer& p : pointers_) p.seen = p.id == PointerEventData::kMouse;
  for (const Touch& t : in.touches) {
    if (t.isVirtual) continue; // the keys' and stick's steering finger presses no widget
    // Asked before pointer(), which would add the missing entry.
    bool known = std::any_of(pointers_.begin(), pointers_.end(), [&t](const Pointer& q) { return q.id == t.id; });
    Pointer& p = pointer(t.id);
    p.seen = true;
    PointerEventData& e = p.data;
    // A finger met for the first time in a later phase is pressed all the same. If it has already
    // ended, press and release both run in this frame.
    bool began = t.phase == TouchPhase::began || !known;
    e.delta = began ? Vec2(0.0f) : t.position - e.position;
    e.position = t.position;
    e.button = MouseButton::left;
    e.hit = raycast(t.position);
    if (began) {
      enterExit(p, e.hit.get());
      press(p);
    }
    if (t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled) {
      release(p);
      enterExit(p, nullptr);
      p.seen = false; // its state goes with the finger
    } else if (!began) {
      enterExit(p, e.hit.get());
      drag(p);
    }
  }
  // Fingers gone without a word: let go of what they held, and leave what they were over.
  for (Pointer& p : pointers_)
    if (!p.seen && p.id != PointerEventData::kMouse) {
      if (p.data.pointerPress || p.data.pointerDrag) release(p);
      enterExit(p, nullptr);
    }
  std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });
  if (in.mousePresent) routeMouse(in);
  navigator_.update(world_.input(), world_.time().unscaledDeltaTime());
}

void Interface::routeMouse(const InputState& in) {
  Pointer& m = pointer(PointerEventData::kMouse);
  PointerEventData& e = m.data;
  e.delta = in.mousePosition - e.position;
  e.position = in.mousePosition;
  e.button = MouseButton::left;
  e.hit = raycast(in.mousePosition);
  // Press before release, so a click that begins and ends within one frame still counts. press
  // also zeroes the delta, so the drag below does nothing in that frame.
  if (in.mousePressed[0]) press(m);
  if (in.mouseReleased[0]) release(m);
  enterExit(m, e.hit.get());
  if (in.mouseHeld[0]) drag(m);
  if (in.mouseScroll != Vec2(0.0f)) {
    e.scrollDelta = in.mouseScroll;
    executeHierarchy<ScrollHandler>(e.hit.get(), [&](ScrollHandler& s) { s.onScroll(e); });
    // The event data lives on between frames, so the scroll is cleared to keep it out of later
    // events.
    e.scrollDelta = Vec2(0.0f);
  }
}

} // namespace engine::ui
