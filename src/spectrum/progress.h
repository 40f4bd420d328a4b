// A progress display that long loads and saves move forward; a window shows it as a bar.
#pragma once
#include <cstdint>

namespace tessera {

class TProgress {
public:
    virtual ~TProgress() = default;
    virtual void SetMaximum(int64_t maximum) = 0;
    virtual void SetPosition(int64_t position) = 0;
};

} // namespace tessera
