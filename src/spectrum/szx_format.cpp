#include "spectrum/szx_format.h"

#include "common/korvane.h"
#include "spectrum/snapshot_common.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace tessera {

namespace {

constexpr size_t PageSize = 16384;
// Deflate cannot expand data by more than about 1032 to 1: a stated size beyond that is a lie
// and is refused before anything is allocated.
constexpr uint64_t MaxInflateRatio = 1040;
// No chunk of a snapshot holds more than this once inflated (tapes are the largest).
constexpr uint64_t MaxInflatedSize = 64u << 20;
// All chunks of one file together hold no more than this: the largest embedded tape and the
// memory of the largest machine, with room to spare. Many chunks cannot add up to more.
constexpr uint64_t MaxFileContents = MaxInflatedSize + (8u << 20);
// Multiface memory has no stated size; its RAM is 8K or 16K.
constexpr size_t MultifaceLimit = 65536;

// How a machine's RAM pages make up the memory from 16384 on.
enum class TMemoryMap { K16, K48, Paged128 };

struct TMachine {
    const char* name;
    TMemoryMap map;
};

// Every machine id the format defines, in id order.
constexpr TMachine Machines[] = {
    {"16k", TMemoryMap::K16},
    {"48k", TMemoryMap::K48},
    {"128k", TMemoryMap::Paged128},
    {"+2", TMemoryMap::Paged128},
    {"+2A", TMemoryMap::Paged128},
    {"+3", TMemoryMap::Paged128},
    {"+3E", TMemoryMap::Paged128},
    {"Pentagon 128k", TMemoryMap::Paged128},
    {"TC2048", TMemoryMap::K48},
    {"TC2068", TMemoryMap::K48},
    {"Scorpion ZS-256", TMemoryMap::Paged128},
    {"ZX Spectrum SE", TMemoryMap::Paged128},
    {"TS2068", TMemoryMap::K48},
    {"Pentagon 512k", TMemoryMap::Paged128},
    {"Pentagon 1024k", TMemoryMap::Paged128},
    {"48k NTSC", TMemoryMap::K48},
    {"128Ke", TMemoryMap::Paged128},
};
constexpr size_t MachineCount = sizeof(Machines) / sizeof(Machines[0]);
// Pages beyond these (the larger machines have up to 64) never hold the screen or the memory
// of the 48K map; they are read past.
constexpr int LastListedPage = 7;
constexpr int LastPage = 63;
// Types 6 to 8 come from later revisions of the format; files that use them (8, no joystick,
// is common) are read rather than refused.
const std::vector<std::string> JoystickNames = {"Kempston",   "Fuller",     "Cursor",
                                                "Sinclair 1", "Sinclair 2", "Spectrum +",
                                                "Timex 1",    "Timex 2",    "None"};

// Inflates to exactly expected bytes; with exact false, to any size up to expected.
std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> packed, size_t expected,
                                            bool exact = true) {
    const uint64_t plausible = MaxInflateRatio * packed.size() + 64;
    if (packed.empty() || expected > MaxInflatedSize || (exact && expected > plausible))
        return std::nullopt;
    std::vector<uint8_t> out(std::min<uint64_t>(expected, plausible));
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    z.next_in = const_cast<Bytef*>(packed.data());
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int result = inflate(&z, Z_FINISH);
    if (result != Z_STREAM_END && z.avail_out == 0) {
        // The output is full: the data are good only when the stream ends right here.
        uint8_t probe;
        z.next_out = &probe;
        z.avail_out = 1;
        result = inflate(&z, Z_FINISH);
        if (z.avail_out == 0)
            result = Z_DATA_ERROR;
    }
    const size_t produced = z.total_out;
    inflateEnd(&z);
    if (result != Z_STREAM_END || (exact && produced != expected))
        return std::nullopt;
    out.resize(produced);
    return out;
}

// The bytes of one chunk and what the chunk readers need to know of the whole file.
struct TChunk {
    TChunk(TSpectrumFile& f, std::span<const uint8_t> bytes, bool v10)
        : file(f), body(bytes), version10(v10) {}

    TSpectrumFile& file;
    TByteReader body;
    TRecord fixed{{}};
    std::span<const uint8_t> rest;
    bool version10;
    int last7ffd = -1;

