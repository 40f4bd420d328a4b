// replay TAPE -o OUT.gif [options] | replay TAPE --at SECONDS -o OUT.png: the tape's loading
// as an animated GIF, or the single frame at a moment of the tape.
#include "cli_commands.h"
#include "common/file_io.h"
#include "common/korvane.h"
#include "common/side_files.h"
#include "pictures/image_encode.h"
#include "pictures/replay_export.h"
#include "spectrum/screen_block.h"
#include "tools/raster_font.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>

namespace tessera::cli {

namespace {

const char* const Synopsis =
    "replay TAPE -o OUT.gif [--speed X] [--fps N] [--border full|small|none] [--machine 48|128]\n"
    "  replay TAPE --at SECONDS -o OUT.png [--border ...] [--machine ...]";

const char* const Details =
    "Replays the loading of TAPE (any file the file blocks window reads) as a Spectrum shows\n"
    "it: the screen cleared, the header messages, each byte of the screen as it arrives and the\n"
    "border stripes of the loader, from the timing of the tape's own blocks.\n"
    "\n"
    "  -o FILE             the animated GIF, or with --at the PNG of one frame\n"
    "  --at SECONDS        the single frame at that tape time\n"
    "  --speed X           tape seconds per second of animation (default 1)\n"
    "  --fps N             frames a second of animation, 1 to 100 (default 50)\n"
    "  --border KIND       full (the visible border, default), small or none (256 x 192)\n"
    "  --machine 48|128    the timing of a 48K (default) or a 128K machine\n";

struct TReplayArgs {
    std::string tape;
    std::string out;
    std::optional<double> at;
    TReplayGifOptions gif;
};

int Usage(const std::string& problem) {
    std::cerr << "tessera-cli replay: " << problem << "\nUsage: tessera-cli " << Synopsis << "\n";
    return ExitUsage;
}

bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// An empty problem when every argument was understood.
std::string Parse(const std::vector<std::string>& args, TReplayArgs& parsed) {
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option.empty() || option[0] != '-') {
            files.push_back(option);
            continue;
        }
        if (i + 1 >= args.size())
            return option + " needs a value";
        const std::string& value = args[++i];
        double number = 0;
        if (option == "-o") {
            parsed.out = value;
        } else if (option == "--at") {
            if (!ParseNumber(value, number) || number < 0)
                return "--at needs a tape time in seconds, 0 or more";
            parsed.at = number;
        } else if (option == "--speed") {
            if (!ParseNumber(value, number) || number < MinReplaySpeed || number > MaxReplaySpeed)
                return "--speed needs a number from 0.01 to 10000";
            parsed.gif.speed = number;
        } else if (option == "--fps") {
            if (!ParseNumber(value, number) || number != std::floor(number) ||
                number < MinReplayFps || number > MaxReplayFps)
                return "--fps needs a whole number from 1 to 100";
            parsed.gif.fps = static_cast<int>(number);
        } else if (option == "--border") {
            if (value == "full")
                parsed.gif.view.border = TReplayBorder::Full;
            else if (value == "small")
                parsed.gif.view.border = TReplayBorder::Small;
            else if (value == "none")
                parsed.gif.view.border = TReplayBorder::None;
            else
                return "--border is full, small or none";
        } else if (option == "--machine") {
            if (value == "48")
                parsed.gif.view.model = TSpectrumModel::Spectrum48k;
            else if (value == "128")
                parsed.gif.view.model = TSpectrumModel::Spectrum128k;
            else
                return "--machine is 48 or 128";
        } else {
            return "unknown option " + option;
        }
    }
    if (files.size() != 1)
        return "one tape file is required";
    if (parsed.out.empty())
        return "-o OUT is required";
    parsed.tape = files[0];
    return {};
}

int Fail(const std::string& name, const std::string& message) {
    std::cerr << name << ": " << message << "\n";
    return ExitFailure;
}

int RunReplay(const std::vector<std::string>& args) {
    TReplayArgs parsed;
    if (const std::string problem = Parse(args, parsed); !problem.empty())
        return Usage(problem);
    const bool still = parsed.at.has_value();
    if (FileExtLower(parsed.out) != (still ? "png" : "gif"))
        return Usage(still ? "a single frame is written as PNG (OUT.png)"
                           : "the replay is written as GIF (OUT.gif)");
    TSpectrumFile file;
    int fileType = 0;
    std::string message;
    TTapeTimeline timeline;
    if (!LoadAndExpand(parsed.tape, file, fileType, message) ||
        !BuildTapeTimeline(file, parsed.gif.view.model, timeline, message))
        return Fail(parsed.tape, message);
    const std::string fontFile = SideFilePath(DefaultFontFileName(FontSlot8x8));
    const TFontData font = LoadFontFile(fontFile);
    if (font.empty())
        std::cerr << fontFile << ": not found; the header messages are left out\n";
    std::vector<uint8_t> bytes;
    if (still) {
        TReplayScreen screen(timeline, font);
        screen.SeekTo(std::llround(*parsed.at * double(TapeClockHz)));
        TColourImage image;
        RenderReplayFrame(timeline, screen, parsed.gif.view, image);
        if (!EncodePng(image, bytes, message))
            return Fail(parsed.out, message);
    } else if (!EncodeReplayGif(timeline, font, parsed.gif, bytes, message)) {
        return Fail(parsed.out, message);
    }
    if (!WriteFileSafely(parsed.out, bytes, message))
        return Fail(parsed.out, message);
    return ExitOk;
}

} // namespace

TCommand MakeReplayCommand() {
    return {"replay", Synopsis,
            "the loading of TAPE as an animated GIF at SPEED times tape time, or the frame\n"
            "      at a tape time (replay --help tells more)",
            RunReplay, Details};
}

} // namespace tessera::cli
