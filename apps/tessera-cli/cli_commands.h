// The commands of tessera-cli: each has a name, a line of help and a function over its
// arguments that returns the exit status.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::cli {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
constexpr int ExitPartialTape = 3;

struct TCommand {
    std::string name;
    std::string synopsis;
    std::string summary;
    std::function<int(const std::vector<std::string>&)> run;
    // What the command's own --help adds to the summary (its options); may be empty.
    std::string details;
};

// Text read from a file (names, descriptions, messages) with the control characters a terminal
// would act on replaced: everything printed from a file goes through it.
std::string Shown(std::string_view text);

TCommand MakeBlocksCommand();
TCommand MakeInfoCommand();
TCommand MakeTapeCommand();
TCommand MakeConvertCommand();
TCommand MakeZipCommand();
TCommand MakeThumbnailCommand();
TCommand MakeReplayCommand();

} // namespace tessera::cli
