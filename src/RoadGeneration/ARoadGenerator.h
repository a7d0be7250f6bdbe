#pragma once
// The abstract road generator: turns its templates into hidden prototypes (each also
// mirrored), lays pieces at the road's end and removes the oldest, asking its subclass
// when to place and remove and in which order to try the prototypes. The choice
// engine searches in the background within a small time budget each frame and is
// forced to finish when a piece is due.
#include "RoadGeneration/RoadGeneratorChoiceEngine.h"
#include "RoadGeneration/RoadSection.h"

#include "engine/core/GameObject.h"

#include <chrono>
#include <vector>

namespace velora {

struct ARoadGeneratorSettings {
  struct PresetPiece {
    bool flipped = false; ///< use the mirrored prototype
    int pieceIndex = 0;   ///< index into the template list
  };

  /// How many pieces the engine must be able to chain after the road end.
  int _choiceEngineCheckDepth = 5;
  /// Open road the search keeps beyond its chain, so the road never runs into a
  /// pocket of itself: this many plain copies of the template at
  /// _openRoadAheadTemplate (a straight) laid on from the chain's end must fit. A
  /// chain without that room is laid only when no chain has it. 0: the chain alone.
  int _openRoadAheadPieces = 0;
  int _openRoadAheadTemplate = 0; ///< index into _roadSectionChoices
  /// The pieces the road is made of; their order fixes PieceTypeId.
  std::vector<engine::Handle<RoadSection>> _roadSectionChoices;
  /// Parent of every laid piece; its world scale is the scale pieces appear at.
  engine::Handle<engine::GameObject> _roadSectionContainer;
  bool _autoHorizontalFlipPieces = true;
  bool placeAllPresetPiecesOnStart = true;
  /// Laid in order before any searched piece.
  std::vector<PresetPiece> piecesToPlaceFirst;
  /// s of steady-clock time the background search may take each frame; it takes at
  /// least one step. It changes how many steps run in a frame, never which pieces are
  /// laid: a piece that is due finishes its search at once, whatever is left of it.
  float _searchBudgetPerFrame = 0.0005f;
  /// Frames a search runs in the background before a piece that is due forces it to
  /// finish; 0 forces it at once. Counted from the search's start, so it, too, never
  /// depends on the clock. A piece the subclass needs now is forced at once.
  int _searchFramesBeforeForcing = 0;
};

class ARoadGenerator : public engine::WithSettings<engine::Component, ARoadGeneratorSettings> {
public:
  /// Laid pieces, oldest first; the engine reads the same list.
  std::vector<engine::Handle<RoadSection>> currentPieces;
  /// Hidden prototypes: plain, mirrored, plain, mirrored... in template order.
  std::vector<engine::Handle<RoadSection>> prototypes;
  int presetPiecesPlaced = 0;

  bool AllPresetPiecesPlaced() const { return presetPiecesPlaced == static_cast<int>(piecesToPlaceFirst.size()); }
  void PopulateCurrentPiecesFromWorld();
  void PlaceAllPresetPieces();
  void PlaceNextPresetPiece();
  /// Throws std::out_of_range for an index outside the prototype list.
  void PlacePresetPiece(const PresetPiece& presetPiece);
  const std::vector<engine::Handle<RoadSection>>& GetCurrentPiecesInWorld() const { return currentPieces; }
  RoadGeneratorChoiceEngine& ChoiceEngine() { return _choiceEngine; }
  const RoadGeneratorChoiceEngine& ChoiceEngine() const { return _choiceEngine; }
  /// Live laid pieces, oldest first, for callers that do not want handles.
  RoadSection* Newest() const;
  RoadSection* Oldest() const;
  /// Pieces laid and removed since creation (scene pieces not counted).
  long PiecesLaid() const { return _piecesLaid; }
  long PiecesRemoved() const { return _piecesRemoved; }

  void awake() override;
  void update() override;

protected:
  virtual void OnNewPiecePlaced(RoadSection& /*newPiece*/) {}
  virtual void OnPieceRemoved() {}
  virtual bool ShouldPlaceNewPiece() = 0;
  virtual bool ShouldRemoveLastPiece() = 0;
  /// A due piece that cannot wait for the background search (see _searchFramesBeforeForcing).
  virtual bool MustPlaceNewPieceNow() { return true; }
  /// Fills `order` with the prototypes to try, most wanted first. Called after every
  /// placement and removal; reuse buffers, it runs on the frame.
  virtual void GetPiecesInPreferenceOrder(const std::vector<RoadSection*>& sectionPrototypes,
                                          std::vector<RoadSection*>& order) = 0;

  /// The creation steps: prototypes, engine, scene pieces, preset pieces, first reset.
  void CreateRoad();
  void PlaceNewPiece(RoadSection& prototype);
  void PlaceNewPiece();
  void RemoveLastPiece();
  /// A new search from the current road end; throws std::out_of_range without candidates.
  void ResetEngine();
  TransformData GetNextPieceStartPosition() const;

private:
  std::chrono::nanoseconds SearchBudget() const;
  void CreatePrototypes();
  RoadSection& CreatePrototype(RoadSection& roadSectionTemplate, int index);
  void Flip(RoadSection& prototype);
  /// Runs a step that may throw for bad content; logs and stops the road instead.
  template <class Fn>
  bool Guarded(const char* what, Fn&& fn);

  RoadGeneratorChoiceEngine _choiceEngine;
  std::vector<RoadSection*> _prototypeScratch;
  std::vector<RoadSection*> _orderScratch;
  bool _broken = false; // bad content stopped the road
  int _framesSinceReset = 0;
  long _piecesLaid = 0;
  long _piecesRemoved = 0;
};

} // namespace velora
