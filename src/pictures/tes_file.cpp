#include "pictures/tes_file.h"

#include "common/file_io.h"
#include "pictures/picture_formats.h"
#include "pictures/tes_text.h"

namespace tessera {

namespace {

std::string OverflowMessage(TTesOverflow overflow) {
    switch (overflow) {
    case TTesOverflow::TooManyLines:
        return "The TES image has more than " + std::to_string(MaxPictureSide) + " lines!";
    case TTesOverflow::TooWide:
        return "The TES image has lines of more than " + std::to_string(MaxPictureSide) +
               " pixels!";
    case TTesOverflow::None:
        break;
    }
    return "Illegal TES file content!";
}

// A file read through TFileReader.
class TTesFileSource : public TTesSource {
public:
    explicit TTesFileSource(TFileReader& file) : file_(file) {}
    uint64_t Size() const override { return file_.Size(); }
    bool Read(uint64_t offset, std::span<char> out, std::string& error) override {
        size_t got = 0;
        if (!file_.ReadAt(offset, {reinterpret_cast<uint8_t*>(out.data()), out.size()}, got, error))
            return false;
        if (got == out.size())
            return true;
        error = "the file became shorter while it was read";
        return false;
    }

private:
    TFileReader& file_;
};

bool TakePicture(TTesContent& content, TSpectrumPicture& picture, std::string& message) {
    const TTesMargins& m = content.margins;
    if (content.pixelsOnly || m.left != 0 || m.right != 0 || m.top != 0 || m.bottom != 0) {
        message = "Transparent TES images are not allowed!";
        return false;
    }
    // Whole cells are guaranteed here; a side past 8192 is refused like any other bad content.
    if (!IsValidPictureSize(content.pixels.Width(), content.pixels.Height())) {
        message = "Illegal TES file content!";
        return false;
    }
    TSpectrumPicture decoded;
    decoded.Mode = content.colours.mode;
    decoded.Palette = content.colours.palette;
    decoded.Pixels = std::move(content.pixels);
    decoded.Attributes = std::move(content.attributes);
    picture = std::move(decoded);
    return true;
}

} // namespace

bool ReadTesFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture, std::string& message) {
    TTesContent content;
    if (!ReadTesText({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, content)) {
        message = OverflowMessage(content.overflow);
        return false;
    }
    return TakePicture(content, picture, message);
}

bool LoadTesFile(const std::string& fileName, TSpectrumPicture& picture, std::string& message,
                 TProgress* progress) {
    TFileReader file;
    std::string reason;
    if (!file.Open(fileName, MaxPictureFileSize, reason)) {
        message = CannotOpenMessage(fileName, reason);
        return false;
    }
    TTesFileSource source(file);
    TTesContent content;
    switch (ReadTesText(source, content, reason, progress)) {
    case TTesRead::Read:
        return TakePicture(content, picture, message);
    case TTesRead::Refused:
        message = OverflowMessage(content.overflow);
        return false;
    case TTesRead::Unreadable:
        message = CannotOpenMessage(fileName, reason);
        return false;
    case TTesRead::Cancelled:
        message.clear();
        return false;
    }
    return false;
}

} // namespace tessera
