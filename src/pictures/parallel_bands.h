// Splits independent rows of work (cell rows of a picture) into one band per core, so a large
// import uses the whole machine while a small one stays on the calling thread.
#pragma once
#include <algorithm>
#include <thread>
#include <vector>

namespace tessera {

// Below this many rows a second thread costs more than it saves.
constexpr int MinRowsPerBand = 8;
constexpr unsigned MaxBands = 8;

// Calls work(begin, end) for bands covering 0..count, the first on the calling thread. True when
// every band returned true.
template <typename Work> bool ForEachBand(int count, const Work& work) {
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, MaxBands);
    const int bands = std::clamp(count / MinRowsPerBand, 1, static_cast<int>(cores));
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
