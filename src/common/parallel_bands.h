// Splits independent rows of work (pixel or cell rows of a picture) into one band per core, so
// whole-picture work uses the whole machine while a small job stays on the calling thread.
#pragma once
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tessera {

// Below this many rows a second thread costs more than it saves.
constexpr int MinRowsPerBand = 8;
constexpr unsigned MaxBands = 8;

// While one exists, every split uses the given number of bands instead of one per core (still
// at most MaxBands and one per MinRowsPerBand rows): one band gives the single-threaded result
// that a split must match.
class TBandCount {
public:
    explicit TBandCount(unsigned bands) : previous_(Chosen().exchange(bands)) {}
    ~TBandCount() { Chosen().store(previous_); }
    TBandCount(const TBandCount&) = delete;
    TBandCount& operator=(const TBandCount&) = delete;

    // 0 while no count is chosen.
    static std::atomic<unsigned>& Chosen() {
        static std::atomic<unsigned> chosen{0};
        return chosen;
    }

private:
    unsigned previous_;
};

inline int BandsFor(int count) {
    const unsigned chosen = TBandCount::Chosen().load();
    const unsigned wanted = chosen != 0 ? chosen : std::thread::hardware_concurrency();
    const int bands = static_cast<int>(std::clamp(wanted, 1u, MaxBands));
    return std::clamp(count / MinRowsPerBand, 1, bands);
}

// Calls work(begin, end) for bands covering 0..count, the first on the calling thread. True when
// every band returned true.
template <typename Work> bool ForEachBand(int count, const Work& work) {
    const int bands = BandsFor(count);
    if (bands == 1)
        return work(0, count);
    std::vector<std::thread> threads;
    std::vector<char> done(static_cast<size_t>(bands), 0);
    const auto bandStart = [&](int band) {
        return static_cast<int>(static_cast<long>(count) * band / bands);
    };
    for (int band = 1; band < bands; ++band)
        threads.emplace_back(
            [&, band] { done[band] = work(bandStart(band), bandStart(band + 1)); });
    done[0] = work(0, bandStart(1));
    for (std::thread& thread : threads)
        thread.join();
    return std::all_of(done.begin(), done.end(), [](char ok) { return ok != 0; });
}

} // namespace tessera
