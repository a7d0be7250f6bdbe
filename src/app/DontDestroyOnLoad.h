#pragma once
// Marks its object's tree to survive scene loads when it is created.
#include "engine/core/Component.h"

namespace velora {

class DontDestroyOnLoad : public engine::Component {
public:
  void awake() override;
};

} // namespace velora
