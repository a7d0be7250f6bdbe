#pragma once
// The showroom: the menu car on its podium, filmed into a texture the player
// spins; a strip of thumbnails (one per car, cost order, each rendered once from
// the same menu car) whose scrolling picks the car shown; the colour selector
// for an owned car, the buy button for one not owned, and the stats panel.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {
class Camera;
class Transform;
namespace ui {
class Button;
class CanvasGroup;
class Selectable;
class RawImage;
class RectTransform;
class ScrollRect;
} // namespace ui
} // namespace engine

namespace velora {
class CarConfiguration;
class CarController;
class CarFamily;
class TextNumberLerp;
} // namespace velora

namespace velora::VeloraMenuUI {

class CarStatsView;
class ColorSelector;
class Controller;
class MenuCarPurchaseButton;
class MenuUITranslation;

struct CarViewSettings {
  engine::Handle<Controller> _menuUIController;
  engine::Handle<engine::ui::ScrollRect> _carSelectorScrollRect;
  engine::Handle<engine::Camera> _carCamera;
  engine::Handle<engine::GameObject> _carPodium;
  engine::Handle<engine::GameObject> _carObject;
  engine::Handle<engine::ui::CanvasGroup> _carScrollCanvasGroup;
  engine::Handle<engine::ui::RectTransform> _carSelectorImage;
  engine::Handle<engine::ui::RawImage> _mainCarImage;
  engine::Handle<MenuCarPurchaseButton> carPurchaseButton;
  engine::Handle<TextNumberLerp> _coinCounter;
  engine::Handle<CarStatsView> carStatsView;
  engine::Handle<MenuUITranslation> _colorSelectorTranslation;
  engine::Handle<ColorSelector> _colorSelector;

  /// m/s upward given to the car when it is shown.
  float _upwardCarBounceVelocity = 1.0f;
  engine::Vec2 smallCarTextureSize{500.0f, 500.0f};
  engine::Vec2 largeCarTextureSize{500.0f, 500.0f};
  /// Interface units between thumbnail centres.
  int smallCarSpacing = 185;
  /// 1/s.
  float snapSpeed = 15.0f;
  /// 1/s.
  float scrollAppearLerpSpeed = 20.0f;
};

class CarView : public engine::WithSettings<engine::Component, CarViewSettings> {
public:
  engine::Event<> onSelectionChange;
  engine::Event<> onPurchase;

  // Run-time state.
  std::vector<CarFamily*> carSettings;
  int nCars = 0;
  int selected = 0;
  /// The index the strip glides to; -1 for none.
  int target = -1;
  engine::Quat _carThumbnailRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<engine::RenderTexturePtr> smallCarTextures;
  engine::RenderTexturePtr largeCarTexture;
  bool showScroll = false;
  bool allSmallCarsCreated = false;

  /// Null before the families are known.
  CarFamily* SelectedCarGroup() const;
  CarConfiguration* SelectedCarConfiguration() const;

  /// The car under the selection frame for a strip at horizontal position `position`
  /// (0 to 1), and the frame's offset from the strip's middle in interface units.
  static int SelectedIndex(float position, int nCars, float& frameOffset, float spacing);
  /// The strip's position for car i: 0 when there is only one.
  static float PositionOf(int i, int nCars);

  void OnBuyButtonPress();
  void OnBeginDrag() { target = -1; }
  void OnColorButtonPress(int colorIndex);
  void SelectThumbnail(int i) { target = i; }
  /// Films the large car at another size from now on (pixels, rounded down).
  void ResizeLargeCarTexture(engine::Vec2 size);

  void awake() override;
  void start() override;
  void update() override;

private:
  engine::Routine CreateThumbnails();
  engine::Routine AfterPurchase();
  engine::Routine AfterColorChange();
  engine::Routine RestoreAfterThumbnail(engine::Quat rotation);
  void CreateSmallCar(int i);
  void DrawCarThumbnail(int i);
  void SetCarModelWithAutomaticColorChoice(int i);
  void OnSmallCarsCreated();
  void OnSelectionChange();
  void SwitchMainCar();
  void UpdatePurchaseButton();
  void PlaceAndBounce();
  engine::GameObject* Thumbnail(int i) const;
  void SetPodiumActive(bool on);

  void FollowFocus();

  engine::Handle<velora::CarController> _carHandle;
  int _thumbnailsPending = 0;
  /// Each thumbnail's button: keys that move the focus onto one pick its car.
  std::vector<engine::Handle<engine::ui::Button>> _thumbnailButtons;
  engine::Handle<engine::ui::Selectable> _lastFocus;
};

} // namespace velora::VeloraMenuUI
