#include "spectrum/mdr_format.h"

#include "spectrum/snapshot_common.h"

#include <algorithm>

namespace tessera {

namespace {

constexpr int SectorCount = 254;
constexpr size_t SectorSize = 543;
constexpr size_t FileHeaderLength = 9;
constexpr size_t WriteProtectOffset = 137922;

struct TMdrFile {
    std::string name;
    int highest = 0;
    int lastMarked = 0;
    bool isPrint = false;
    int64_t total = 0; // -1: damaged
};

TRecord SectorAt(std::span<const uint8_t> image, int number) {
    return TRecord(image.subspan(static_cast<size_t>(number - 1) * SectorSize, SectorSize));
}

std::span<const uint8_t> Part(std::span<const uint8_t> image, int number, size_t offset,
                              size_t length) {
    return image.subspan(static_cast<size_t>(number - 1) * SectorSize + offset, length);
}

bool IsUsed(std::span<const uint8_t> image, int number) {
    const TRecord s = SectorAt(image, number);
    const int length = s.Word(17);
    return MdrChecksumOk(Part(image, number, 0, 14), static_cast<uint8_t>(s.Byte(14))) &&
           MdrChecksumOk(Part(image, number, 15, 14), static_cast<uint8_t>(s.Byte(29))) &&
           MdrChecksumOk(Part(image, number, 30, 512), static_cast<uint8_t>(s.Byte(542))) &&
           length >= 1 && length <= 512;
}

TMdrFile& FileEntry(std::vector<TMdrFile>& files, const std::string& name) {
    for (TMdrFile& f : files)
        if (f.name == name)
            return f;
    files.push_back({name});
    return files.back();
}

// Total length of a file, -1 when a record is missing or the records do not fit together.
int64_t TotalLength(std::span<const uint8_t> image, const TMdrFile& f,
                    const std::vector<TMdrSector>& intact) {
    if (f.lastMarked != f.highest)
        return -1;
    int64_t total = 0;
    for (int record = 0; record <= f.highest; ++record) {
        const int sector = FindSectorOf(f.name, record, intact);
        if (sector == 0)
            return -1;
        int64_t length = SectorAt(image, sector).Word(17);
        if (record == 0 && !f.isPrint) {
            if (length < static_cast<int64_t>(FileHeaderLength))
                return -1;
            length -= FileHeaderLength;
        }
        total += length;
    }
    return total > 65535 ? -1 : total;
}

// The header row of a saved file, from its 9-byte file header.
void AddHeaderRow(TSpectrumFile& file, const std::string& storedName, std::vector<uint8_t> header,
                  int64_t total) {
    const TRecord h(header);
    const std::string name = ReplaceControlChars(storedName);
    int kind;
    TFormatArgs args;
    switch (h.Byte(0)) {
    case 0: {
        const int program = h.Word(5);
        const int64_t variables = std::max<int64_t>(total - program, 0);
        kind = h.Word(7) >= 32768 ? KindProgram : KindProgramLine;
        args = kind == KindProgram ? TFormatArgs{storedName, program, variables}
                                   : TFormatArgs{storedName, h.Word(7), program, variables};
        break;
    }
    case 1:
    case 2: {
        const std::string letter(1, static_cast<char>((h.Byte(5) & 31) | 96));
        kind = h.Byte(0) == 1 ? KindNumberArray : KindCharArray;
        args = {name, letter + (kind == KindNumberArray ? "()" : "$()"), total};
        break;
    }
    case 3:
        kind = h.Word(3) == 16384 && total == 6912 ? KindScreenHeader : KindBytes;
        args = kind == KindScreenHeader ? TFormatArgs{name} : TFormatArgs{name, h.Word(3), total};
        break;
    default:
        return;
    }
    file.AddBlockFormatted(kind, args, -1, static_cast<int>(FileHeaderLength), std::move(header));
}

void AddFile(TSpectrumFile& file, std::span<const uint8_t> image, const TMdrFile& f,
             const std::vector<TMdrSector>& intact) {
    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(f.total));
    for (int record = 0; record <= f.highest; ++record) {
        const int sector = FindSectorOf(f.name, record, intact);
        std::span<const uint8_t> bytes =
            Part(image, sector, 30, static_cast<size_t>(SectorAt(image, sector).Word(17)));
        if (record == 0 && f.isPrint) {
            file.AddInfoBlock(KindPrint, {ReplaceControlChars(f.name)});
        } else if (record == 0) {
            AddHeaderRow(file, f.name,
                         std::vector<uint8_t>(bytes.begin(), bytes.begin() + FileHeaderLength),
                         f.total);
            bytes = bytes.subspan(FileHeaderLength);
        }
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    const int length = static_cast<int>(data.size());
    file.AddBlock(KindStandardData, std::move(data), length, -1);
}

} // namespace

bool MdrChecksumOk(std::span<const uint8_t> bytes, uint8_t expected) {
    unsigned sum = 0;
    for (uint8_t b : bytes)
        sum = (sum + b) % 255;
    return sum == expected;
}

int FindSectorOf(const std::string& fileName, int record, const std::vector<TMdrSector>& intact) {
    int found = 0;
    for (const TMdrSector& s : intact)
        if (s.fileName == fileName && s.record == record && (found == 0 || s.number < found))
            found = s.number;
    return found;
}

bool ReadMdr(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize) {
    file.AddInfo("File type", "Spectrum Microdrive file");
    file.AddInfo("File CRC", crcText);
    file.AddInfo("File size", std::to_string(fileSize));
    std::span<const uint8_t> image;
    if (!stream.Bytes(static_cast<size_t>(MdrImageSize), image))
        return false;
    std::vector<TMdrSector> intact;
    std::vector<TMdrFile> files;
    std::string cartridge;
    bool named = false;
    for (int number = 1; number <= SectorCount; ++number) {
        if (!IsUsed(image, number))
            continue;
        const TRecord s = SectorAt(image, number);
        const std::string name = s.Text(19, 10);
        intact.push_back({number, name, s.Byte(16)});
        if (s.Byte(0) == 1 && !named) {
            cartridge = s.Text(4, 10);
            cartridge.erase(cartridge.find_last_not_of(' ') + 1);
            named = true;
        }
        TMdrFile& f = FileEntry(files, name);
        f.highest = std::max(f.highest, s.Byte(16));
        if (s.Byte(15) & 2)
            f.lastMarked = s.Byte(16);
        f.isPrint = !(s.Byte(15) & 4);
    }
    file.AddInfoFormatted(InfoVolumeLabel, {cartridge});
    file.AddInfoFormatted(InfoWriteProtection, {YesNo(image[WriteProtectOffset] != 0)});
    if (progress)
        progress->SetMaximum(static_cast<int64_t>(files.size()));
    int done = 0;
    for (TMdrFile& f : files) {
        f.total = TotalLength(image, f, intact);
        if (f.total >= 0)
            AddFile(file, image, f, intact);
        if (progress)
            progress->SetPosition(++done);
    }
    return true;
}

} // namespace tessera
