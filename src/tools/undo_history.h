// The undo history: steps that each keep only what they changed, bounded by a count of levels
// and by memory, with redo. The history keeps a copy of the picture as it was when the last
// step closed (the baseline); a step's pixels and attributes are the bytes that differ from it.
#pragma once
#include "tools/undo_step.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace tessera {

constexpr int DefaultUndoLevels = 100;
constexpr int MaxUndoLevels = 1000;
// Enough for a few dozen whole-picture changes of the largest picture.
constexpr size_t DefaultUndoMemory = size_t{128} << 20;

class TUndoHistory {
public:
    // Levels below 1 count as 1. The oldest steps go first; the newest step always stays.
    void SetLimits(int levels, size_t memory);
    int Levels() const { return levels_; }

    // Forgets every step; picture is the new baseline.
    void Reset(const TSpectrumPicture& picture);
    // Opens a step (closing an open one against picture first). The state before it is the
    // baseline and before; an opened step empties the redo list.
    void Open(std::string name, const TSpectrumPicture& picture, TSelectionState before);
    bool IsOpen() const { return open_.has_value(); }
    // Keeps what the open step changed in picture, if a step is open.
    void Close(const TSpectrumPicture& picture);

    bool CanUndo() const { return open_ || !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The name of the step an undo or a redo would take back; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    // Puts the picture and the selection state back as they were before the newest step (or
    // after the last undone one); false, with nothing changed, when there is none.
    bool Undo(TSpectrumPicture& picture, TSelectionState& state);
    bool Redo(TSpectrumPicture& picture, TSelectionState& state);

    // Names the state shown now, so that returning to a state (the saved one) can be told:
    // each step and each reset makes a new one, undo and redo return to earlier ones.
    uint64_t Position() const;

    int StepCount() const { return static_cast<int>(undo_.size() + redo_.size()); }
    // The memory the kept undo and redo steps take, without the baseline.
    size_t Bytes() const { return bytes_; }

private:
    void Recount();
    void Trim();
    bool Move(std::deque<TUndoStep>& from, std::deque<TUndoStep>& to, TSpectrumPicture& picture,
              TSelectionState& state);

    int levels_ = DefaultUndoLevels;
    size_t memory_ = DefaultUndoMemory;
    TSpectrumPicture baseline_;
    std::optional<TUndoStep> open_;
    std::deque<TUndoStep> undo_;
    std::deque<TUndoStep> redo_;
    size_t bytes_ = 0;
    uint64_t lastSerial_ = 0;
    // The state before the oldest kept step.
    uint64_t baseSerial_ = 0;
};

} // namespace tessera
