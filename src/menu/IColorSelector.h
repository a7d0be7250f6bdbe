#pragma once
// What the showroom needs of a colour selector.
#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace velora::VeloraMenuUI {

class IColorSelector {
public:
  virtual ~IColorSelector() = default;
  /// One set of swatches per button.
  virtual void SetColors(const std::vector<std::vector<engine::Vec4>>& colors) = 0;
  virtual int GetSelectionIndex() const = 0;
  virtual void SetSelectionIndex(int index) = 0;
  /// Called with the pressed button's index; the id removes it again.
  virtual int AddListener(std::function<void(int)> listener) = 0;
  virtual void RemoveListener(int id) = 0;
};

} // namespace velora::VeloraMenuUI
