// Where tests find the real files made by other people's tools; tests skip when they are absent.
#pragma once
#include <filesystem>
#include <string>

namespace tessera::test {

inline std::filesystem::path SharedFixture(const std::string& relative) {
    return std::filesystem::path(TESSERA_SOURCE_DIR) / ".." / "shared" / "fixtures" / relative;
}

} // namespace tessera::test

#define TESSERA_SKIP_WITHOUT(path)                                                                 \
    do {                                                                                           \
        if (!std::filesystem::exists(path))                                                        \
            GTEST_SKIP() << "fixture not present: " << (path);                                     \
    } while (0)
