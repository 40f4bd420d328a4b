// One display over the stages of a load: each stage's own maximum maps onto its share.
#include "spectrum/staged_progress.h"

#include "recording_progress.h"

#include <gtest/gtest.h>
#include <vector>

using namespace tessera;
using tessera::test::TRecordingProgress;

TEST(StagedProgress, StagesShareOneForwardRun) {
    constexpr int64_t S = TStagedProgress::StepsPerStage;
    TRecordingProgress display;
    {
        TStagedProgress stages(&display, 2);
        EXPECT_EQ(display.maximum, 2 * S);
        TProgress* read = stages.Stage(0);
        read->SetMaximum(400);
        read->SetPosition(100);
        read->SetPosition(100); // no change, no report
        read->SetPosition(400);
        read->SetPosition(0); // a reader rewinding at its end
        TProgress* expand = stages.Stage(1);
        expand->SetMaximum(10);
        expand->SetPosition(5);
        expand->SetPosition(20); // beyond its maximum
        EXPECT_EQ(stages.Stage(2), nullptr);
        stages.Finish();
    }
    EXPECT_EQ(display.positions, (std::vector<int64_t>{0, S / 4, S, S + S / 2, 2 * S}));

    TStagedProgress silent(nullptr, 2);
    EXPECT_EQ(silent.Stage(0), nullptr);
}
