// Where tests find files made by other people's tools. Those we may ship live in tests/data and
// are always present; the rest stay outside the repository (../shared/fixtures), and the tests
// that need them skip with one fixed reason when they are absent, which the test run counts.
#pragma once
#include <filesystem>
#include <string>

namespace tessera::test {

inline std::filesystem::path TestData(const std::string& relative) {
    return std::filesystem::path(TESSERA_SOURCE_DIR) / "tests" / "data" / relative;
}

inline std::filesystem::path SharedFixture(const std::string& relative) {
    return std::filesystem::path(TESSERA_SOURCE_DIR) / ".." / "shared" / "fixtures" / relative;
}

} // namespace tessera::test

// scripts/test.sh counts the skips that carry this reason.
#define TESSERA_SHARED_FIXTURE_ABSENT "shared fixture absent: "

#define TESSERA_SKIP_WITHOUT(path)                                                                 \
    do {                                                                                           \
        if (!std::filesystem::exists(path))                                                        \
            GTEST_SKIP() << TESSERA_SHARED_FIXTURE_ABSENT << (path);                               \
    } while (0)
