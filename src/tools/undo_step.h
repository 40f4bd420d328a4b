// One step of the undo history: only what the step changed. The pixels and attributes are kept
// as the smallest rectangle of bytes that differs, plus the selection rectangle, mode and a
// floating overlay. Undo and redo swap the kept state with the document's, so one copy serves
// both directions.
#pragma once
#include "model/picture.h"
#include "tools/picture_overlay.h"
#include "tools/selection_mode.h"

#include <optional>
#include <string>
#include <vector>

namespace tessera {

// What undo puts back beside the picture.
struct TSelectionState {
    TRect selection;
    TSelectionMode mode = TSelectionMode::None;
    // Only a floating overlay is kept.
    TPictureOverlay overlay;

    size_t Bytes() const;
};

// A rectangle of a grid of bytes (a picture's pixel rows or its attribute cells): left and
// right in bytes, top and bottom in rows, with the bytes it held.
struct TByteArea {
    TRect rect;
    std::vector<uint8_t> bytes;

    // Exchanges the kept bytes with the grid's bytes in rect.
    void Swap(uint8_t* grid, int stride);
};

// The bounding rectangle of the bytes that differ between two grids of the same shape, with
// the bytes of before; an empty rectangle when they are equal.
TByteArea DifferingArea(const uint8_t* before, const uint8_t* after, int stride, int rows);
// Copies the bytes of area's rectangle from source into target (both grids of one shape).
void CopyArea(const TRect& area, const uint8_t* source, uint8_t* target, int stride);

// The colour side of a picture, kept whole by a step that changed the mode or the palette (a
// new cell height changes the attribute grid's shape, so no rectangle of it would do).
struct TColourState {
    TScreenMode mode;
    TUlaPlusPalette palette{};
    std::vector<uint8_t> attributes;

    static TColourState Of(const TSpectrumPicture& picture) {
        return {picture.Mode, picture.Palette, picture.Attributes};
    }
    bool SameAs(const TSpectrumPicture& picture) const {
        return mode == picture.Mode && palette == picture.Palette;
    }
    // Exchanges this state with the picture's.
    void Swap(TSpectrumPicture& picture);
};

struct TUndoStep {
    std::string name;
    // Unique within a history: names the state just after the step.
    uint64_t serial = 0;
    TByteArea pixels;
    TByteArea attributes;
    TSelectionState state;
    // Set instead of attributes when the step changed the mode or the palette.
    std::optional<TColourState> colours;

    size_t Bytes() const;
    // Exchanges the kept state with the picture's and the given selection state.
    void Swap(TSpectrumPicture& picture, TSelectionState& current);
};

} // namespace tessera
