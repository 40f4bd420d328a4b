#include "shell/sibling_parcel.h"

#include "shell/sibling_message.h"
#include "spectrum/spectrum_file.h"

namespace tessera {

namespace {

constexpr int ScreenDataKind = 10;

} // namespace

bool BuildSiblingParcel(const TSpectrumPicture& picture, TSiblingParcel& parcel) {
    std::array<uint8_t, ScreenImageSize> image;
    if (!EncodeScreen6912(picture.Pixels, picture.Attributes, image))
        return false;
    parcel.data.assign(image.begin(), image.end());
    TSpectrumFile file;
    file.AddBlock(ScreenDataKind, parcel.data, static_cast<int>(parcel.data.size()), 0);
    parcel.name = file.Blocks().Record(0);
    return true;
}

bool IsReceivedScreen(int command, std::span<const uint8_t> stream) {
    return command == SiblingCommandPicture && stream.size() == ScreenImageSize;
}

bool LoadReceivedScreen(TDocument& document, std::span<const uint8_t> image) {
    TSpectrumPicture received;
    if (!DecodeScreen6912(image, received))
        return false;
    {
        TDocument::TPaintLock lock(document);
        document.NewPicture(received.Width(), received.Height());
        document.picture = std::move(received);
    }
    document.RenderPicture();
    document.SetCurrentFileName("");
    document.SetCurrentFileType("scr");
    document.SetModified(false);
    return true;
}

} // namespace tessera
