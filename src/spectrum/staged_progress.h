// One progress display for a job of several stages that each set their own maximum (reading a
// file, then expanding its blocks): the display runs once from 0 to its end, every stage taking
// an equal share of it, and never moves back.
#pragma once
#include "spectrum/progress.h"

#include <vector>

namespace tessera {

class TStagedProgress {
public:
    static constexpr int64_t StepsPerStage = 1000;

    // display may be nullptr: the stages then report nothing.
    TStagedProgress(TProgress* display, int stageCount);
    TStagedProgress(const TStagedProgress&) = delete;
    TStagedProgress& operator=(const TStagedProgress&) = delete;

    // What stage index reports to; nullptr without a display.
    TProgress* Stage(int index);
    // The display at its end, whatever the stages reported, and told that the job is over.
    void Finish();
    // Whether the display was cancelled.
    bool Cancelled() const { return display_ && display_->Cancelled(); }

private:
    class TStage : public TProgress {
    public:
        TStage(TStagedProgress& owner, int index) : owner_(owner), index_(index) {}
        void SetMaximum(int64_t maximum) override { maximum_ = maximum; }
        void SetPosition(int64_t position) override;
        bool Cancelled() const override { return owner_.Cancelled(); }

    private:
        TStagedProgress& owner_;
        int index_;
        int64_t maximum_ = 0;
    };

    void MoveTo(int64_t step);

    TProgress* display_;
    std::vector<TStage> stages_;
    int64_t shown_ = 0;
};

} // namespace tessera
