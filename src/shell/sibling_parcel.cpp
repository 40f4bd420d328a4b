#include "shell/sibling_parcel.h"

#include "pictures/tes_text.h"
#include "shell/sibling_message.h"
#include "spectrum/spectrum_file.h"

namespace tessera {

namespace {

constexpr int NoPause = -1;

} // namespace

void BuildSiblingParcel(const TSpectrumPicture& picture, TSiblingParcel& parcel) {
    TSpectrumFile file;
    std::array<uint8_t, ScreenImageSize> image;
    // Only a classic screen goes as a screen block; any other mode keeps its colours in TES.
    if (picture.Mode == ClassicMode &&
        EncodeScreen6912(picture.Pixels, picture.Attributes, image)) {
        parcel.data.assign(image.begin(), image.end());
        file.AddBlock(KindScreenData, parcel.data, static_cast<int>(parcel.data.size()), 0);
    } else {
        parcel.data =
            WriteTesBytes(picture.Pixels, picture.Attributes, {picture.Mode, picture.Palette});
        file.AddBlockFormatted(KindPicture, {std::string("Inlay Card"), std::string("TES")},
                               NoPause, static_cast<int>(parcel.data.size()), parcel.data);
    }
    parcel.name = file.Blocks().Record(0);
}

bool IsReceivedScreen(int command, std::span<const uint8_t> stream) {
    return command == SiblingCommandPicture && stream.size() == ScreenImageSize;
}

bool LoadReceivedScreen(TDocument& document, std::span<const uint8_t> image) {
    TSpectrumPicture received;
    if (!DecodeScreen6912(image, received))
        return false;
    document.ReplacePicture(std::move(received));
    // A received screen is a picture of its own, no longer a block of a tape.
    document.SetTapeMode(false);
    document.SetCurrentFileName("");
    document.SetCurrentFileType("scr");
    document.SetModified(false);
    return true;
}

} // namespace tessera
