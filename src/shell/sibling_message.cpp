#include "shell/sibling_message.h"

#include "common/byte_reader.h"

namespace tessera {

TCopyData MakeNamedStreamMessage(const std::string& name, std::span<const uint8_t> data) {
    TCopyData message;
    message.tag = MakeSiblingTag(PayloadNamedStream, SiblingCommandPicture);
    message.payload.reserve(4 + name.size() + data.size());
    PutU32(message.payload, static_cast<uint32_t>(name.size()));
    PutText(message.payload, name);
    PutBytes(message.payload, data);
    return message;
}

int UnpackCopyData(const TCopyData& message, std::string& name, std::vector<uint8_t>& stream) {
    name.clear();
    stream.clear();
    const std::span<const uint8_t> payload(message.payload);
    switch (message.tag & 0xFFFF) {
    case PayloadText:
        name.assign(payload.begin(), payload.end());
        break;
    case PayloadStream:
        stream.assign(payload.begin(), payload.end());
        break;
    case PayloadNamedStream: {
        TByteReader reader(payload);
        uint32_t nameLength = 0;
        if (!reader.U32(nameLength) || !reader.Text(nameLength, name)) {
            name.clear();
            return InvalidCommand;
        }
        const std::span<const uint8_t> rest = reader.Rest();
        stream.assign(rest.begin(), rest.end());
        break;
    }
    default:
        break;
    }
    return static_cast<int>(message.tag >> 16);
}

std::vector<uint8_t> FrameMessage(const TCopyData& message) {
    std::vector<uint8_t> frame;
    frame.reserve(SiblingHeaderSize + message.payload.size());
    PutU32(frame, message.tag);
    PutU32(frame, static_cast<uint32_t>(message.payload.size()));
    PutBytes(frame, message.payload);
    return frame;
}

namespace {
// The status of the frame at the start of buffer, with its tag and whole size once complete.
TFrameStatus ReadFrameHeader(std::span<const uint8_t> buffer, uint32_t& tag, size_t& size) {
    TByteReader reader(buffer);
    uint32_t length = 0;
    if (!reader.U32(tag) || !reader.U32(length))
        return TFrameStatus::Incomplete;
    if (length > MaxSiblingPayload)
        return TFrameStatus::Invalid;
    size = SiblingHeaderSize + length;
    return reader.Has(length) ? TFrameStatus::Complete : TFrameStatus::Incomplete;
}
} // namespace

TFrameStatus PeekFrame(std::span<const uint8_t> buffer) {
    uint32_t tag = 0;
    size_t size = 0;
    return ReadFrameHeader(buffer, tag, size);
}

TFrameStatus ParseFrame(std::span<const uint8_t> buffer, TCopyData& message, size_t& consumed) {
    uint32_t tag = 0;
    size_t size = 0;
    const TFrameStatus status = ReadFrameHeader(buffer, tag, size);
    if (status != TFrameStatus::Complete)
        return status;
    message.tag = tag;
    message.payload.assign(buffer.begin() + SiblingHeaderSize, buffer.begin() + size);
    consumed = size;
    return status;
}

TFrameStatus TakeFrame(std::vector<uint8_t>& buffer, TCopyData& message, size_t& consumed) {
    uint32_t tag = 0;
    size_t size = 0;
    const TFrameStatus status = ReadFrameHeader(buffer, tag, size);
    if (status != TFrameStatus::Complete)
        return status;
    if (size < buffer.size()) {
        ParseFrame(buffer, message, consumed);
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(consumed));
        return status;
    }
    message.tag = tag;
    buffer.erase(buffer.begin(), buffer.begin() + SiblingHeaderSize);
    message.payload = std::move(buffer);
    buffer = {};
    consumed = size;
    return status;
}

std::vector<uint8_t> FrameResult(uint32_t result) {
    std::vector<uint8_t> bytes;
    PutU32(bytes, result);
    return bytes;
}

bool ParseResult(std::span<const uint8_t> buffer, uint32_t& result) {
    TByteReader reader(buffer);
    return reader.U32(result);
}

} // namespace tessera
