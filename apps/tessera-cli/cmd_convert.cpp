// convert IN -o OUT: reads IN as the editor opens it and writes OUT with the writer the
// editor's save uses, so the bytes are the same. Input kinds, output kinds and options are
// table rows; a new kind or option is one more row.
#include "cli_commands.h"
#include "common/korvane.h"
#include "model/mode_conversion.h"
#include "pictures/code_export_options.h"
#include "pictures/image_convert_options.h"
#include "pictures/picture_kinds.h"
#include "pictures/screen_file.h"
#include "pictures/snapshot_screen_file.h"
#include "shell/file_kinds.h"
#include "spectrum/file_signature.h"
#include "spectrum/screen_block.h"
#include "spectrum/snapshot_screen.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>

namespace tessera::cli {

namespace {

struct TConvertOptions {
    TSaveOptions save;
    bool nameGiven = false;
    int block = -1; // the row of an emulator file; -1 for its first 6912-byte block
    std::optional<TScreenMode> mode; // --mode; else the output kind's own, if it has one
    TImageConvertOptions image;      // import and bitmap export settings
};

// One option with a value: "--name TEXT". The setter returns false for a bad value.
struct TOptionRow {
    std::string name;
    std::function<bool(const std::string& value, TConvertOptions&)> set;
};

const std::vector<TOptionRow>& OptionRows() {
    static const std::vector<TOptionRow> rows = {
        {"--name",
         [](const std::string& value, TConvertOptions& options) {
             options.save.tapeName = value;
             options.nameGiven = true;
             return !value.empty();
         }},
        {"--mode",
         [](const std::string& value, TConvertOptions& options) {
             options.mode = ParseModeName(value);
             return options.mode.has_value();
         }},
        {"--block",
         [](const std::string& value, TConvertOptions& options) {
             options.block = TrimStrToIntDef(value, -1);
             return options.block >= 0;
         }},
    };
    return rows;
}

// Reads one input kind into the picture; false with the message to print.
using TInputReader = std::function<bool(const std::string& fileName, const TConvertOptions&,
                                        TSpectrumPicture&, std::string& message)>;

struct TInputRow {
    std::function<bool(const std::string& extension)> handles;
    TInputReader read;
};

// The kinds convert reads, tried in order. Writing needs no table of its own: every picture
// kind row with a writer is an output kind.
const std::vector<TInputRow>& InputRows() {
    static const std::vector<TInputRow> rows = {
        // The picture files the editor opens itself.
        {[](const std::string& extension) { return FindPictureReader(extension) != nullptr; },
         [](const std::string& fileName, const TConvertOptions&, TSpectrumPicture& picture,
            std::string& message) {
             return LoadPictureFile(fileName, *FindPictureReader(KindExtension(fileName)), picture,
                                    message);
         }},
        // Ordinary pictures, converted as the import dialog does on OK.
        {[](const std::string& extension) { return ImageKindFromExtension(extension).has_value(); },
         [](const std::string& fileName, const TConvertOptions& options, TSpectrumPicture& picture,
            std::string& message) {
             std::string fileType;
             return ReadImageAsPicture(fileName, options.image, picture, fileType, message);
         }},
        // Emulator files, read as the file blocks window reads them: one block's screen.
        {IsEmulatorFileExtension,
         [](const std::string& fileName, const TConvertOptions& options, TSpectrumPicture& picture,
            std::string& message) {
             std::vector<uint8_t> screen;
             return LoadBlockBytes(fileName, options.block, screen, message) &&
                    ReadScreenFile(screen, picture, message);
         }},
    };
    return rows;
}

const TInputRow* FindInputRow(const std::string& extension) {
    for (const TInputRow& row : InputRows())
        if (row.handles(extension))
            return &row;
    return nullptr;
}

const char* const Synopsis =
    "convert IN -o OUT [--name TEXT] [--loader] [--block N] [--size WxH] [--brightness N]\n"
    "      [--contrast N] [--greyscale] [--mono] [--shift X,Y] [--select L,T,W,H]\n"
    "      [--method NAME] [--dither PCT] [--bright never|cell|always] [--paper C]\n"
    "      [--saturation N] [--gamma PCT] [--scale PCT] [--quality Q] [--palette NAME|FILE]\n"
    "      [--order screen|linear|cells] [--zigzag]\n"
    "      [--attributes after|interleaved|separate|none] [--mask none|interleaved|after]\n"
    "      [--directive defb|db] [--decimal] [--label NAME]\n"
    "      [--mode 8x8|8x4|8x2|8x1|ulaplus|timex-hires]";

int Usage(const std::string& problem) {
    std::cerr << "tessera-cli convert: " << problem << "\nUsage: tessera-cli " << Synopsis << "\n";
    return ExitUsage;
}

int Fail(const std::string& message) {
    std::cerr << message << "\n";
    return ExitFailure;
}

int RunConvert(const std::vector<std::string>& args) {
    std::string input, output;
    TConvertOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || arg == "--output") {
            if (i + 1 >= args.size())
                return Usage("-o needs a file name");
            output = args[++i];
            continue;
        }
        if (arg == "--loader") {
            options.save.loader = TTapeLoader::Basic;
            continue;
        }
        std::string problem;
        size_t next = i;
        TOptionTake take = TakeImageOption(args, next, options.image, problem);
        if (take == TOptionTake::NotMine)
            take = TakeCodeExportOption(args, next, options.save.code, problem);
        switch (take) {
        case TOptionTake::Bad:
            return Usage(problem);
        case TOptionTake::Taken:
            i = next - 1;
            continue;
        case TOptionTake::NotMine:
            break;
        }
        if (arg.rfind("--", 0) == 0) {
            auto row = std::find_if(OptionRows().begin(), OptionRows().end(),
                                    [&](const TOptionRow& r) { return r.name == arg; });
            if (row == OptionRows().end())
                return Usage("unknown option " + arg);
            if (i + 1 >= args.size() || !row->set(args[i + 1], options))
                return Usage("a missing or bad value for " + arg);
            ++i;
            continue;
        }
        if (!input.empty())
            return Usage("more than one input file");
        input = arg;
    }
    if (input.empty() || output.empty())
        return Usage("an input file and -o OUT are required");
    if (options.image.displayPalette)
        SetActiveDisplayPalette(*options.image.displayPalette);
    const std::string inputKind = KindExtension(input);
    const TInputRow* reader = FindInputRow(inputKind);
    if (!reader)
        return Usage(inputKind.empty() ? "cannot tell what kind of file " + input + " is"
                                       : "cannot read ." + inputKind + " files");
    TSpectrumPicture picture;
    std::string message;
    if (SnapshotKindOf(output)) {
        if (options.save.loader != TTapeLoader::None || options.nameGiven)
            return Usage("--name and --loader are only for tap and tzx files");
        if (!reader->read(input, options, picture, message))
            return Fail(message);
        if (picture.Mode != ClassicMode)
            return Fail("Only an 8x8 picture can be saved into a snapshot.");
        return SavePictureIntoSnapshot(output, picture.Pixels, picture.Attributes, message)
                   ? ExitOk
                   : Fail(message);
    }
    const TPictureWriterRow* writer = FindPictureWriter(FileExtLower(output));
    if (!writer)
        return Usage("cannot write ." + FileExtLower(output) + " files");
    if (writer->needsTapeName && !options.nameGiven)
        return Usage("--name TEXT is required for ." + writer->extension + " files");
    if (options.save.loader != TTapeLoader::None && !writer->needsTapeName)
        return Usage("--loader is only for tap and tzx files");
    if (!reader->read(input, options, picture, message))
        return Fail(message);
    // The output kind's own mode unless --mode names one: .mlt is 8 x 1 whatever was read.
    const TPictureKindRow* kind = FindPictureKind(FileExtLower(output));
    if (const std::optional<TScreenMode> mode = options.mode ? options.mode : kind->mode;
        mode && *mode != picture.Mode)
        ConvertToMode(picture, *mode);
    // Bitmaps are exported through the same writer rows as the editor's save.
    options.save.scalePercent = options.image.scalePercent;
    options.save.quality = options.image.quality;
    const bool written = SavePictureFile(output, *writer, picture, options.save, message);
    if (!written)
        return Fail(message);
    return ExitOk;
}

} // namespace

