#include "spectrum/staged_progress.h"

#include <algorithm>

namespace tessera {

TStagedProgress::TStagedProgress(TProgress* display, int stageCount) : display_(display) {
    stages_.reserve(stageCount);
    for (int i = 0; i < stageCount; ++i)
        stages_.emplace_back(*this, i);
    if (display_) {
        display_->SetMaximum(stageCount * StepsPerStage);
        display_->SetPosition(0);
    }
}

TProgress* TStagedProgress::Stage(int index) {
    return display_ && index >= 0 && index < static_cast<int>(stages_.size()) ? &stages_[index]
                                                                              : nullptr;
}

void TStagedProgress::Finish() {
    MoveTo(static_cast<int64_t>(stages_.size()) * StepsPerStage);
    if (display_)
        display_->Finished();
}

void TStagedProgress::TStage::SetPosition(int64_t position) {
    const int64_t within =
        maximum_ > 0 ? std::clamp(position, int64_t(0), maximum_) * StepsPerStage / maximum_ : 0;
    owner_.MoveTo(index_ * StepsPerStage + within);
}

// Readers rewind their position when they end; the display only ever moves on, and only when
// it changes, so a list of many blocks does not repaint it for each one.
void TStagedProgress::MoveTo(int64_t step) {
    if (!display_ || step <= shown_)
        return;
    shown_ = step;
    display_->SetPosition(step);
}

} // namespace tessera
