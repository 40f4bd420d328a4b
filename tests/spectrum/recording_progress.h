// A progress display that records every report, for tests of long jobs.
#pragma once
#include "spectrum/progress.h"

#include <vector>

namespace tessera::test {

struct TRecordingProgress : TProgress {
    int64_t maximum = -1;
    std::vector<int64_t> positions;
    void SetMaximum(int64_t value) override { maximum = value; }
    void SetPosition(int64_t value) override { positions.push_back(value); }
};

} // namespace tessera::test
