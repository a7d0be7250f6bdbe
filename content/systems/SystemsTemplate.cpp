/*
 * Builds one inactive object tree whose children carry the game's systems, sets their fields from
 * the config and the content tables, and files the finished tree as an ObjectTemplate in the root
 * resources folder. installGameSystems sets the order: stage records first, then the template,
 * then the GameSystems module, which is bound again if the world has one and added if not.
 * Building the template also asks the world for the car families, the interface sound profile and
 * the track list.
 */
#include "content/systems/SystemsTemplate.h"

#include "app/DontDestroyOnLoad.h"
#include "app/GameSystems.h"
#include "app/MySceneManager.h"
#include "app/ObjectTemplate.h"
#include "app/RandomHelper.h"
#include "app/ResourceManager.h"
#include "audio/MasterVolumeManager.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/UISounds.h"
#include "content/audio/GameSounds.h"
#include "content/cars/families/CarFamilies.h"
#include "content/stages/Stages.h"
#include "content/systems/NameFilterWords.h"
#include "content/ui/Theme.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "inventory/CarInventoryGS.h"
#include "inventory/GameSettings.h"
#include "inventory/PersistentKeyValueDatabase.h"
#include "inventory/PlayerInventory.h"
#include "replay/RunArchive.h"
#include "services/AdManager.h"
#include "services/DesktopAdService.h"
#include "services/DesktopReviewService.h"
#include "services/DesktopShareService.h"
#include "services/MyReviewManager.h"
#include "services/ShareManager.h"

#include <memory>

namespace content {

engine::GameObject& registerSystemsTemplate(engine::World& world, const SystemsConfig& config) {
  engine::GameObject& root = world.createObject(velora::GameSystems::systemPrefabName);
  // Kept inactive so that nothing on the template ever runs; copies are woken.
  root.setActive(false);
  // The resources entry made at the end of this function is built from this very object, so the
  // root has to outlast scene changes. The component added next is part of the tree itself.
  world.dontDestroyOnLoad(root);
  root.addComponent<velora::DontDestroyOnLoad>();

  // Children are made in the order of the calls below, so moving a block moves its system in the
  // tree.
  auto child = [&](const char* name) -> engine::GameObject& { return world.createObject(name, &root.transform()); };

  // MySceneManager first: the music, the adverts and the review prompt need it to start.
  auto& scenes = child("MySceneManager").addComponent<velora::MySceneManager>();
  scenes.defaultScene = config.defaultScene;
  child("ResourceManager").addComponent<velora::ResourceManager>().verbose = config.verboseResources;
  child("RandomHelper").addComponent<velora::RandomHelper>().fixedSeed = config.randomSeed;
  auto& inventory = child("PlayerInventory").addComponent<velora::PlayerInventory>();
  inventory._lowercaseWhiteListedNames = whiteListedNames();
  inventory.profanityWords = nameFilterWords();
  inventory.scrambleKeys = config.scrambleKeys;
  inventory.developmentCoins = config.developmentCoins;
  child("CarInventoryGS").addComponent<velora::CarInventoryGS>().Cars = carFamilies(world);
  child("GameSettings").addComponent<velora::GameSettings>().SpeedLines = config.speedLines;
  child("PersistentKeyValueDatabase").addComponent<velora::PersistentKeyValueDatabase>();
  // Kept runs, the daily challenge and what the next stage run is to be.
  child("RunArchive").addComponent<velora::RunArchive>();

  // Sound: the volume factors, the car sounds' sources, the interface sounds, the music.
  child("MasterVolumeManager").addComponent<velora::MasterVolumeManager>();
  child("SoundManager").addComponent<velora::SoundManager>();
  engine::GameObject& ui = child("UISounds");
  auto& uiSource = ui.addComponent<engine::AudioSource>();
  // Off, so the source makes no sound by waking; UISounds is handed it below to play through.
  uiSource.playOnAwake = false;
  auto& uiSounds = ui.addComponent<velora::UISounds>();
  uiSounds.audioSource = uiSource;
  uiSounds.soundProfile = &uiSoundProfile(world);
  engine::GameObject& music = child("MusicManager");
  auto& musicSource = music.addComponent<engine::AudioSource>();
  musicSource.playOnAwake = false;
  musicSource.loop = true;
  music.addComponent<velora::MusicManager>().trackList = &trackList(world);

  // Platform services: on the desktop, the game's own advertisement card, review
  // prompt and clipboard share; a phone's services would sit on the same objects.
  engine::GameObject& ads = child("AdManager");
  // The service goes on the object before its manager, so it is already there when the manager is
  // added. The review and share objects keep the same order.
  auto& adService = ads.addComponent<velora::DesktopAdService>();
  // Only the address is stored, so the theme has to outlive the systems.
  adService.theme = &veloraTheme();
  adService.loadSeconds = config.adLoadSeconds;
  adService.countdownSeconds = config.adCountdownSeconds;
  ads.addComponent<velora::AdManager>();
  engine::GameObject& review = child("MyReviewManager");
  review.addComponent<velora::DesktopReviewService>().theme = &veloraTheme();
  review.addComponent<velora::MyReviewManager>();
  engine::GameObject& share = child("ShareManager");
  share.addComponent<velora::DesktopShareService>().theme = &veloraTheme();
  share.addComponent<velora::ShareManager>();

  // Done last, when every child and field is in place.
  world.resources().add("", velora::GameSystems::systemPrefabName,
                        std::make_unique<velora::ObjectTemplate>(velora::ObjectTemplate{root}));
  return root;
}

velora::GameSystems& installGameSystems(engine::World& world, const SystemsConfig& config) {
  // Harmless to repeat: registerStages returns the records already in the folder instead of adding
  // them twice.
  registerStages(world);
  registerSystemsTemplate(world, config);
  if (velora::GameSystems* existing = world.findModule<velora::GameSystems>()) {
    existing->Bind();
    return *existing;
  }
  return world.addModule(std::make_unique<velora::GameSystems>(world));
}

} // namespace content
