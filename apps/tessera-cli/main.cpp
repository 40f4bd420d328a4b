// tessera-cli: the editor's readers and writers for batch work and shells without a display.
#include "cli_commands.h"
#include "common/korvane.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

using tessera::cli::TCommand;

// One row per command; each lives in its own file.
const std::vector<TCommand>& Commands() {
    static const std::vector<TCommand> commands = {
        tessera::cli::MakeBlocksCommand(), tessera::cli::MakeInfoCommand(),
        tessera::cli::MakeTapeCommand(),   tessera::cli::MakeConvertCommand(),
        tessera::cli::MakeZipCommand(),    tessera::cli::MakeThumbnailCommand(),
        tessera::cli::MakeReplayCommand(),
    };
    return commands;
}

void PrintHelp(std::ostream& out) {
    out << "Usage: tessera-cli COMMAND [ARGUMENTS]\n"
           "\n"
           "Reads and writes ZX Spectrum screens, tapes, snapshots and archives as the Tessera\n"
           "editor does.\n"
           "\n"
           "Commands:\n";
    for (const TCommand& command : Commands())
        out << "  " << command.synopsis << "\n      " << command.summary << "\n";
    out << "  --help       this text\n"
           "  --version    the version of this program\n"
           "\n"
           "Exit status: 0 success, 1 failure (reason on standard error), 2 usage error,\n"
           "3 a tape was written without all of its blocks.\n";
}

bool AsksForHelp(const std::vector<std::string>& args) {
    return std::find_if(args.begin(), args.end(), [](const std::string& arg) {
               return arg == "--help" || arg == "-h";
           }) != args.end();
}

// A command's own --help: its synopsis and what it does, options included.
void PrintCommandHelp(const TCommand& command, std::ostream& out) {
    out << "Usage: tessera-cli " << command.synopsis << "\n\n      " << command.summary << "\n";
    if (!command.details.empty())
        out << "\n" << command.details;
}

} // namespace

int main(int argc, char** argv) {
    tessera::SetProgramDir(argv[0]);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintHelp(std::cerr);
        return tessera::cli::ExitUsage;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        PrintHelp(std::cout);
        return tessera::cli::ExitOk;
    }
    if (args[0] == "--version") {
        std::cout << "tessera-cli " << tessera::BuildVersionText() << "\n";
        return tessera::cli::ExitOk;
    }
    for (const TCommand& command : Commands()) {
        if (args[0] != command.name)
            continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // Asking for help is never taken for a file name, wherever it stands.
        if (AsksForHelp(rest)) {
            PrintCommandHelp(command, std::cout);
            return tessera::cli::ExitOk;
        }
        return command.run(rest);
    }
    std::cerr << "tessera-cli: unknown command '" << args[0] << "' (see --help)\n";
    return tessera::cli::ExitUsage;
}
