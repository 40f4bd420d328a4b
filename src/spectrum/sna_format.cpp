// SNA snapshots: a 27-byte register record and the 48K of RAM as banks 5, 2 and the bank at
// C000h; a 128K snapshot adds the PC, the paging port and the remaining banks.
#include "spectrum/snapshot_common.h"
#include "spectrum/snapshot_formats.h"

namespace tessera {

namespace {

constexpr size_t BankSize = 16384;

void AddSnaRegisters(TSpectrumFile& file, const TRecord& h, int sp, int pc) {
    file.AddRegisterInfo(h.Byte(22), h.Byte(21), h.Word(13), h.Word(11), h.Word(9), h.Byte(8),
                         h.Byte(7), h.Word(5), h.Word(3), h.Word(1), h.Byte(0), h.Byte(20),
                         h.Word(17), h.Word(15), sp, pc, h.Byte(25), h.Byte(19) & 1,
                         (h.Byte(19) >> 2) & 1);
    file.AddInfoFormatted(8, {h.Byte(26)});
}

bool Read48k(TSpectrumFile& file, const TRecord& h) {
    file.AddInfoFormatted(18, {std::string("48k")});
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
    file.AddInfoFormatted(18, {std::string("128k")});
    AddSnaRegisters(file, h, h.Word(23), extension.Word(0));
    const int port = extension.Byte(2);
    file.AddInfoFormatted(15, {port});
    file.AddInfoFormatted(23, {std::string("TR-DOS paged?"), YesNo(extension.Byte(3) != 0)});
    const int paged = port & 7;
    file.RenumberRamPage(0, paged);
    std::vector<int> banks;
    for (int bank = 0; bank < 8; ++bank)
        if (bank != paged && bank != 2 && bank != 5)
            banks.push_back(bank);
    if (stream.Remaining() != banks.size() * BankSize)
        return false;
    for (int bank : banks)
        file.ReadRamPage(stream, bank);
    file.Join128kPages(port);
    return true;
}

} // namespace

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
