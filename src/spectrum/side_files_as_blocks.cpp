#include "spectrum/side_files_as_blocks.h"

#include "common/korvane.h"

namespace tessera {

namespace {

void AddSideInfo(TSpectrumFile& file, const std::string& fileTypeText, const std::string& crcText,
                 int64_t fileSize) {
    file.AddInfo("File type", fileTypeText);
    file.AddInfo("File CRC", crcText);
    file.AddInfo("File size", std::to_string(fileSize));
}

std::vector<std::string> PokeLines(std::span<const uint8_t> bytes) {
    std::vector<std::string> lines(1);
    for (uint8_t b : bytes) {
        if (b == 13)
            lines.emplace_back();
        else if (b >= 32 && b <= 126)
            lines.back() += static_cast<char>(b);
    }
    return lines;
}

// A number field, or -1 when the field is not a number.
int NumberField(const std::string& fields, int index) {
    return TrimStrToIntDef(GetField(fields, index, ' '), -1);
}

// "M" and "Z" lines: bank, address, value, old value.
void AddPoke(TSpectrumFile& file, const std::string& line) {
    std::string fields = Trim(line.substr(1));
    CompactSeparators(fields, ' ');
    const int bank = NumberField(fields, 1), address = NumberField(fields, 2),
              value = NumberField(fields, 3);
    if (address < 0)
        return;
    std::string old = GetField(fields, 4, ' ');
    if (TrimStrToIntDef(old, -1) == 0)
        old = "?";
    file.AddBlockFormatted(KindPoke,
                           {address, value < 0 || value > 255 ? "?" : std::to_string(value),
                            bank < 0 || bank > 7 ? "?" : std::to_string(bank), old},
                           -1, -1, std::nullopt);
    file.ShiftLastBlockNumber(-1);
}

} // namespace

bool ReadPictureFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                     int64_t fileSize, const std::string& fileTypeText,
                     const std::string& typeText) {
    AddSideInfo(file, fileTypeText, crcText, fileSize);
    std::vector<uint8_t> data;
    if (!stream.Copy(stream.Remaining(), data))
        return false;
    const int length = static_cast<int>(data.size());
    file.AddBlockFormatted(KindPicture, {std::string("Inlay Card"), typeText}, -1, length,
                           std::move(data));
    return true;
}

bool ReadJpegFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
                  int64_t fileSize) {
    return ReadPictureFile(file, stream, crcText, fileSize, "JPEG picture file", "JPG");
}

bool ReadGifFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
                 int64_t fileSize) {
    return ReadPictureFile(file, stream, crcText, fileSize, "GIF picture file", "GIF");
}

bool ReadBmpFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
                 int64_t fileSize) {
    return ReadPictureFile(file, stream, crcText, fileSize, "Bitmap picture file", "BMP");
}

bool ReadTesFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
                 int64_t fileSize) {
    return ReadPictureFile(file, stream, crcText, fileSize, "Tessera picture file", "TES");
}

bool ReadTextFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
                  int64_t fileSize) {
    AddSideInfo(file, "text file", crcText, fileSize);
    std::vector<uint8_t> data;
    if (!stream.Copy(stream.Remaining(), data))
        return false;
    const int length = static_cast<int>(data.size());
    file.AddBlock(KindInstructions, std::move(data), length, -1);
    return true;
}

bool ReadPokeFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
                  int64_t fileSize) {
    AddSideInfo(file, "Poke file", crcText, fileSize);
    file.AddInfoBlock(KindPokeList, {std::string("Poke file")});
    int trainers = 0;
    for (const std::string& raw : PokeLines(stream.Rest())) {
        const std::string line = Trim(raw);
        if (line.empty())
            continue;
        if (line[0] == 'Y')
            break;
        if (!file.RoomForRows(1))
            return false;
        if (line[0] == 'N') {
            file.AddInfoBlock(KindTrainer, {++trainers, line.substr(1)});
            file.ShiftLastBlockNumber(-1);
        } else if (line[0] == 'M' || line[0] == 'Z') {
            AddPoke(file, line);
        }
    }
    return true;
}

} // namespace tessera