    // The fixed part must lie inside the chunk; rest is what follows it.
    bool Fixed(size_t length) {
        std::span<const uint8_t> bytes;
        if (!body.Bytes(length, bytes))
            return false;
        fixed = TRecord(bytes);
        rest = body.Rest();
        return true;
    }
    std::string TrimmedText(std::span<const uint8_t> bytes) const {
        return Trim(RemoveNuls(std::string(bytes.begin(), bytes.end())));
    }
};

TBlockData DataOrNone(std::vector<uint8_t> bytes) {
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

int AddRow(TSpectrumFile& file, int kind, const TFormatArgs& args, std::vector<uint8_t> bytes) {
    const int length = bytes.empty() ? -1 : static_cast<int>(bytes.size());
    return file.AddBlockFormatted(kind, args, -1, length, DataOrNone(std::move(bytes)));
}

// The rest of a chunk, inflated to size when compressed, else taken as it is.
std::optional<std::vector<uint8_t>> Payload(std::span<const uint8_t> rest, bool compressed,
                                            size_t size) {
    if (compressed)
        return Inflate(rest, size);
    return std::vector<uint8_t>(rest.begin(), rest.end());
}

void AddSetting(TSpectrumFile& file, const char* name, const std::string& value) {
    file.AddInfoFormatted(InfoSzxSetting, {std::string(name), value});
}

bool Z80Registers(TChunk& c) {
    if (!c.Fixed(37))
        return false;
    const TRecord& r = c.fixed;
    c.file.AddRegisterInfo(r.Byte(1), r.Byte(0), r.Word(2), r.Word(4), r.Word(6), r.Byte(9),
                           r.Byte(8), r.Word(10), r.Word(12), r.Word(14), r.Byte(24), r.Byte(25),
                           r.Word(16), r.Word(18), r.Word(20), r.Word(22), r.Byte(28), r.Byte(26),
                           r.Byte(27));
    AddSetting(c.file, "Cycles start", std::to_string(r.Dword(29)));
    AddSetting(c.file, "Hold interrupt req. cycles", std::to_string(r.Byte(33)));
    AddSetting(c.file, "Last instruction EI?", YesNo(r.Byte(34) & 1));
    AddSetting(c.file, "Last instruction HALT?", YesNo(r.Byte(34) & 2));
    AddSetting(c.file, "bit x,(hl) register", std::to_string(r.Byte(36)));
    return true;
}

bool SpecRegisters(TChunk& c) {
    if (!c.Fixed(8))
        return false;
    c.file.AddInfoFormatted(InfoBorderColour, {c.fixed.Byte(0)});
    c.file.AddInfoFormatted(InfoPort7ffd, {c.fixed.Byte(1)});
    c.file.AddInfoFormatted(InfoPortFffd, {c.fixed.Byte(2)});
    c.file.AddInfoFormatted(InfoPortFe, {c.fixed.Byte(3)});
    c.last7ffd = c.fixed.Byte(1);
    return true;
}

bool RamPage(TChunk& c) {
    if (!c.Fixed(3))
        return false;
    const int page = c.fixed.Byte(2);
    if (page > LastPage)
        return false;
    if (page > LastListedPage)
        return true;
    auto data = Payload(c.rest, c.fixed.Word(0) & 1, PageSize);
    if (!data || data->size() != PageSize)
        return false;
    c.file.AddRamPage(page, std::move(*data));
    return true;
}

bool Rom(TChunk& c) {
    if (!c.Fixed(6))
        return false;
    auto data = Payload(c.rest, c.fixed.Word(0) & 1, static_cast<size_t>(c.fixed.Dword(2)));
    if (!data)
        return false;
    AddRow(c.file, KindRom, {}, std::move(*data));
    return true;
}

bool Interface2Rom(TChunk& c) {
    std::span<const uint8_t> packed;
    if (!c.Fixed(4) || !c.body.Bytes(static_cast<size_t>(c.fixed.Dword(0)), packed))
        return false;
    auto data = Inflate(packed, PageSize);
    if (!data)
        return false;
    AddRow(c.file, 71, {}, std::move(*data));
    return true;
}

bool Interface1(TChunk& c) {
    if (!c.Fixed(40))
        return false;
    const int flags = c.fixed.Word(0), romSize = c.fixed.Word(38);
    std::vector<uint8_t> data;
    if (!c.rest.empty() && romSize != 0) {
        auto payload = Payload(c.rest, flags & 2, static_cast<size_t>(romSize));
        if (!payload)
            return false;
        data = std::move(*payload);
    }
    AddRow(c.file, 72, {c.fixed.Byte(2), YesNo(flags & 4), YesNo(flags & 1)}, std::move(data));
    return true;
}

bool SoundChip(TChunk& c) {
    if (!c.Fixed(18))
        return false;
    AddSetting(c.file, "Fuller Box emulation?", YesNo(c.fixed.Byte(0) & 1));
    AddSetting(c.file, "Melodik Soundbox emulation?", YesNo(c.fixed.Byte(0) & 2));
    TFormatArgs registers;
    for (int k = 0; k < 16; ++k)
        registers.push_back(c.fixed.Byte(2 + k));
    c.file.AddInfoFormatted(InfoAyRegisters, registers);
    AddSetting(c.file, "Selected AY register", std::to_string(c.fixed.Byte(1)));
    return true;
}

bool Multiface(TChunk& c) {
    if (!c.Fixed(2) || c.fixed.Byte(0) > 1)
        return false;
    const int flags = c.fixed.Byte(1);
    std::vector<uint8_t> data(c.rest.begin(), c.rest.end());
    if (flags & 2) {
        auto inflated = Inflate(c.rest, MultifaceLimit, false);
        if (!inflated)
            return false;
        data = std::move(*inflated);
    }
    AddRow(c.file, 68,
           {std::string(c.fixed.Byte(0) == 0 ? "Multiface 1" : "Multiface 128"), YesNo(flags & 1),
            YesNo(flags & 4), YesNo(flags & 8), YesNo(flags & 16), YesNo(flags & 32)},
           std::move(data));
    return true;
}

bool Tape(TChunk& c) {
    if (!c.Fixed(28) || static_cast<int64_t>(c.rest.size()) != c.fixed.Dword(8))
        return false;
    const int flags = c.fixed.Word(2), current = c.fixed.Word(0);
    if (!(flags & 1)) {
        AddRow(c.file, 70, {c.TrimmedText(c.rest), current}, {});
        return true;
    }
    auto data = Payload(c.rest, flags & 2, static_cast<size_t>(c.fixed.Dword(4)));
    if (!data)
        return false;
    AddRow(c.file, 69, {Trim(RemoveNuls(c.fixed.Text(12, 16))), current}, std::move(*data));
    return true;
}

bool Microdrive(TChunk& c) {
    if (!c.Fixed(12))
        return false;
    AddRow(c.file, 73,
           {c.TrimmedText(c.rest), c.fixed.Byte(2), YesNo(c.fixed.Byte(3)), c.fixed.Word(4),
            c.fixed.Word(6)},
           {});
    return true;
}

bool Disk(TChunk& c) {
    if (!c.Fixed(7))
        return false;
    AddRow(c.file, 74, {c.TrimmedText(c.rest), c.fixed.Byte(2)}, {});
    return true;
}

bool Keyboard(TChunk& c) {
    if (!c.Fixed(c.version10 ? 4 : 5))
        return false;
    std::string joystick = "Default";
    if (!c.version10) {
        joystick = WordAt(JoystickNames, c.fixed.Byte(4));
        if (joystick.empty())
            return false;
    }
    c.file.AddInfoFormatted(InfoKeyboard, {YesNo(c.fixed.Byte(0) & 1), joystick});
    return true;
}

bool Joystick(TChunk& c) {
    if (!c.Fixed(6))
        return false;
    const std::string player1 = WordAt(JoystickNames, c.fixed.Byte(4));
    const std::string player2 = WordAt(JoystickNames, c.fixed.Byte(5));
    if (player1.empty() || player2.empty())
        return false;
    c.file.AddInfoFormatted(InfoJoystick, {player1, std::string("Player 1")});
    c.file.AddInfoFormatted(InfoJoystick, {player2, std::string("Player 2")});
    AddSetting(c.file, "Always port 31?", YesNo(c.fixed.Byte(0) & 1));
    return true;
}

bool Mouse(TChunk& c) {
    static const std::vector<std::string> types = {"None", "AMX", "Kempston"};
    if (!c.Fixed(7) || c.fixed.Byte(0) > 2)
        return false;
    TFormatArgs args = {types[static_cast<size_t>(c.fixed.Byte(0))]};
    for (int k = 1; k <= 6; ++k)
        args.push_back(c.fixed.Byte(static_cast<size_t>(k)));
    c.file.AddInfoFormatted(InfoMouse, args);
    return true;
}

bool Microspeech(TChunk& c) {
    if (!c.Fixed(1) || c.fixed.Byte(0) > 1)
        return false;
    c.file.AddInfoFormatted(InfoMicrospeech, {YesNo(c.fixed.Byte(0))});
    return true;
}

bool SpecDrum(TChunk& c) {
    if (!c.Fixed(1))
        return false;
    c.file.AddInfoFormatted(InfoSpecDrum, {c.fixed.Byte(0)});
    return true;
}

bool Printer(TChunk& c) {
    if (!c.Fixed(2))
        return false;
    AddSetting(c.file, "ZX Printer Emulation?", YesNo(c.fixed.Byte(0) & 1));
    return true;
}

bool Plus3(TChunk& c) {
    if (!c.Fixed(2))
        return false;
    c.file.AddInfoFormatted(InfoPlus3, {c.fixed.Byte(0), YesNo(c.fixed.Byte(1) != 0)});
    return true;
}

bool Creator(TChunk& c) {
    if (!c.Fixed(36))
        return false;
    const std::string version =
        std::to_string(c.fixed.Word(32)) + "." + std::to_string(c.fixed.Word(34));
    AddRow(c.file, 67, {Trim(RemoveNuls(c.fixed.Text(0, 32))), version},
           std::vector<uint8_t>(c.rest.begin(), c.rest.end()));
    return true;
}

struct TChunkReader {
    char id[5];
    bool (*read)(TChunk&);
};

const TChunkReader ChunkReaders[] = {
    {"Z80R", Z80Registers},
    {"SPCR", SpecRegisters},
    {"RAMP", RamPage},
    {{'R', 'O', 'M', 0}, Rom},
    {"IF2R", Interface2Rom},
    {{'I', 'F', '1', 0}, Interface1},
    {{'A', 'Y', 0, 0}, SoundChip},
    {"MFCE", Multiface},
    {"TAPE", Tape},
    {"MDRV", Microdrive},
    {{'D', 'S', 'K', 0}, Disk},
    {"KEYB", Keyboard},
    {{'J', 'O', 'Y', 0}, Joystick},
    {"AMXM", Mouse},
    {"USPE", Microspeech},
    {"DRUM", SpecDrum},
    {"ZXPR", Printer},
    {{'+', '3', 0, 0}, Plus3},
    {"CRTR", Creator},
};

// The data bytes of the blocks from first on.
uint64_t BlockBytesFrom(const TSpectrumFile& file, int first) {
    uint64_t total = 0;
    for (int i = first; i < file.BlockCount(); ++i)
        if (const std::vector<uint8_t>* data = file.GetBlockData(i))
            total += data->size();
    return total;
}

const TChunkReader* FindChunkReader(std::span<const uint8_t> id) {
    for (const TChunkReader& reader : ChunkReaders)
        if (std::memcmp(reader.id, id.data(), 4) == 0)
            return &reader;
    return nullptr;
}

struct TRawChunk {
    std::span<const uint8_t> id;
    std::span<const uint8_t> body;
};

// The chunks after the file header, or nullopt when one is cut short.
std::optional<std::vector<TRawChunk>> SplitChunks(TByteReader& stream) {
    std::vector<TRawChunk> chunks;
    while (!stream.AtEnd()) {
        TRawChunk chunk;
        uint32_t length;
        if (!stream.Bytes(4, chunk.id) || !stream.U32(length) || !stream.Bytes(length, chunk.body))
            return std::nullopt;
        chunks.push_back(chunk);
    }
    return chunks;
}

bool IsChunk(const TRawChunk& chunk, const char* id) {
    return std::memcmp(chunk.id.data(), id, 4) == 0;
}

// The RAMP chunk's body with the screen at the start of its page.
std::optional<std::vector<uint8_t>> RampWithScreen(std::span<const uint8_t> body,
                                                   std::span<const uint8_t> screen) {
    const bool compressed = TRecord(body).Word(0) & 1;
    auto page = Payload(body.subspan(3), compressed, PageSize);
    if (!page || page->size() != PageSize)
        return std::nullopt;
    std::copy(screen.begin(), screen.end(), page->begin());
    std::vector<uint8_t> out(body.begin(), body.begin() + 3);
    if (!compressed) {
        out.insert(out.end(), page->begin(), page->end());
        return out;
    }
    uLongf packedSize = compressBound(PageSize);
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, page->data(), PageSize, Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    out.insert(out.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(packedSize));
    return out;
}

} // namespace

