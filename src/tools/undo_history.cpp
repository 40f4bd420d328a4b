#include "tools/undo_history.h"

#include <algorithm>

namespace tessera {

namespace {

size_t StepBytes(const std::deque<TUndoStep>& steps) {
    size_t bytes = 0;
    for (const TUndoStep& step : steps)
        bytes += step.Bytes();
    return bytes;
}

} // namespace

void TUndoHistory::SetLimits(int levels, size_t memory) {
    levels_ = std::clamp(levels, 1, MaxUndoLevels);
    memory_ = memory;
    Trim();
}

void TUndoHistory::Reset(const TSpectrumPicture& picture) {
    baseline_ = picture;
    open_.reset();
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    baseSerial_ = ++lastSerial_;
}

void TUndoHistory::Open(std::string name, const TSpectrumPicture& picture, TSelectionState before) {
    Close(picture);
    redo_.clear();
    open_ = TUndoStep{std::move(name), ++lastSerial_, {}, {}, std::move(before)};
    Recount();
}

void TUndoHistory::Close(const TSpectrumPicture& picture) {
    if (!open_)
        return;
    TUndoStep step = std::move(*open_);
    open_.reset();
    const int stride = picture.Pixels.Stride();
    step.pixels = DifferingArea(baseline_.Pixels.Bits().data(), picture.Pixels.Bits().data(),
                                stride, picture.Height());
    CopyArea(step.pixels.rect, picture.Pixels.Bits().data(), baseline_.Pixels.Bits().data(),
             stride);
    if (TColourState before = TColourState::Of(baseline_); !before.SameAs(picture)) {
        step.colours = std::move(before);
        baseline_.Mode = picture.Mode;
        baseline_.Palette = picture.Palette;
        baseline_.Attributes = picture.Attributes;
    } else {
        step.attributes = DifferingArea(baseline_.Attributes.data(), picture.Attributes.data(),
                                        picture.Columns(), picture.Rows());
        CopyArea(step.attributes.rect, picture.Attributes.data(), baseline_.Attributes.data(),
                 picture.Columns());
    }
    undo_.push_back(std::move(step));
    Recount();
    Trim();
}

void TUndoHistory::Recount() {
    bytes_ = StepBytes(undo_) + StepBytes(redo_);
}

void TUndoHistory::Trim() {
    while (!undo_.empty() && StepCount() > 1 && (StepCount() > levels_ || bytes_ > memory_)) {
        bytes_ -= undo_.front().Bytes();
        baseSerial_ = undo_.front().serial;
        undo_.pop_front();
    }
}

std::string TUndoHistory::UndoName() const {
    if (open_)
        return open_->name;
    return undo_.empty() ? std::string() : undo_.back().name;
}

uint64_t TUndoHistory::Position() const {
    if (open_)
        return open_->serial;
    return undo_.empty() ? baseSerial_ : undo_.back().serial;
}

std::string TUndoHistory::RedoName() const {
    return redo_.empty() ? std::string() : redo_.back().name;
}

bool TUndoHistory::Move(std::deque<TUndoStep>& from, std::deque<TUndoStep>& to,
                        TSpectrumPicture& picture, TSelectionState& state) {
    if (from.empty())
        return false;
    TUndoStep step = std::move(from.back());
    from.pop_back();
    step.Swap(picture, state);
    // The baseline follows the picture, so the next step differs from the state shown now.
    CopyArea(step.pixels.rect, picture.Pixels.Bits().data(), baseline_.Pixels.Bits().data(),
             picture.Pixels.Stride());
    if (step.colours)
        TColourState::Of(picture).Swap(baseline_);
    else
        CopyArea(step.attributes.rect, picture.Attributes.data(), baseline_.Attributes.data(),
                 picture.Columns());
    to.push_back(std::move(step));
    Recount();
    return true;
}

bool TUndoHistory::Undo(TSpectrumPicture& picture, TSelectionState& state) {
    Close(picture);
    return Move(undo_, redo_, picture, state);
}

bool TUndoHistory::Redo(TSpectrumPicture& picture, TSelectionState& state) {
    return Move(redo_, undo_, picture, state);
}

} // namespace tessera
