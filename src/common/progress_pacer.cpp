#include "common/progress_pacer.h"

namespace tessera {

TProgressPacer::TMilliseconds TProgressPacer::SteadyNow() {
    return std::chrono::duration_cast<TMilliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

TProgressPacer::TProgressPacer(TProgressTiming timing, TClock clock)
    : timing_(timing), clock_(std::move(clock)), start_(clock_()), lastRefresh_(start_) {}

bool TProgressPacer::LongRunning() const {
    return clock_() - start_ >= timing_.showAfter;
}

bool TProgressPacer::RefreshDue() {
    const TMilliseconds now = clock_();
    if (now - lastRefresh_ < timing_.refreshEvery)
        return false;
    lastRefresh_ = now;
    return true;
}

} // namespace tessera
