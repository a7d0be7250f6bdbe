#pragma once
// What the HUD presenter drives.
#include "ui/GameUIData.h"

namespace velora {

class IGameUIView {
public:
  virtual ~IGameUIView() = default;
  virtual void Update(const GameUIData& data) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

} // namespace velora
