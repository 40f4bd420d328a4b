#include "spectrum/z80_format.h"

#include "spectrum/snapshot_common.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace tessera {

namespace {

constexpr size_t MainHeaderLength = 30;
constexpr size_t PageSize = 16384;
constexpr size_t MemorySize = 3 * PageSize;
constexpr int Additional305 = 54;
// 3.05 with the last value written to port 1FFDh (the +2A, +3 and machines written since).
constexpr int Additional305Port1ffd = 55;
constexpr int Additional201 = 23;
constexpr int FirstPageNumber = 3;
// Banks beyond 7 (the 256K machines) are read but not listed: they never hold a screen.
constexpr int LastListedBank = 7;

enum class TModel { K16, K48, K128, K256, Unknown };

struct THardware {
    const char* name;
    TModel model;
    // The machine that the "modified hardware" flag turns this one into.
    const char* modifiedName = nullptr;
    TModel modifiedModel = TModel::Unknown;
};

const std::vector<THardware> Hardware201 = {
    {"48k", TModel::K48, "16k", TModel::K16},
    {"48k + If.1", TModel::K48},
    {"SamRam", TModel::Unknown},
    {"128k", TModel::K128, "+2", TModel::K128},
    {"128k + If.1", TModel::K128},
};
const std::vector<THardware> Hardware305 = {
    {"48k", TModel::K48, "16k", TModel::K16},
    {"48k + If.1", TModel::K48},
    {"SamRam", TModel::Unknown},
    {"48k + M.G.T.", TModel::K48},
    {"128k", TModel::K128, "+2", TModel::K128},
    {"128k + If.1", TModel::K128},
    {"128k + M.G.T.", TModel::K128},
    {"+3", TModel::K128, "+2A", TModel::K128},
    {"+3", TModel::K128, "+2A", TModel::K128},
    {"Pentagon 128k", TModel::K128},
    {"Scorpion 256k", TModel::K256},
    {"Didaktik Kompakt", TModel::K48},
    {"+2", TModel::K128},
    {"+2A", TModel::K128},
    {"TC2048", TModel::K48},
    {"TC2068", TModel::K48},
};
constexpr int HardwareTs2068 = 128;
constexpr THardware Ts2068 = {"TS2068", TModel::K48};

// The machine of a paged file: the hardware byte, changed by bit 7 of the flags byte.
THardware HardwareOf(int mode, bool modified, bool v305) {
    const std::vector<THardware>& table = v305 ? Hardware305 : Hardware201;
    THardware hardware = {"", TModel::Unknown};
    if (v305 && mode == HardwareTs2068)
        hardware = Ts2068;
    else if (mode >= 0 && mode < static_cast<int>(table.size()))
        hardware = table[static_cast<size_t>(mode)];
    if (modified && hardware.modifiedName)
        return {hardware.modifiedName, hardware.modifiedModel};
    return hardware;
}

// Walks the compressed data once; emit(byte, count) receives every run.
template <typename Emit>
void WalkZ80Data(std::span<const uint8_t> data, bool honourEndMarker, Emit emit) {
    size_t i = 0;
    while (i < data.size()) {
        const bool four = data.size() - i >= 4;
        if (four && honourEndMarker && data[i] == 0x00 && data[i + 1] == 0xED &&
            data[i + 2] == 0xED && data[i + 3] == 0x00)
            return;
        if (four && data[i] == 0xED && data[i + 1] == 0xED) {
            emit(data[i + 3], data[i + 2]);
            i += 4;
        } else {
            emit(data[i], 1);
            ++i;
        }
    }
}

// Decompresses to exactly size bytes, or nothing.
std::optional<std::vector<uint8_t>> Decompress(std::span<const uint8_t> data, size_t size) {
    if (CountZ80Data(data, true) != size)
        return std::nullopt;
    std::vector<uint8_t> out(size);
    ExpandZ80Data(data, true, out);
    return out;
}

const std::vector<std::string> JoysticksOld = {"Cursor", "Kempston", "Sinclair 1", "Sinclair 2"};
const std::vector<std::string> Joysticks305 = {"Cursor", "Kempston", "User defined", "Sinclair 2"};

std::set<int> BanksNeeded(TModel model) {
    switch (model) {
    case TModel::K16:
        return {5};
    case TModel::K48:
        return {1, 2, 5};
    case TModel::K128:
        return {0, 1, 2, 3, 4, 5, 6, 7};
    case TModel::K256: {
        std::set<int> banks;
        for (int bank = 0; bank < 16; ++bank)
            banks.insert(bank);
        return banks;
    }
    default:
        return {1, 2, 3, 4, 5};
    }
}

// The registers and the entries every layout shares, from the main header.
void AddRegisters(TSpectrumFile& file, const TRecord& h, int pc, int flags) {
    const int r = (h.Byte(11) & 127) | ((flags & 1) << 7);
    file.AddRegisterInfo(h.Byte(0), h.Byte(1), h.Word(2), h.Word(13), h.Word(4), h.Byte(21),
                         h.Byte(22), h.Word(15), h.Word(17), h.Word(19), h.Byte(10), r, h.Word(25),
                         h.Word(23), h.Word(8), pc, h.Byte(29) & 3, h.Byte(27), h.Byte(28));
}

void AddVideoAndJoystick(TSpectrumFile& file, const TRecord& h, bool v305) {
    file.AddInfoFormatted(InfoVideoSync, {WordAt(VideoSyncWords, (h.Byte(29) >> 4) & 3)});
    file.AddInfoFormatted(InfoJoystickType,
                          {WordAt(v305 ? Joysticks305 : JoysticksOld, h.Byte(29) >> 6)});
}

void AddYesNo(TSpectrumFile& file, const char* name, bool value) {
    file.AddInfoFormatted(InfoZ80Setting, {std::string(name), YesNo(value)});
}

void AddPagedInfo(TSpectrumFile& file, const TRecord& h, bool v305, const THardware& hardware) {
    file.AddInfo("Version", v305 ? "3.05" : "2.01");
    AddRegisters(file, h, h.Word(32), h.Byte(12));
    file.AddInfoFormatted(InfoBorderColour, {(h.Byte(12) >> 1) & 7});
    AddYesNo(file, "Issue2 on?", h.Byte(29) & 4);
    if (!v305)
        AddYesNo(file, "Double int. freq?", h.Byte(29) & 8);
    AddVideoAndJoystick(file, h, v305);
    file.AddInfoFormatted(InfoZ80Setting,
                          {std::string("Hardware mode"), std::string(hardware.name)});
    file.AddInfoFormatted(InfoPort7ffd, {h.Byte(35)});
    file.AddInfoFormatted(InfoPortFffd, {h.Byte(38)});
    AddYesNo(file, "Interface 1 ROM paged?", h.Byte(36) == 255);
    file.AddInfoFormatted(InfoRRegisterEmulation, {YesNo(h.Byte(37) & 1)});
    file.AddInfoFormatted(InfoLdirEmulation, {YesNo(h.Byte(37) & 2)});
    TFormatArgs ay;
    for (int k = 0; k < 16; ++k)
        ay.push_back(h.Byte(39 + k));
    file.AddInfoFormatted(InfoAyRegisters, ay);
    if (!v305)
        return;
    file.AddInfoFormatted(InfoZ80Setting, {std::string("Time state"),
                                           std::to_string(h.Byte(57) * 65536 + h.Word(55))});
    AddYesNo(file, "M.G.T. ROM paged?", h.Byte(59) == 255);
    AddYesNo(file, "Multiface ROM paged?", h.Byte(60) == 255);
    AddYesNo(file, "is 0000..1FFF ROM?", h.Byte(61) == 255);
    AddYesNo(file, "is 2000..3FFF ROM?", h.Byte(62) == 255);
    for (const auto& [name, offset] : {std::pair{"Joystick mappings", 63}, {"Joystick keys", 73}}) {
        TFormatArgs words = {std::string(name)};
        for (int k = 0; k < 5; ++k)
            words.push_back(h.Word(offset + 2 * k));
        file.AddInfoFormatted(InfoJoystickWords, words);
    }
    const int mgt = h.Byte(83);
    if (mgt == 0 || mgt == 1 || mgt == 16)
        file.AddInfoFormatted(InfoZ80Setting,
                              {std::string("M.G.T. type"), std::string(mgt == 0 ? "Disciple + Epson"
                                                                       : mgt == 1 ? "Disciple + HP"
                                                                                  : "Plus D")});
    AddYesNo(file, "Disciple inhibitor in?", h.Byte(84) == 255);
    AddYesNo(file, "Disciple pageable?", h.Byte(85) == 0);
    if (h.Byte(30) == Additional305Port1ffd)
        file.AddInfoFormatted(InfoZ80Setting, {std::string("OUT 1FFDh value"),
                                               FormatTemplate("%2.2x", {h.Byte(86)})});
}

struct TPage {
    int bank;
    std::vector<uint8_t> data;
};

// Pages until the end of the input or until the banks read are exactly the banks needed.
bool ReadPages(TByteReader& stream, const std::set<int>& needed, std::vector<TPage>& pages) {
    std::set<int> banks;
    const int lastNumber = std::max(7, *needed.rbegin()) + FirstPageNumber;
    while (!stream.AtEnd() && banks != needed) {
        uint16_t length;
        uint8_t number;
        if (!stream.U16(length) || !stream.U8(number) || number < FirstPageNumber ||
            number > lastNumber)
            return false;
        TPage page{number - FirstPageNumber, {}};
        if (length == 0xFFFF) {
            if (!stream.Copy(PageSize, page.data))
                return false;
        } else {
            std::span<const uint8_t> packed;
            if (!stream.Bytes(length, packed))
                return false;
            auto data = Decompress(packed, PageSize);
            if (!data)
                return false;
            page.data = std::move(*data);
        }
        banks.insert(page.bank);
        pages.push_back(std::move(page));
    }
    return true;
}

bool ReadVersion145(TSpectrumFile& file, TByteReader& stream) {
    std::span<const uint8_t> header;
    if (!stream.Bytes(MainHeaderLength, header))
        return false;
    const TRecord h(header);
    if (h.Word(6) == 0)
        return false;
    const int flags = h.Byte(12) == 255 ? 1 : h.Byte(12);
    std::optional<std::vector<uint8_t>> memory;
    if (flags & 32)
        memory = Decompress(stream.Rest(), MemorySize);
    else if (stream.Remaining() == MemorySize)
        memory.emplace(stream.Rest().begin(), stream.Rest().end());
    file.AddInfo("Version", "1.45");
    AddRegisters(file, h, h.Word(6), flags);
    file.AddInfoFormatted(InfoBorderColour, {(flags >> 1) & 7});
    AddYesNo(file, "SamRom on?", flags & 16);
    AddYesNo(file, "48k block compressed?", flags & 32);
    AddYesNo(file, "Issue2 on?", h.Byte(29) & 4);
    AddYesNo(file, "Double int. freq?", h.Byte(29) & 8);
    AddVideoAndJoystick(file, h, false);
    if (memory)
        AddMemoryBlock(file, std::move(*memory), 16384);
    return true;
}

} // namespace

