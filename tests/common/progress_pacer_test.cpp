// The pacer of a long job's progress display, on a clock the test moves.
#include "common/progress_pacer.h"

#include <gtest/gtest.h>

using namespace tessera;
using namespace std::chrono_literals;

TEST(ProgressPacer, ShowsOnlyAfterAMomentAndRefreshesOncePerInterval) {
    std::chrono::milliseconds now = 1000ms;
    TProgressPacer pacer({.showAfter = 500ms, .refreshEvery = 50ms}, [&] { return now; });
    struct Step {
        std::chrono::milliseconds at;
        bool longRunning;
        bool refresh;
    };
    const Step steps[] = {
        {1000ms, false, false}, {1049ms, false, false}, {1050ms, false, true},
        {1060ms, false, false}, {1099ms, false, false}, {1100ms, false, true},
        {1499ms, false, true},  {1500ms, true, false},  {1549ms, true, true},
        {5000ms, true, true},   {5001ms, true, false},
    };
    for (const Step& step : steps) {
        now = step.at;
        EXPECT_EQ(pacer.LongRunning(), step.longRunning) << step.at.count();
        EXPECT_EQ(pacer.RefreshDue(), step.refresh) << step.at.count();
    }
}
