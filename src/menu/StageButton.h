#pragma once
// One stage of the stage list: its picture, name, the player's high score and,
// while it is not owned, a price tag. Its parts sit in a fixed child layout:
// picture, name, (trophy, high score), price tag (the price on its first
// child's first child).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class RawImage;
class Text;
class Graphic;
} // namespace engine::ui

namespace velora {
class StageConfig;
}

namespace velora::VeloraMenuUI {

class Controller;

struct StageButtonSettings {
  float nonInteractbleAlpha = 0.5f;
  /// Shown instead of the trophy while the stage is not owned; none: the trophy stays.
  engine::ui::SpritePtr lockedIcon;
};

class StageButton : public engine::WithSettings<engine::Component, StageButtonSettings> {
public:
  bool interactable = true;

  void Set(const StageConfig& stageConfig, const Controller& controller);
  void SetInteractable(bool on);
  void SetOwned(bool owned);
  /// A stage not owned shows the lock and "Locked" where the trophy and the best score go.
  void SetLocked(bool locked);
  static void SetAlpha(engine::ui::Graphic* graphic, float alpha);

  engine::ui::Button* ButtonComponent();
  engine::ui::RawImage* StageImage();
  engine::ui::Text* Text();
  engine::ui::Image* TrophyImage();
  engine::ui::Text* HighScoreText();
  engine::GameObject* PriceTag();
  engine::ui::Text* PriceText();

private:
  void FindParts();
  bool _found = false;
  engine::Vec4 _faceColor{1.0f}; // as designed
  engine::ui::SpritePtr _trophyIcon;
  std::string _bestText;
  int _locked = -1; // not yet shown either way
  int _shownInteractable = -1;
  engine::Handle<engine::ui::Button> _button;
  engine::Handle<engine::ui::RawImage> _stageImage;
  engine::Handle<engine::ui::Text> _text;
  engine::Handle<engine::ui::Image> _trophy;
  engine::Handle<engine::ui::Text> _highScore;
  engine::Handle<engine::GameObject> _priceTag;
  engine::Handle<engine::ui::Text> _priceText;
};

} // namespace velora::VeloraMenuUI
