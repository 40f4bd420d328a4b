#include "pictures/first_screen.h"

#include "common/korvane.h"
#include "pictures/image_convert_options.h"
#include "pictures/picture_kinds.h"
#include "pictures/screen_file.h"
#include "spectrum/block_templates.h"
#include "spectrum/file_signature.h"
#include "spectrum/screen_block.h"

#include <functional>

namespace tessera {

namespace {

constexpr int DisplayAddress = 16384;
constexpr int DisplayRamPage = 5;

// The first block that passes holds at least a screen; its first 6912 bytes are taken.
bool FirstBlockHolding(const TSpectrumFile& file, const std::function<bool(int)>& passes,
                       std::vector<uint8_t>& screen) {
    for (int i = 0; i < file.BlockCount(); ++i) {
        const std::vector<uint8_t>* data = file.GetBlockData(i);
        if (data && data->size() >= ScreenImageSize && passes(i)) {
            screen.assign(data->begin(), data->begin() + ScreenImageSize);
            return true;
        }
    }
    return false;
}

} // namespace

bool FindScreenBytes(const TSpectrumFile& file, std::vector<uint8_t>& screen) {
    const int first = FindFirstScreenBlock(file);
    return FirstBlockHolding(
               file, [first](int i) { return i == first; }, screen) ||
           FirstBlockHolding(
               file, [&file](int i) { return file.GetBlockAddress(i) == DisplayAddress; },
               screen) ||
           FirstBlockHolding(
               file,
               [&file](int i) { return file.GetBlockKind(i) == KindRamPage0 + DisplayRamPage; },
               screen);
}

bool ReadFirstScreen(const std::string& fileName, TSpectrumPicture& picture, std::string& message) {
    const std::string extension = KindExtension(fileName);
    if (const TPictureReaderRow* reader = FindPictureReader(extension))
        return LoadPictureFile(fileName, *reader, picture, message);
    if (ImageKindFromExtension(extension)) {
        std::string fileType;
        return ReadImageAsPicture(fileName, TImageConvertOptions{}, picture, fileType, message);
    }
    // Everything else is an emulator file, its reader found by the extension too.
    TSpectrumFile file;
    int fileType = 0;
    if (!LoadAndExpand(fileName, file, fileType, message))
        return false;
    std::vector<uint8_t> screen;
    if (!FindScreenBytes(file, screen)) {
        picture = TSpectrumPicture();
        return true;
    }
    return ReadScreenFile(screen, picture, message);
}

} // namespace tessera
