// thumbnail IN OUT.png [--size N] [--palette NAME|FILE]: the first screen of IN as a PNG that
// fits N x N, for file managers (the installed .thumbnailer entry runs this).
#include "cli_commands.h"
#include "common/file_io.h"
#include "common/korvane.h"
#include "model/display_palette.h"
#include "pictures/first_screen.h"
#include "pictures/image_encode.h"
#include "pictures/thumbnail.h"

#include <iostream>

namespace tessera::cli {

namespace {

const char* const Synopsis = "thumbnail IN OUT.png [--size N] [--palette NAME|FILE]";

int Usage(const std::string& problem) {
    std::cerr << "tessera-cli thumbnail: " << problem << "\nUsage: tessera-cli " << Synopsis
              << "\n";
    return ExitUsage;
}

int RunThumbnail(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    int size = DefaultThumbnailSize;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--palette") {
            std::string problem;
            const auto palette =
                ResolveDisplayPalette(i + 1 < args.size() ? args[++i] : std::string(), problem);
            if (!palette)
                return Usage("--palette: " + problem);
            SetActiveDisplayPalette(*palette);
            continue;
        }
        if (args[i] != "--size") {
            files.push_back(args[i]);
            continue;
        }
        size = i + 1 < args.size() ? TrimStrToIntDef(args[++i], 0) : 0;
        if (size < MinThumbnailSize || size > MaxThumbnailSize)
            return Usage("--size needs a number from " + std::to_string(MinThumbnailSize) + " to " +
                         std::to_string(MaxThumbnailSize));
    }
    if (files.size() != 2)
        return Usage("an input file and an output file are required");
    TSpectrumPicture picture;
    std::string message;
    if (!ReadFirstScreen(files[0], picture, message)) {
        std::cerr << files[0] << ": " << message << "\n";
        return ExitFailure;
    }
    TColourImage thumbnail;
    RenderThumbnail(picture, size, thumbnail);
    std::vector<uint8_t> png;
    // The caller made OUT and reads that very file back: a file put in its place would be
    // missed, so the PNG goes into it.
    if (!EncodePng(thumbnail, png, message) || !WriteIntoFile(files[1], png, message)) {
        std::cerr << files[1] << ": " << message << "\n";
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

TCommand MakeThumbnailCommand() {
    return {"thumbnail", Synopsis,
            "a PNG of the first screen of IN (any file the editor opens), scaled to fit\n"
            "      N x N pixels (default 256), for file managers; --palette: the display\n"
            "      colours, as for convert",
            RunThumbnail};
}

} // namespace tessera::cli