size_t CountZ80Data(std::span<const uint8_t> data, bool honourEndMarker) {
    size_t count = 0;
    WalkZ80Data(data, honourEndMarker, [&](uint8_t, size_t n) { count += n; });
    return count;
}

void ExpandZ80Data(std::span<const uint8_t> data, bool honourEndMarker, std::span<uint8_t> target) {
    size_t written = 0;
    WalkZ80Data(data, honourEndMarker, [&](uint8_t byte, size_t n) {
        for (; n > 0 && written < target.size(); --n)
            target[written++] = byte;
    });
}

bool ReadZ80Paged(TSpectrumFile& file, TByteReader& stream, int additionalLength) {
    const size_t start = stream.Position();
    std::span<const uint8_t> header;
    uint16_t length;
    if (!stream.Bytes(MainHeaderLength, header) || TRecord(header).Word(6) != 0 ||
        !stream.U16(length) || length != additionalLength || !stream.Skip(length)) {
        stream.Seek(start);
        return false;
    }
    const bool v305 = additionalLength != Additional201;
    header = std::span<const uint8_t>(header.data(), MainHeaderLength + 2 + length);
    const TRecord h(header);
    const THardware hardware = HardwareOf(h.Byte(34), h.Byte(37) & 0x80, v305);
    std::vector<TPage> pages;
    if (!ReadPages(stream, BanksNeeded(hardware.model), pages)) {
        stream.Seek(start);
        return false;
    }
    AddPagedInfo(file, h, v305, hardware);
    for (TPage& page : pages)
        if (page.bank <= LastListedBank)
            file.AddRamPage(page.bank, std::move(page.data));
    if (hardware.model == TModel::K128 || hardware.model == TModel::K256)
        file.Join128kPages(h.Byte(35));
    else if (hardware.model == TModel::K16)
        file.JoinPages(std::array{5}, true);
    else
        file.JoinPagesTo48k(5, 1, true, 2);
    return true;
}

