// tessera-cli blocks FILE: the block list as the file blocks window shows it after loading.
#include "cli_commands.h"
#include "spectrum/screen_block.h"

#include <iostream>

namespace tessera::cli {

namespace {

int RunBlocks(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: tessera-cli blocks FILE\n";
        return ExitUsage;
    }
    TSpectrumFile file;
    int fileType;
    std::string reason;
    if (!LoadAndExpand(args[0], file, fileType, reason)) {
        std::cerr << "cannot read " << args[0] << ": " << reason << "\n";
        return ExitFailure;
    }
    for (int i = 0; i < file.BlockCount(); ++i) {
        std::cout << Shown(file.BlockField(i, RecordKind)) << '\t' << file.GetBlockNumberText(i);
        for (int field :
             {RecordTypeName, RecordInfo, RecordLength, RecordAddress, RecordCrc, RecordPause})
            std::cout << '\t' << Shown(file.BlockField(i, field));
        std::cout << '\n';
    }
    return ExitOk;
}

} // namespace

TCommand MakeBlocksCommand() {
    return {"blocks", "blocks FILE",
            "the block list of a tape or snapshot as the file blocks window shows it", RunBlocks};
}

} // namespace tessera::cli
