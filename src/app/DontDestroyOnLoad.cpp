/*
 * On waking, asks the world to keep its object across loads.
 */
#include "app/DontDestroyOnLoad.h"

#include "engine/core/World.h"

namespace velora {

void DontDestroyOnLoad::awake() { world().dontDestroyOnLoad(gameObject()); }

} // namespace velora
