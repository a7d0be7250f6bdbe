/*
 * Adds speed times frame time to the local Euler angles each frame.
 */
#include "camera/ConstantRotation.h"

#include "engine/core/World.h"

namespace velora {

void ConstantRotation::update() {
  transform().setLocalEulerAngles(transform().localEulerAngles() + speed * time().deltaTime());
}

} // namespace velora
