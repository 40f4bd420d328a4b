// A progress display that long loads and saves move forward; a window shows it as a bar.
#pragma once
#include <cstdint>

namespace tessera {

class TProgress {
public:
    virtual ~TProgress() = default;
    virtual void SetMaximum(int64_t maximum) = 0;
    virtual void SetPosition(int64_t position) = 0;
    // Whether the user asked to stop: a job that can stop looks after each report and ends
    // leaving everything as it was.
    virtual bool Cancelled() const { return false; }
    // The part of the job that reports is over and a question may follow: a display that
    // stands in front of the windows goes.
    virtual void Finished() {}
    // Reports position; false when the job is to stop.
    bool Advance(int64_t position) {
        SetPosition(position);
        return !Cancelled();
    }
};

} // namespace tessera
