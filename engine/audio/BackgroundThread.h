#pragma once
// Sound made in the background (clips made when first needed, streams read ahead)
// runs below the game's own threads: it has a second or more of slack, the frame
// has none.
namespace engine {

/// Lowers the calling thread's scheduling priority (where the platform allows).
void lowerThisThreadsPriority();

} // namespace engine
