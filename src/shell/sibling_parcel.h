// What the "Send to..." commands hand to a sibling, and what the editor takes from one.
#pragma once
#include "model/picture.h"
#include "tools/document.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

// The name text (one block record of the Spectrum file model) and the data it describes.
struct TSiblingParcel {
    std::string name;
    std::vector<uint8_t> data;
};

// A 256 x 192 picture goes as its 6912-byte display image in a screen block (KindScreenData, pause
// 0); any other size as its TES text in a picture-data block (KindPicture, "Inlay Card", "TES").
void BuildSiblingParcel(const TSpectrumPicture& picture, TSiblingParcel& parcel);

// Whether a received message is a screen the editor takes: command 1 with exactly 6912 bytes.
bool IsReceivedScreen(int command, std::span<const uint8_t> stream);

// Puts a received display image into the document as the screen reader does, without a file
// name and with file type scr. False (document unchanged) when the bytes are no screen.
bool LoadReceivedScreen(TDocument& document, std::span<const uint8_t> image);

} // namespace tessera
