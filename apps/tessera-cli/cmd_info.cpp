// tessera-cli info FILE: the information entries of a tape or snapshot.
#include "cli_commands.h"
#include "spectrum/file_loader.h"

#include <iostream>

namespace tessera::cli {

namespace {

int RunInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::cerr << "usage: tessera-cli info FILE\n";
        return ExitUsage;
    }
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
    return {"info", "info FILE", "the information entries of a tape or snapshot", RunInfo};
}

} // namespace tessera::cli
