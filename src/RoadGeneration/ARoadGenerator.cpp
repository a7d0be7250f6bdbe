/*
 * Builds a road piece by piece from cloned prototypes. awake() makes the prototypes, adopts pieces
 * already in the container and may lay the presets; update() then lays at most one piece and
 * removes at most one per frame. Each placement or removal changes currentPieces and restarts the
 * choice engine's search, because the old search no longer matches the road. Both entry points run
 * inside Guarded(), so an exception stops this road for good and goes no further.
 */
#include "RoadGeneration/ARoadGenerator.h"

#include "RoadGeneration/TransformExtensions.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace velora {

// Returns true only when fn ran to its end. After one exception later calls return without running
// fn, and whatever fn did before throwing stays done.
template <class Fn>
bool ARoadGenerator::Guarded(const char* what, Fn&& fn) {
  if (_broken) return false;
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    // Bad content (no valid prototype, a preset index outside the list): the road stops.
    engine::log::error(std::string("RoadGenerator '") + gameObject().name() + "' " + what + ": " + e.what());
    _broken = true;
    return false;
  }
}

void ARoadGenerator::awake() {
  Guarded("could not be created", [this] { CreateRoad(); });
}

void ARoadGenerator::CreateRoad() {
  currentPieces.clear();
  presetPiecesPlaced = 0;
  CreatePrototypes();
  PopulateCurrentPiecesFromWorld();
  // Presets come after the prototypes they clone and after the scene pieces, whose end they
  // continue from.
  if (placeAllPresetPiecesOnStart) PlaceAllPresetPieces();
  // Each placement resets the engine itself; this call covers a road on which no preset was laid.
  ResetEngine();
}

namespace {
/// Mirroring in local x keeps a piece whole only when its start faces along its
/// root's z axis: then the mirrored start faces the same way.
bool StartIsAlongZ(const RoadSection& roadSectionTemplate) {
  const engine::GameObject* start = roadSectionTemplate._startPoint.get();
  if (!start) return true; // nothing to turn; a missing start is reported where it is used
  const engine::Vec3 local =
      roadSectionTemplate.transform().inverseTransformDirection(start->transform().forward());
  // Only sideways lean counts, as mirroring in x leaves y and z alone. The limit scales with the
  // vector's length: at length 2, x may reach 0.0002.
  return std::fabs(local.x) <= 1e-4f * engine::math::magnitude(local);
}
} // namespace

void ARoadGenerator::CreatePrototypes() {
  // Warned about only when some template's start would turn when mirrored.
  if (_autoHorizontalFlipPieces &&
      std::any_of(_roadSectionChoices.begin(), _roadSectionChoices.end(), [](const auto& t) {
        return t && !StartIsAlongZ(*t);
      }))
    engine::log::warning("RoadSection auto flip only works when start is along z axis!");
  prototypes.clear();
  for (std::size_t i = 0; i < _roadSectionChoices.size(); ++i) {
    RoadSection* roadSectionTemplate = _roadSectionChoices[i].get();
    if (!roadSectionTemplate) {
      engine::log::error("RoadGenerator '" + gameObject().name() + "' has a missing template at index " +
                         std::to_string(i));
      continue;
    }
    prototypes.emplace_back(CreatePrototype(*roadSectionTemplate, static_cast<int>(i)));
    if (_autoHorizontalFlipPieces) {
      // Flip() changes the object it is given, so the mirrored prototype needs its own copy. It
      // must directly follow the plain one: PlacePresetPiece() and ResetEngine() compute indices
      // from that pairing.
      RoadSection& flipped = CreatePrototype(*roadSectionTemplate, static_cast<int>(i));
      Flip(flipped);
      prototypes.emplace_back(flipped);
    }
  }
}

