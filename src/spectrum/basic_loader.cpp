/*
 * Assembles the one-line BASIC loader byte by byte. ScreenLoaderProgram lays out the keyword
 * tokens, PutNumber appends the number 0 as a digit plus its hidden form, and PutLine ends the
 * body with Enter and puts the line number and length in front.
 */
#include "spectrum/basic_loader.h"

#include <string>

namespace tessera {

namespace {

enum TBasicToken : uint8_t {
    Quote = 0x22,
    Colon = 0x3A,
    NumberMark = 0x0E,
    Enter = 0x0D,
    ScreenToken = 0xAA,
    LoadToken = 0xEF,
    PauseToken = 0xF2,
};

// A whole number in 0..65535: its digits, then the marker and the ROM's small-integer form
// (zero exponent, sign byte, value little-endian, zero).
void PutNumber(std::vector<uint8_t>& body, uint16_t value) {
    for (char digit : std::to_string(value))
        body.push_back(static_cast<uint8_t>(digit));
    body.insert(body.end(), {NumberMark, 0x00, 0x00, static_cast<uint8_t>(value & 0xFF),
                             static_cast<uint8_t>(value >> 8), 0x00});
}

void PutLine(std::vector<uint8_t>& program, uint16_t number, std::vector<uint8_t> body) {
    body.push_back(Enter);
    // The length is taken after Enter is pushed, so it counts that byte.
    const auto length = static_cast<uint16_t>(body.size());
    program.insert(program.end(),
                   {static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number & 0xFF),
                    static_cast<uint8_t>(length & 0xFF), static_cast<uint8_t>(length >> 8)});
    program.insert(program.end(), body.begin(), body.end());
}

} // namespace

std::vector<uint8_t> ScreenLoaderProgram() {
    std::vector<uint8_t> body = {LoadToken, Quote, Quote, ScreenToken, Colon, PauseToken};
    // Six token bytes, one digit and six number bytes give 13; Enter makes the body 14 bytes long.
    // The line is thus stored as number bytes 0, 10 and length bytes 14, 0.
    PutNumber(body, 0);
    std::vector<uint8_t> program;
    PutLine(program, LoaderAutostartLine, std::move(body));
    return program;
}

} // namespace tessera
