// The tool point list: the picture points a tool collects between its first press and its
// commit. The editor is "drawing" while it holds points.
#pragma once
#include "model/display_state.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tessera {

class TToolPoints {
public:
    void Add(TPoint p);
    // Nothing when empty.
    void ReplaceLast(TPoint p);
    void Clear();

    size_t Size() const { return points_.size(); }
    bool Empty() const { return points_.empty(); }
    const std::vector<TPoint>& Points() const { return points_; }
    std::optional<TPoint> Last() const;
    std::optional<std::pair<TPoint, TPoint>> LastTwo() const;
    bool LastTwoEqual() const;

    // "drawing" while the list holds points, else "idle".
    const char* StatusText() const { return points_.empty() ? "idle" : "drawing"; }

    // Called after every change of the list.
    std::function<void()> onChanged;

private:
    void Changed();

    std::vector<TPoint> points_;
};

} // namespace tessera
