// Messages between the programs of the family that run side by side: a tag (payload kind in the
// low 16 bits, command in the high 16 bits) and a payload. On the wire a message is framed as
// the 32-bit tag, the 32-bit payload length and the payload, all little-endian; the receiver
// answers with one 32-bit result.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

enum TPayloadKind : uint16_t {
    PayloadText = 0,        // the payload is a text
    PayloadStream = 1,      // the payload is a data stream
    PayloadNamedStream = 2, // 32-bit name length n, n bytes of name text, then the stream
};

// The one command this editor sends and understands: "take this picture".
constexpr uint16_t SiblingCommandPicture = 1;
// What UnpackCopyData gives for a payload whose inner length does not fit.
constexpr int InvalidCommand = -1;
// The largest payload accepted: a TES text of the largest picture fits with room to spare.
constexpr uint32_t MaxSiblingPayload = uint32_t(128) << 20;
constexpr size_t SiblingHeaderSize = 8;
constexpr size_t SiblingResultSize = 4;

struct TCopyData {
    uint32_t tag = 0;
    std::vector<uint8_t> payload;
};

constexpr uint32_t MakeSiblingTag(uint16_t kind, uint16_t command) {
    return uint32_t(command) << 16 | kind;
}

// The message this editor sends: kind 2 with command 1, the name text then the data.
TCopyData MakeNamedStreamMessage(const std::string& name, std::span<const uint8_t> data);

// Splits a received message by its payload kind. Kind 0 fills name, kind 1 stream, kind 2 both;
// other kinds leave both empty. Returns the command, or InvalidCommand (both empty) when a
// kind-2 name length runs past the payload.
int UnpackCopyData(const TCopyData& message, std::string& name, std::vector<uint8_t>& stream);

// The bytes that go over the connection for a message.
std::vector<uint8_t> FrameMessage(const TCopyData& message);

enum class TFrameStatus { Incomplete, Complete, Invalid };
// Looks for one message at the start of buffer. Complete: message filled and consumed set to
// the bytes it took. Invalid: the length field exceeds MaxSiblingPayload; the connection should
// be dropped. Incomplete: more bytes are needed.
TFrameStatus ParseFrame(std::span<const uint8_t> buffer, TCopyData& message, size_t& consumed);
// What ParseFrame would find, without copying the payload.
TFrameStatus PeekFrame(std::span<const uint8_t> buffer);
// ParseFrame that also removes the message from buffer; when the message is all the buffer
// holds, its bytes move into the message instead of being copied, so a large message is held
// once.
TFrameStatus TakeFrame(std::vector<uint8_t>& buffer, TCopyData& message, size_t& consumed);

std::vector<uint8_t> FrameResult(uint32_t result);
// False until all four bytes are there.
bool ParseResult(std::span<const uint8_t> buffer, uint32_t& result);

} // namespace tessera
