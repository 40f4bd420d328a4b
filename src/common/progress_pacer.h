// When a long job's progress is worth showing: nothing for a job that ends within a moment (a
// quick load never flashes a window at the user), and from then on a repaint at most once per
// interval, however many steps the job reports.
#pragma once
#include <chrono>
#include <functional>

namespace tessera {

struct TProgressTiming {
    std::chrono::milliseconds showAfter{500};
    std::chrono::milliseconds refreshEvery{50};
};

class TProgressPacer {
public:
    using TMilliseconds = std::chrono::milliseconds;
    using TClock = std::function<TMilliseconds()>;

    static TMilliseconds SteadyNow();

    // The job starts now, by clock.
    explicit TProgressPacer(TProgressTiming timing = {}, TClock clock = SteadyNow);

    // The job has run for longer than a moment.
    bool LongRunning() const;
    // True at most once per refresh interval (first after one interval): repaint now.
    bool RefreshDue();

private:
    TProgressTiming timing_;
    TClock clock_;
    TMilliseconds start_;
    TMilliseconds lastRefresh_;
};

} // namespace tessera
