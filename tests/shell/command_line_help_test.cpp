// Both programs answer --help and --version as command-line programs do: printed, exit 0,
// no window and no display needed; every tessera-cli command has a --help of its own, and the
// bash completion offers what the commands take.
#include "common/korvane.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace {

const std::string BinDir = TESSERA_BINARY_DIR "/bin/";

struct TRun {
    int status = -1;
    std::string out;
};

// Without any display: a program that started Qt's windowing here would fail at once.
TRun RunProgram(const std::string& arguments) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " + BinDir +
                                arguments + " 2>/dev/null";
    TRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    while (size_t got = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), got);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The command names that tessera-cli --help lists: "  blocks FILE".
std::vector<std::string> CliCommands() {
    std::vector<std::string> names;
    std::istringstream lines(RunProgram("tessera-cli --help").out);
    const std::regex row("^  ([a-z]+) .*");
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, row))
            names.push_back(match[1]);
    return names;
}

std::set<std::string> Options(const std::string& text) {
    std::set<std::string> options;
    const std::regex option("(^|[ \\[|(])(--?[a-z]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

} // namespace

TEST(CommandLineHelp, TheEditorPrintsHelpAndVersionWithoutADisplay) {
    const struct {
        const char* arguments;
        std::string starts;
    } cases[] = {
        {"--help", "Usage: tessera [FILE]\n"},
        {"-h", "Usage: tessera [FILE]\n"},
        {"--version", "tessera " + tessera::BuildVersionText() + "\n"},
        {"picture.scr --help", "Usage: tessera [FILE]\n"},
    };
    for (const auto& c : cases) {
        const TRun run = RunProgram(std::string("tessera ") + c.arguments);
        EXPECT_EQ(run.status, 0) << c.arguments;
        EXPECT_EQ(run.out.substr(0, c.starts.size()), c.starts) << c.arguments;
    }
}

TEST(CommandLineHelp, EveryCliCommandHasAHelpOfItsOwn) {
    const std::vector<std::string> commands = CliCommands();
    ASSERT_GE(commands.size(), 6u) << "tessera-cli --help lists its commands";
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        for (const std::string& asked : {command + " --help", command + " some.tzx -h"}) {
            const TRun run = RunProgram("tessera-cli " + asked);
            EXPECT_EQ(run.status, 0) << asked;
            EXPECT_EQ(run.out.rfind("Usage: tessera-cli " + command + " ", 0), 0u) << run.out;
        }
    }
}

TEST(CommandLineHelp, BashCompletionOffersEveryCommandAndOption) {
    std::ifstream file(TESSERA_SOURCE_DIR "/data/completion/tessera-cli.bash");
    ASSERT_TRUE(file) << "the completion script";
    std::ostringstream text;
    text << file.rdbuf();
    std::set<std::string> offered = Options(text.str());
    const std::regex word("[a-z]+");
    const std::string script = text.str();
    for (auto it = std::sregex_iterator(script.begin(), script.end(), word);
         it != std::sregex_iterator(); ++it)
        offered.insert(it->str());
    for (const std::string& command : CliCommands()) {
        EXPECT_TRUE(offered.count(command)) << command;
        for (const std::string& option :
             Options(RunProgram("tessera-cli " + command + " --help").out))
            EXPECT_TRUE(offered.count(option)) << command << " " << option;
    }
}