TCommand MakeConvertCommand() {
    return {
        "convert", Synopsis,
        "read IN as the editor opens it, write OUT as the editor saves it\n"
        "      (--name: the tape header name, required for tap and tzx; --loader: a BASIC\n"
        "      program before the screen that loads and shows it; --block: the\n"
        "      0-based row of a tape to take instead of its first 6912-byte block;\n"
        "      BMP, JPEG, GIF and PNG input goes through the import conversion: --size,\n"
        "      --brightness and --contrast (-255..255), --greyscale, --mono (greyscale\n"
        "      mode), --shift (-7..7), --select, --method (classic, the default, best,\n"
        "      nearest, floyd-steinberg, atkinson, jarvis, sierra, bayer4, bayer8), for\n"
        "      the methods after classic --dither (strength 0..100), --bright and\n"
        "      --paper (a forced paper colour 0..7), for all --saturation (-100..100)\n"
        "      and --gamma (25..400, 100 neutral); bmp, jpg, gif and png output is the\n"
        "      exported picture: --scale (50..500, step 50), --quality (1..100, JPEG),\n"
        "      --palette (the display colours: tessera, the default, saturated, fuse,\n"
        "      grey, or a file of 16 lines RRGGBB, normal then bright colours; imports\n"
        "      match their colours against it too);\n"
        "      asm, h and bin output is data for programs: --order (default screen for\n"
        "      256 x 192, else linear), --zigzag, --attributes (separate: OUT_attr.EXT),\n"
        "      --mask (paper pixels 1), --directive, --decimal, --label (default: OUT's name);\n"
        "      z80, szx and sna output: the screen is written into that existing\n"
        "      snapshot's displayed screen memory, the rest of it kept)",
        RunConvert};
}

} // namespace tessera::cli
