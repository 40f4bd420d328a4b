#include "tools/tool_points.h"

namespace tessera {

void TToolPoints::Add(TPoint p) {
    points_.push_back(p);
    Changed();
}

void TToolPoints::ReplaceLast(TPoint p) {
    if (points_.empty())
        return;
    points_.back() = p;
    Changed();
}

void TToolPoints::Clear() {
    const bool hadPoints = !points_.empty();
    points_.clear();
    if (hadPoints)
        Changed();
}

std::optional<TPoint> TToolPoints::Last() const {
    if (points_.empty())
        return std::nullopt;
    return points_.back();
}

std::optional<std::pair<TPoint, TPoint>> TToolPoints::LastTwo() const {
    if (points_.size() < 2)
        return std::nullopt;
    return std::pair{points_[points_.size() - 2], points_.back()};
}

bool TToolPoints::LastTwoEqual() const {
    const auto two = LastTwo();
    return two && two->first == two->second;
}

void TToolPoints::Changed() {
    if (onChanged)
        onChanged();
}

} // namespace tessera
