#include "tools/undo_step.h"

#include <algorithm>
#include <cstring>

namespace tessera {

size_t TSelectionState::Bytes() const {
    return sizeof(*this) + overlay.pixels.Bits().size() + overlay.attributes.size();
}

namespace {

// The first and one past the last byte where two rows differ; equal rows give first == last.
std::pair<int, int> DifferingColumns(const uint8_t* a, const uint8_t* b, int stride) {
    int first = 0;
    while (first < stride && a[first] == b[first])
        ++first;
    int last = stride;
    while (last > first && a[last - 1] == b[last - 1])
        --last;
    return {first, last};
}

} // namespace

TByteArea DifferingArea(const uint8_t* before, const uint8_t* after, int stride, int rows) {
    TRect r{stride, rows, 0, 0};
    const auto width = static_cast<size_t>(stride);
    for (int y = 0; y < rows; ++y) {
        const size_t offset = static_cast<size_t>(y) * width;
        // Whole equal rows, the common case far from a stroke, cost one comparison.
        if (std::memcmp(before + offset, after + offset, width) == 0)
            continue;
        const auto [first, last] = DifferingColumns(before + offset, after + offset, stride);
        r = {std::min(r.left, first), std::min(r.top, y), std::max(r.right, last), y + 1};
    }
    TByteArea area;
    if (r.left >= r.right)
        return area;
    area.rect = r;
    area.bytes.resize(static_cast<size_t>(r.Width()) * r.Height());
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(area.bytes.data() + static_cast<size_t>(y - r.top) * r.Width(),
                    before + static_cast<size_t>(y) * width + r.left, r.Width());
    return area;
}

void CopyArea(const TRect& area, const uint8_t* source, uint8_t* target, int stride) {
    for (int y = area.top; y < area.bottom; ++y) {
        const size_t offset = static_cast<size_t>(y) * stride + area.left;
        std::memcpy(target + offset, source + offset, area.Width());
    }
}

void TByteArea::Swap(uint8_t* grid, int stride) {
    for (int y = rect.top; y < rect.bottom; ++y)
        std::swap_ranges(bytes.begin() + static_cast<ptrdiff_t>(y - rect.top) * rect.Width(),
                         bytes.begin() + static_cast<ptrdiff_t>(y - rect.top + 1) * rect.Width(),
                         grid + static_cast<size_t>(y) * stride + rect.left);
}

size_t TUndoStep::Bytes() const {
    return sizeof(*this) + name.size() + pixels.bytes.size() + attributes.bytes.size() +
           (colours ? colours->attributes.size() : 0) + state.Bytes() - sizeof(state);
}

void TColourState::Swap(TSpectrumPicture& picture) {
    std::swap(mode, picture.Mode);
    std::swap(palette, picture.Palette);
    std::swap(attributes, picture.Attributes);
}

void TUndoStep::Swap(TSpectrumPicture& picture, TSelectionState& current) {
    pixels.Swap(picture.Pixels.Bits().data(), picture.Pixels.Stride());
    if (colours)
        colours->Swap(picture);
    else
        attributes.Swap(picture.Attributes.data(), picture.Columns());
    std::swap(state, current);
}

} // namespace tessera