std::vector<uint8_t> CompressZ80Data(std::span<const uint8_t> data, bool withEndMarker) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < data.size();) {
        size_t run = 1;
        while (i + run < data.size() && data[i + run] == data[i] && run < 255)
            ++run;
        if (run >= 5 || (data[i] == 0xED && run >= 2)) {
            out.insert(out.end(), {0xED, 0xED, static_cast<uint8_t>(run), data[i]});
            i += run;
        } else if (data[i] == 0xED) {
            // The byte after a lone ED is never the start of a run, or the two would read as
            // a run marker.
            out.push_back(data[i++]);
            if (i < data.size())
                out.push_back(data[i++]);
        } else {
            out.push_back(data[i++]);
        }
    }
    if (withEndMarker)
        out.insert(out.end(), {0x00, 0xED, 0xED, 0x00});
    return out;
}

namespace {

void PutScreen(std::vector<uint8_t>& memory, std::span<const uint8_t> screen) {
    std::copy(screen.begin(), screen.end(), memory.begin());
}

// A 1.45 file: the 48K image from 16384 on, whole or compressed.
bool PutScreenInto145(std::span<const uint8_t> snapshot, std::span<const uint8_t> screen,
                      std::vector<uint8_t>& out, std::string& reason) {
    const int flags = snapshot[12] == 255 ? 1 : snapshot[12];
    const std::span<const uint8_t> rest = snapshot.subspan(MainHeaderLength);
    out.assign(snapshot.begin(), snapshot.begin() + MainHeaderLength);
    if (!(flags & 32)) {
        if (rest.size() != MemorySize) {
            reason = "the memory image is not 48K long";
            return false;
        }
        out.insert(out.end(), rest.begin(), rest.end());
        std::copy(screen.begin(), screen.end(), out.begin() + MainHeaderLength);
        return true;
    }
    std::optional<std::vector<uint8_t>> memory = Decompress(rest, MemorySize);
    if (!memory) {
        reason = "the compressed memory image is damaged";
        return false;
    }
    PutScreen(*memory, screen);
    const std::vector<uint8_t> packed = CompressZ80Data(*memory, true);
    out.insert(out.end(), packed.begin(), packed.end());
    return true;
}

// A 2.01 or 3.05 file: the pages are copied as they stand, the displayed one rewritten.
bool PutScreenIntoPaged(std::span<const uint8_t> snapshot, std::span<const uint8_t> screen,
                        std::vector<uint8_t>& out, std::string& reason) {
    TByteReader stream(snapshot);
    uint16_t additional;
    std::span<const uint8_t> header;
    if (!stream.Skip(MainHeaderLength) || !stream.U16(additional) || !stream.Skip(additional) ||
        !stream.Seek(0) || !stream.Bytes(MainHeaderLength + 2 + additional, header)) {
        reason = "the additional header is cut short";
        return false;
    }
    const TRecord h(header);
    const TModel model =
        HardwareOf(h.Byte(34), h.Byte(37) & 0x80, additional != Additional201).model;
    const bool paged = model == TModel::K128 || model == TModel::K256;
    const int bank = paged && (h.Byte(35) & 8) ? 7 : 5;
    out.assign(header.begin(), header.end());
    bool written = false;
    while (!stream.AtEnd()) {
        uint16_t length;
        uint8_t number;
        std::span<const uint8_t> data;
        if (!stream.U16(length) || !stream.U8(number) ||
            !stream.Bytes(length == 0xFFFF ? PageSize : length, data)) {
            reason = "a memory page is cut short";
            return false;
        }
        if (number - FirstPageNumber != bank || written) {
            PutU16(out, length);
            PutU8(out, number);
            out.insert(out.end(), data.begin(), data.end());
            continue;
        }
        std::optional<std::vector<uint8_t>> page =
            length == 0xFFFF ? std::vector<uint8_t>(data.begin(), data.end())
                             : Decompress(data, PageSize);
        if (!page) {
            reason = "the page of the screen is damaged";
            return false;
        }
        PutScreen(*page, screen);
        // An uncompressed page stays so; a compressed one is packed again.
        const std::vector<uint8_t> packed =
            length == 0xFFFF ? *page : CompressZ80Data(*page, false);
        PutU16(out, length == 0xFFFF ? 0xFFFF : static_cast<unsigned>(packed.size()));
        PutU8(out, number);
        out.insert(out.end(), packed.begin(), packed.end());
        written = true;
    }
    if (!written)
        reason = "the file holds no page " + std::to_string(bank);
    return written;
}

} // namespace

bool PutScreenIntoZ80(std::span<const uint8_t> snapshot, std::span<const uint8_t> screen,
                      std::vector<uint8_t>& out, std::string& reason) {
    if (snapshot.size() < MainHeaderLength) {
        reason = "the file is too short";
        return false;
    }
    return TRecord(snapshot).Word(6) != 0 ? PutScreenInto145(snapshot, screen, out, reason)
                                          : PutScreenIntoPaged(snapshot, screen, out, reason);
}

bool ReadZ80(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, "Spectrum Snapshot file", "Z80", crcText, fileSize);
    const size_t start = stream.Position();
    for (int additional : {Additional305, Additional305Port1ffd, Additional201})
        if (ReadZ80Paged(file, stream, additional))
            return true;
    stream.Seek(start);
    return ReadVersion145(file, stream);
}

} // namespace tessera