RoadSection& ARoadGenerator::CreatePrototype(RoadSection& roadSectionTemplate, int index) {
  // Templates are best kept inactive: then a prototype never wakes at all.
  engine::GameObject& source = roadSectionTemplate.gameObject();
  engine::GameObject& copy = world().instantiate(source, &transform());
  copy.setName(source.name() + " Prototype");
  copy.setActive(false);
  const engine::Vec3 scale =
      _roadSectionContainer ? _roadSectionContainer->transform().lossyScale() : transform().lossyScale();
  TransformExtensions::SetGlobalScale(copy.transform(), scale);
  RoadSection& prototype = *copy.getComponent<RoadSection>();
  // The template's index, not the prototype's, so a plain piece and its mirror share one id.
  prototype.PieceTypeId = index;
  return prototype;
}

void ARoadGenerator::Flip(RoadSection& prototype) {
  engine::Transform& t = prototype.transform();
  engine::Vec3 s = t.localScale();
  t.setLocalScale({-s.x, s.y, s.z});
  prototype.IsFlipped = true;
  prototype.gameObject().setName(prototype.gameObject().name() + "Flipped");
  // Renderers and mesh colliders treat a mirroring transform themselves: the piece's
  // meshes stay as they are and still face outward.
}

void ARoadGenerator::PopulateCurrentPiecesFromWorld() {
  engine::GameObject* container = _roadSectionContainer.get();
  if (!container) return;
  // Child order becomes laying order, so the last child taken is the end the road grows from.
  // Entries are appended without a check for duplicates; CreateRoad() empties the list first.
  for (engine::Transform* child : container->transform().children()) {
    engine::GameObject& o = child->gameObject();
    if (!o.activeInHierarchy() || o.destroyRequested()) continue;
    if (RoadSection* section = o.getComponent<RoadSection>()) currentPieces.emplace_back(section);
  }
}

void ARoadGenerator::PlaceAllPresetPieces() {
  while (!AllPresetPiecesPlaced()) PlaceNextPresetPiece();
}

void ARoadGenerator::PlaceNextPresetPiece() {
  const PresetPiece entry = piecesToPlaceFirst.at(static_cast<std::size_t>(presetPiecesPlaced));
  // Counted before placing, so the subclass, asked for its order during the placement's reset,
  // already sees this preset as placed.
  ++presetPiecesPlaced;
  PlacePresetPiece(entry);
}

void ARoadGenerator::PlacePresetPiece(const PresetPiece& presetPiece) {
  // With mirroring on, pieceIndex 3 means prototype 6, or 7 when flipped. With it off, the index
  // is used as is and the flipped flag has no effect.
  const int index = _autoHorizontalFlipPieces ? 2 * presetPiece.pieceIndex + (presetPiece.flipped ? 1 : 0)
                                              : presetPiece.pieceIndex;
  if (index < 0 || index >= static_cast<int>(prototypes.size()) || !prototypes[static_cast<std::size_t>(index)])
    throw std::out_of_range("preset piece index " + std::to_string(presetPiece.pieceIndex) +
                            " is outside the prototype list");
  PlaceNewPiece(*prototypes[static_cast<std::size_t>(index)]);
}

void ARoadGenerator::PlaceNewPiece(RoadSection& prototype) {
  RoadSection& c = prototype.CloneInactive();
  engine::Transform& t = c.transform();
  // Saved before the parent changes, then applied as the global scale; its negative x is what
  // keeps a mirrored piece mirrored.
  const engine::Vec3 scale = t.localScale();
  t.setParent(_roadSectionContainer ? &_roadSectionContainer->transform() : nullptr);
  TransformExtensions::SetGlobalScale(t, scale);
  // Must run before the piece joins currentPieces, or the road's end would be this piece's own. It
  // is also still inactive, so it becomes active already in place.
  c.AlignByStartPoint(GetNextPieceStartPosition());
  c.gameObject().setActive(true);
  currentPieces.emplace_back(c);
  ++_piecesLaid;
  ResetEngine();
}

