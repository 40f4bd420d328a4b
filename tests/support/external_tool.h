// Running another program's command-line tool from a test: whether it is installed, and what it
// printed. Tests that use one skip when it is absent.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tessera::test {

inline bool ToolInstalled(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's standard output, with a note appended when it did not exit with 0.
inline std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        if (::pclose(pipe) != 0)
            text += "\n(exit status not zero)";
    }
    return text;
}

} // namespace tessera::test
