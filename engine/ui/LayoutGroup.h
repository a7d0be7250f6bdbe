#pragma once
// Automatic layout: a horizontal (or vertical) group places its active
// children in a row, sized from their layout sizes (a LayoutElement's values,
// else what their text or sprite needs), and a ContentSizeFitter sizes its own
// rectangle to what its content needs (scroll contents). Groups lay out again
// when their rectangle, their children or a child's text changes; after
// changing a group's or an element's fields, call setDirty().
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class RectTransform;
class Interface;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

enum class LayoutSize { min, preferred, flexible };

/// The size an element asks for along an axis (0: x, 1: y).
float layoutSizeOf(RectTransform& element, int axis, LayoutSize kind);

struct LayoutGroupSettings {
  Padding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::upperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;
};

class LayoutGroup : public WithSettings<Component, LayoutGroupSettings> {
public:
  explicit LayoutGroup(int axis) : axis_(axis) {}

  /// Lay out again before the next draw.
  void setDirty();
  /// The group's own layout size along an axis (its children's, padding and spacing included).
  float size(int axis, LayoutSize kind);
  /// Places and sizes the children now (the interface calls it).
  void arrange();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  friend class Interface;
  void collectChildren();
  int axis_;
  std::vector<RectTransform*> children_; // scratch
  RectTransform* rect_ = nullptr;
  Interface* ui_ = nullptr;
  bool queued_ = false;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

struct LayoutElementSettings {
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

/// Overrides the layout sizes of its element; -1 leaves a value to the element.
class LayoutElement : public WithSettings<Component, LayoutElementSettings> {
public:
  float value(LayoutSize kind, int axis) const;
  /// Lay the parent group out again before the next draw.
  void setDirty();
  void awake() override;
  void onDestroy() override;

private:
  RectTransform* rect_ = nullptr;
};

enum class FitMode { unconstrained, minSize, preferredSize };

struct ContentSizeFitterSettings {
  FitMode horizontalFit = FitMode::unconstrained;
  FitMode verticalFit = FitMode::unconstrained;
};

class ContentSizeFitter : public WithSettings<Component, ContentSizeFitterSettings> {
public:
  void setDirty();
  /// Sizes the rectangle now (the interface calls it).
  void fit();
  void awake() override;
  void onEnable() override;
  void onDestroy() override;

private:
  friend class Interface;
  RectTransform* rect_ = nullptr;
  Interface* ui_ = nullptr;
  bool queued_ = false;
};

} // namespace engine::ui
