// tessera-cli tape IN -o OUT: a tape or snapshot's block list written as TAP or TZX, as the
// file blocks window saves it.
#include "cli_commands.h"
#include "common/file_io.h"
#include "common/korvane.h"
#include "spectrum/screen_block.h"
#include "spectrum/tape_save.h"

#include <iostream>

namespace tessera::cli {

namespace {

int RunTape(const std::vector<std::string>& args) {
    if (args.size() != 3 || args[1] != "-o") {
        std::cerr << "usage: tessera-cli tape IN -o OUT\n";
        return ExitUsage;
    }
    const std::string& in = args[0];
    const std::string& out = args[2];
    const TTapeFormat format = TapeFormatOf(out);
    if (format == TTapeFormat::None) {
        std::cerr << "tessera-cli tape: OUT must end in .tap or .tzx\n";
        return ExitUsage;
    }
    TSpectrumFile file;
    int fileType;
    std::string reason;
    if (!LoadAndExpand(in, file, fileType, reason)) {
        std::cerr << "cannot read " << in << ": " << reason << "\n";
        return ExitFailure;
    }
    std::vector<uint8_t> bytes;
    bool notAllSaved = false;
    if (!WriteTape(file, format, bytes, nullptr, notAllSaved)) {
        std::cerr << "cannot write " << out
                  << ": a block's description no longer matches its kind or is too long\n";
        return ExitFailure;
    }
    if (!WriteFileSafely(out, bytes, reason)) {
        std::cerr << "cannot write " << out << ": " << reason << "\n";
        return ExitFailure;
    }
    if (notAllSaved) {
        std::cerr << NotAllSavedMessage(format) << "\n";
        return ExitPartialTape;
    }
    return ExitOk;
}

} // namespace

TCommand MakeTapeCommand() {
    return {"tape", "tape IN -o OUT",
            "read IN into a block list and write it as TAP or TZX (by OUT's extension)", RunTape};
}

} // namespace tessera::cli
