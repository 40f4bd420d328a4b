// A progress display that records every report, for tests of long jobs.
#pragma once
#include "spectrum/progress.h"

#include <cstddef>
#include <vector>

namespace tessera::test {

struct TRecordingProgress : TProgress {
    int64_t maximum = -1;
    std::vector<int64_t> positions;
    // Cancelled once this many positions were reported; never when negative.
    int cancelAfter = -1;
    void SetMaximum(int64_t value) override { maximum = value; }
    void SetPosition(int64_t value) override { positions.push_back(value); }
    bool Cancelled() const override {
        return cancelAfter >= 0 && positions.size() >= static_cast<size_t>(cancelAfter);
    }
};

} // namespace tessera::test
