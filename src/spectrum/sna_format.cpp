// SNA snapshots: a 27-byte register record and the 48K of RAM as banks 5, 2 and the bank at
// C000h; a 128K snapshot adds the PC, the paging port and the remaining banks.
#include "spectrum/snapshot_common.h"
#include "spectrum/snapshot_formats.h"

#include <algorithm>
#include <optional>

namespace tessera {

namespace {

constexpr size_t BankSize = 16384;
constexpr size_t HeaderSize = 27;
constexpr size_t Size48k = HeaderSize + 3 * BankSize;
constexpr size_t ExtensionSize = 4;

// The banks a 128K file holds after its extension, in file order.
std::vector<int> RemainingBanks(int paged) {
    std::vector<int> banks;
    for (int bank = 0; bank < 8; ++bank)
        if (bank != paged && bank != 2 && bank != 5)
            banks.push_back(bank);
    return banks;
}

// Where the displayed screen starts in the file, or nullopt for a file of another size.
std::optional<size_t> DisplayedScreenOffset(std::span<const uint8_t> snapshot) {
    if (snapshot.size() == Size48k)
        return HeaderSize;
    if (snapshot.size() < Size48k + ExtensionSize)
        return std::nullopt;
    const int port = snapshot[Size48k + 2];
    const int paged = port & 7;
    const std::vector<int> banks = RemainingBanks(paged);
    if (snapshot.size() != Size48k + ExtensionSize + banks.size() * BankSize)
        return std::nullopt;
    if (!(port & 8))
        return HeaderSize;
    if (paged == 7)
        return HeaderSize + 2 * BankSize;
    const auto at = std::find(banks.begin(), banks.end(), 7) - banks.begin();
    return Size48k + ExtensionSize + static_cast<size_t>(at) * BankSize;
}

void AddSnaRegisters(TSpectrumFile& file, const TRecord& h, int sp, int pc) {
    file.AddRegisterInfo(h.Byte(22), h.Byte(21), h.Word(13), h.Word(11), h.Word(9), h.Byte(8),
                         h.Byte(7), h.Word(5), h.Word(3), h.Word(1), h.Byte(0), h.Byte(20),
                         h.Word(17), h.Word(15), sp, pc, h.Byte(25), h.Byte(19) & 1,
                         (h.Byte(19) >> 2) & 1);
    file.AddInfoFormatted(InfoBorderColour, {h.Byte(26)});
}

bool Read48k(TSpectrumFile& file, const TRecord& h) {
    file.AddInfoFormatted(InfoHardwareType, {std::string("48k")});
    const int sp = h.Word(23);
    if (sp < 16384 || sp > 65532)
        return false;
    const std::vector<uint8_t>* memory = file.JoinPagesTo48k(5, 2, true, 0);
    if (!memory)
        return false;
    // PC was pushed on the stack when the snapshot was taken.
    const TRecord stack(std::span<const uint8_t>(*memory).subspan(static_cast<size_t>(sp - 16384)));
    AddSnaRegisters(file, h, sp + 2, stack.Word(0));
    return true;
}

bool Read128k(TSpectrumFile& file, TByteReader& stream, const TRecord& h) {
    std::span<const uint8_t> extensionBytes;
    if (!stream.Bytes(4, extensionBytes))
        return false;
    const TRecord extension(extensionBytes);
    file.AddInfoFormatted(InfoHardwareType, {std::string("128k")});
    AddSnaRegisters(file, h, h.Word(23), extension.Word(0));
    const int port = extension.Byte(2);
    file.AddInfoFormatted(InfoPort7ffd, {port});
    file.AddInfoFormatted(InfoTrDosPaged,
                          {std::string("TR-DOS paged?"), YesNo(extension.Byte(3) != 0)});
    const int paged = port & 7;
    file.RenumberRamPage(0, paged);
    const std::vector<int> banks = RemainingBanks(paged);
    if (stream.Remaining() != banks.size() * BankSize)
        return false;
    for (int bank : banks)
        file.ReadRamPage(stream, bank);
    file.Join128kPages(port);
    return true;
}

} // namespace

bool PutScreenIntoSna(std::span<const uint8_t> snapshot, std::span<const uint8_t> screen,
                      std::vector<uint8_t>& out, std::string& reason) {
    const std::optional<size_t> offset = DisplayedScreenOffset(snapshot);
    if (!offset) {
        reason = "the file is neither a 48K nor a 128K SNA snapshot";
        return false;
    }
    out.assign(snapshot.begin(), snapshot.end());
    std::copy(screen.begin(), screen.end(), out.begin() + static_cast<ptrdiff_t>(*offset));
    return true;
}

bool ReadSna(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, "Spectrum Snapshot file", "Mirage Microdrive snapshot", crcText, fileSize);
    std::span<const uint8_t> header;
    if (!stream.Bytes(27, header))
        return false;
    const TRecord h(header);
    for (int bank : {5, 2, 0})
        if (!file.ReadRamPage(stream, bank))
            return false;
    return stream.AtEnd() ? Read48k(file, h) : Read128k(file, stream, h);
}

} // namespace tessera
