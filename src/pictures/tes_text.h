// The editor's own text picture: a title line, pixel lines of "1" (ink) and "0" (paper) padded
// by "*" margins, and lines of hexadecimal attribute bytes. It is the picture file format, the
// clipboard text and a payload for sibling programs.
//
// A picture in another mode than 8 x 8 has mode lines between the title and the empty line
// before the pixels: "Mode NAME" (a mode name of ParseModeName, hi-res followed by its ink)
// and, for ULAplus, "Palette" with the 64 entries as hexadecimal bytes; its attribute lines
// are then one per row of 8 x N cells. An 8 x 8 picture's text is exactly as it always was, so
// older readers read every 8 x 8 picture; they refuse a text with mode lines as not a picture
// (a pixel line of other characters) instead of showing wrong colours.
#pragma once
#include "common/mono_bitmap.h"
#include "model/screen_mode.h"
#include "model/ulaplus_palette.h"
#include "spectrum/file_signature.h"
#include "spectrum/progress.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

struct TTesMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The colours a text records beyond 8 x 8.
struct TTesColours {
    TScreenMode mode;
    TUlaPlusPalette palette = DefaultUlaPlusPalette();
};

// Why a text was refused for its size: it describes more than a picture can hold.
enum class TTesOverflow { None, TooManyLines, TooWide };

// What ReadTesText found: the pixel layer, the attribute bytes in order, the margins, and
// whether the text is a pixels-only (transparent) picture. The attributes of a pixels-only
// text mean nothing; they are kept only up to what a picture could hold.
struct TTesContent {
    TMonoBitmap pixels;
    std::vector<uint8_t> attributes;
    TTesMargins margins;
    TTesColours colours;
    bool pixelsOnly = false;
    // Set when reading stopped at the first line past what a picture can hold.
    TTesOverflow overflow = TTesOverflow::None;
};

// Attributes are taken one after another, one line per row of the mode's cells; places past
// the end of attributes get 0.
std::string WriteTesText(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                         const TTesMargins& margins = {}, const TTesColours& colours = {});
// The same text as the bytes of a file, without margins.
std::vector<uint8_t> WriteTesBytes(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                                   const TTesColours& colours = {});
// Title, an empty line and the pixel lines only.
std::string WritePixelsOnlyText(const TMonoBitmap& pixels);
// Where a TES text is read from, a piece at a time: memory or a file.
class TTesSource {
public:
    virtual ~TTesSource() = default;
    virtual uint64_t Size() const = 0;
    // Fills out from offset (offset + out.size() <= Size()); false with the reason when the
    // bytes cannot be read.
    virtual bool Read(uint64_t offset, std::span<char> out, std::string& error) = 0;
};

enum class TTesRead {
    Read,
    Refused,    // not a well-formed picture text
    Unreadable, // the source failed; the error says why
    Cancelled,  // the progress display asked to stop
};

// False when the text is not a well-formed picture text; content is then unspecified.
bool ReadTesText(std::string_view text, TTesContent& content);
// The same reading over a source, in pieces of bounded size: beyond the content, only a line's
// worth of the text is held. Progress runs over the source's bytes; the read stops at the
// first report after the display was cancelled.
TTesRead ReadTesText(TTesSource& source, TTesContent& content, std::string& error,
                     TProgress* progress = nullptr);

} // namespace tessera