bool PutScreenIntoSzx(std::span<const uint8_t> snapshot, std::span<const uint8_t> screen,
                      std::vector<uint8_t>& out, std::string& reason) {
    TByteReader stream(snapshot);
    std::span<const uint8_t> header;
    std::optional<std::vector<TRawChunk>> chunks;
    if (!stream.Bytes(8, header) || std::memcmp(header.data(), "ZXST", 4) != 0 ||
        header[6] >= MachineCount || !(chunks = SplitChunks(stream))) {
        reason = "the file is not a whole SZX snapshot";
        return false;
    }
    int port7ffd = 0;
    for (const TRawChunk& chunk : *chunks)
        if (IsChunk(chunk, "SPCR") && chunk.body.size() >= 2)
            port7ffd = chunk.body[1];
    const bool paged = Machines[header[6]].map == TMemoryMap::Paged128;
    const uint8_t displayed = paged && (port7ffd & 8) ? 7 : 5;
    out.assign(header.begin(), header.end());
    bool written = false;
    for (const TRawChunk& chunk : *chunks) {
        std::vector<uint8_t> body(chunk.body.begin(), chunk.body.end());
        if (!written && IsChunk(chunk, "RAMP") && body.size() > 3 && body[2] == displayed) {
            auto rewritten = RampWithScreen(chunk.body, screen);
            if (!rewritten) {
                reason = "the page of the screen is damaged";
                return false;
            }
            body = std::move(*rewritten);
            written = true;
        }
        PutBytes(out, chunk.id);
        PutU32(out, static_cast<uint32_t>(body.size()));
        PutBytes(out, body);
    }
    if (!written)
        reason = "the file holds no RAM page " + std::to_string(displayed);
    return written;
}

