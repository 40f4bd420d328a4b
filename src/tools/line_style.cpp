#include "tools/line_style.h"

#include <array>
#include <numeric>

namespace tessera {

namespace {
constexpr std::array<int, 2> DashRuns{6, 3};
constexpr std::array<int, 2> DotRuns{1, 2};
constexpr std::array<int, 4> DashDotRuns{6, 3, 1, 2};
constexpr std::array<int, 6> DashDotDotRuns{6, 3, 1, 2, 1, 2};
} // namespace

std::span<const int> DashPattern(TLineStyle style) {
    switch (style) {
    case TLineStyle::Dash:
        return DashRuns;
    case TLineStyle::Dot:
        return DotRuns;
    case TLineStyle::DashDot:
        return DashDotRuns;
    case TLineStyle::DashDotDot:
        return DashDotDotRuns;
    default:
        return {};
    }
}

bool DashOn(TLineStyle style, int step) {
    if (style == TLineStyle::Clear)
        return false;
    const auto runs = DashPattern(style);
    if (runs.empty())
        return true;
    int pos = step % std::accumulate(runs.begin(), runs.end(), 0);
    for (size_t i = 0; i < runs.size(); ++i) {
        if (pos < runs[i])
            return i % 2 == 0;
        pos -= runs[i];
    }
    return false;
}

} // namespace tessera
