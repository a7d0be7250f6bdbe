#pragma once
// A physics layer index (0-31) with its bit mask.

namespace velora {

class Layer {
public:
  Layer() = default;
  explicit Layer(int layerIndex) : m_LayerIndex(layerIndex) {}

  int LayerIndex() const { return m_LayerIndex; }
  /// Only 1 to 31 are taken; 0 and anything outside keep the old value.
  void Set(int layerIndex) {
    if (layerIndex > 0 && layerIndex < 32) m_LayerIndex = layerIndex;
  }
  int Mask() const { return static_cast<int>(1u << (static_cast<unsigned>(m_LayerIndex) & 31u)); }

private:
  int m_LayerIndex = 0;
};

} // namespace velora