bool ReadSzx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize) {
    AddFileInfo(file, "Spectaculator file", "", crcText, fileSize);
    std::span<const uint8_t> header;
    if (!stream.Bytes(8, header) || std::memcmp(header.data(), "ZXST", 4) != 0 ||
        header[6] >= MachineCount)
        return false;
    const int major = header[4], minor = header[5];
    const TMachine& machine = Machines[header[6]];
    file.AddInfoFormatted(InfoVersion, {major, minor});
    file.AddInfoFormatted(InfoHardwareType, {std::string(machine.name)});
    if (progress)
        progress->SetMaximum(static_cast<int64_t>(stream.Size()));
    int last7ffd = -1;
    uint64_t contents = 0;
    while (!stream.AtEnd()) {
        std::span<const uint8_t> id, body;
        uint32_t length;
        if (!file.RoomForRows(1) || !stream.Bytes(4, id) || !stream.U32(length) ||
            !stream.Bytes(length, body))
            return false;
        const TChunkReader* reader = FindChunkReader(id);
        if (!reader) {
            file.AddInfo("Unknown block", std::string(id.begin(), id.end()));
        } else {
            // A chunk longer than its fixed part keeps the rest to itself: reading goes on
            // after the whole chunk, never from inside it.
            TChunk chunk(file, body, major == 1 && minor == 0);
            const int blocksBefore = file.BlockCount();
            if (!reader->read(chunk))
                return false;
            contents += BlockBytesFrom(file, blocksBefore);
            if (contents > MaxFileContents)
                return false;
            if (chunk.last7ffd >= 0)
                last7ffd = chunk.last7ffd;
        }
        if (progress)
            progress->SetPosition(static_cast<int64_t>(stream.Position()));
    }
    if (machine.map == TMemoryMap::K16)
        file.JoinPages(std::array{5}, true);
    else if (machine.map == TMemoryMap::K48)
        file.JoinPagesTo48k(5, 2, true, 0);
    else if (last7ffd >= 0)
        file.Join128kPages(last7ffd);
    return true;
}

} // namespace tessera
