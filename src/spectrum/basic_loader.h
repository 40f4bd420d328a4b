// The small BASIC program that makes a screen tape runnable: it loads the screen that follows
// it on the tape and waits for a key, so the picture stays on view.
#pragma once
#include <cstdint>
#include <vector>

namespace tessera {

// Whether a screen tape starts with the BASIC loader.
enum class TTapeLoader { None, Basic };

constexpr uint16_t LoaderAutostartLine = 10;

// "10 LOAD "" SCREEN$: PAUSE 0" as the ROM stores it: line number big-endian, body length
// little-endian, keyword tokens, the number both as digits and in its hidden five-byte form.
std::vector<uint8_t> ScreenLoaderProgram();

} // namespace tessera