void ARoadGenerator::PlaceNewPiece() { PlaceNewPiece(_choiceEngine.GetChoicePrototype()); }

// Takes the front of the list, the oldest entry. One whose piece is already gone is still dropped
// and counted.
void ARoadGenerator::RemoveLastPiece() {
  if (currentPieces.empty()) return;
  engine::Handle<RoadSection> oldest = currentPieces.front();
  currentPieces.erase(currentPieces.begin());
  if (RoadSection* s = oldest.get()) world().destroy(s->gameObject());
  ++_piecesRemoved;
  ResetEngine();
}

void ARoadGenerator::ResetEngine() {
  // Cleared rather than recreated, so the buffers keep their capacity from one reset to the next.
  // Dead handles are left out.
  _prototypeScratch.clear();
  for (auto& p : prototypes)
    if (RoadSection* s = p.get()) _prototypeScratch.push_back(s);
  _orderScratch.clear();
  GetPiecesInPreferenceOrder(_prototypeScratch, _orderScratch);
  // The plain prototype of the open road's template: every other one is mirrored.
  const std::size_t straight = static_cast<std::size_t>(std::max(0, _openRoadAheadTemplate)) *
                               (_autoHorizontalFlipPieces ? 2u : 1u);
  // With mirroring on, template 2 is prototype 4. A negative setting counts as 0, and an index
  // past the list passes null.
  _choiceEngine.SetOpenRoadAhead(straight < prototypes.size() ? prototypes[straight].get() : nullptr,
                                 _openRoadAheadPieces);
  _choiceEngine.Reset(currentPieces, _orderScratch, _choiceEngineCheckDepth);
  _framesSinceReset = 0;
}

TransformData ARoadGenerator::GetNextPieceStartPosition() const {
  // Without a live piece the road starts at a default TransformData.
  if (RoadSection* newest = Newest()) return newest->GetShape().End;
  return {};
}

RoadSection* ARoadGenerator::Newest() const {
  for (auto it = currentPieces.rbegin(); it != currentPieces.rend(); ++it)
    if (RoadSection* s = it->get()) return s;
  return nullptr;
}

RoadSection* ARoadGenerator::Oldest() const {
  for (const auto& h : currentPieces)
    if (RoadSection* s = h.get()) return s;
  return nullptr;
}

std::chrono::nanoseconds ARoadGenerator::SearchBudget() const {
  // Up to a second: more could only ever stall a frame.
  const double seconds = _searchBudgetPerFrame > 0.0f ? std::min(1.0, static_cast<double>(_searchBudgetPerFrame)) : 0.0;
  // The default 0.0005 gives 500000 ns; zero, negative or NaN settings give 0.
  return std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9));
}

void ARoadGenerator::update() {
  Guarded("stopped", [this] {
    // Until the last preset is down the search is not stepped, and presets go down one per frame.
    if (AllPresetPiecesPlaced()) {
      _choiceEngine.StepWithin(SearchBudget());
      ++_framesSinceReset;
      // The counter has already been raised for this frame, so a setting of 0 forces on the first
      // update after a reset and 3 on the fourth.
      if (ShouldPlaceNewPiece() && (_framesSinceReset > _searchFramesBeforeForcing || MustPlaceNewPieceNow())) {
        _choiceEngine.StepUntilChoiceIsFound();
        // When the search ends without a choice nothing is laid, and a piece still due is tried
        // again next frame.
        if (_choiceEngine.HasFoundChoice()) {
          PlaceNewPiece();
          OnNewPiecePlaced(*Newest());
        }
      }
    } else if (ShouldPlaceNewPiece()) {
      PlaceNextPresetPiece();
    }
    // Asked after placing, so the subclass judges a road that includes the piece just laid.
    if (ShouldRemoveLastPiece()) {
      RemoveLastPiece();
      OnPieceRemoved();
    }
  });
}

} // namespace velora
