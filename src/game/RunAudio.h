#pragma once
// What a run asks of the music and the sound systems: the music's loudness by
// speed and its scene class, the muffle while paused, the pause sounds. Each call
// does nothing when the game has no such system.
namespace engine {
class World;
}

namespace velora::RunAudio {

/// [0, 1] share of the music's volume set by the car's speed.
void SetMusicSpeedVolume(engine::World& world, float modifier);
/// The game-over music (true), or the stage's own again (false).
void SetGameOverMusic(engine::World& world, bool gameOver);
void SetMuffled(engine::World& world, bool muffled);
/// The interface sound of a pause (true) or a resume (false).
void PlayPauseSound(engine::World& world, bool pause);

} // namespace velora::RunAudio
