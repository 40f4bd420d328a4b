// tessera-cli info FILE: the information entries of a tape or snapshot, or the size and screen
// mode of a picture file.
#include "cli_commands.h"
#include "common/korvane.h"
#include "pictures/picture_formats.h"
#include "pictures/picture_kinds.h"
#include "spectrum/file_loader.h"

#include <iostream>

namespace tessera::cli {

namespace {

// 8 x 1 cells read from a Timex layout (.shc, or a 12288-byte .scr) are its hi-colour mode.
std::string ModeText(const std::string& extension, const TScreenMode& mode) {
    const bool timexLayout = extension == "shc" || extension == "scr";
    if (timexLayout && mode.colours == TColourModel::Standard &&
        mode.cellHeight == TCellHeight::One)
        return "Timex hi-colour, 8x1 cells";
    return DescribeMode(mode);
}

int PictureInfo(const std::string& fileName, const TPictureReaderRow& reader) {
    TSpectrumPicture picture;
    std::string message;
    if (!LoadPictureFile(fileName, reader, picture, message)) {
        std::cerr << "cannot read " << fileName << ": " << message << "\n";
        return ExitFailure;
    }
    std::cout << "Size\t" << picture.Width() << "x" << picture.Height() << '\n'
              << "Mode\t" << ModeText(reader.extension, picture.Mode) << '\n';
    return ExitOk;
}

int RunInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: tessera-cli info FILE\n";
        return ExitUsage;
    }
    if (const TPictureReaderRow* reader = FindPictureReader(FileExtLower(args[0])))
        return PictureInfo(args[0], *reader);
    TSpectrumFile file;
    int fileType;
    std::string reason;
    if (!LoadSpectrumFile(args[0], file, fileType, reason)) {
        std::cerr << "cannot read " << args[0] << ": " << reason << "\n";
        return ExitFailure;
    }
    for (int i = 0; i < file.InfoCount(); ++i)
        std::cout << Shown(file.InfoName(i)) << '\t' << Shown(file.InfoValue(i)) << '\n';
    return ExitOk;
}

} // namespace

TCommand MakeInfoCommand() {
    return {"info", "info FILE",
            "the information entries of a tape or snapshot; a picture's size and mode", RunInfo};
}

} // namespace tessera::cli
