#include "pictures/picture_kinds.h"

#include "pictures/bitmap_export.h"
#include "pictures/character_set_file.h"
#include "pictures/code_export.h"
#include "pictures/hex_dump.h"
#include "pictures/ikw_file.h"
#include "pictures/mode_screen_files.h"
#include "pictures/screen_file.h"
#include "pictures/tes_file.h"
#include "pictures/tes_text.h"

#include <algorithm>
#include <cctype>

namespace tessera {

namespace {

using K = TPictureFileKind;

// A writer whose file is the bytes write gives; it never refuses.
TPictureWriterRow PlainWriter(std::function<std::vector<uint8_t>(const TSpectrumPicture&)> write) {
    return {"", false,
            [write](const TSpectrumPicture& picture, const TSaveOptions&, std::vector<uint8_t>& out,
                    std::string&) {
                out = write(picture);
                return true;
            }};
}

TPictureWriterRow ScreenWriter() {
    return {"", false,
            [](const TSpectrumPicture& picture, const TSaveOptions&, std::vector<uint8_t>& out,
               std::string& message) { return WriteScreenFile(picture, out, message); }};
}

TPictureWriterRow ModeScreenWriter(TModeScreenLayout layout) {
    return {
        "", false,
        [layout](const TSpectrumPicture& picture, const TSaveOptions&, std::vector<uint8_t>& out,
                 std::string& message) { return WriteModeScreen(layout, picture, out, message); }};
}

TPictureDecoder ModeScreenReader(TModeScreenLayout layout) {
    return
        [layout](std::span<const uint8_t> bytes, TSpectrumPicture& picture, std::string& message) {
            return ReadModeScreen(layout, bytes, picture, message);
        };
}

TPictureWriterRow CharacterSetWriter() {
    return {
        "", false,
        [](const TSpectrumPicture& picture, const TSaveOptions&, std::vector<uint8_t>& out,
           std::string& message) { return WriteCharacterSetFile(picture.Pixels, out, message); }};
}

// Formats that know only the classic screen refuse any other mode rather than lose its colours.
bool RefuseOtherModes(const TSpectrumPicture& picture, const std::string& format,
                      std::string& message) {
    if (picture.Mode == ClassicMode)
        return false;
    message = "A picture in " + DescribeMode(picture.Mode) + " mode cannot be saved as " + format +
              " file! Please choose another format.";
    return true;
}

// A writer of a format that holds only the classic screen's colours.
TPictureWriterRow ClassicWriter(
    const std::string& format,
    std::function<std::vector<uint8_t>(const TMonoBitmap&, std::span<const uint8_t>)> write) {
    return {"", false,
            [format, write](const TSpectrumPicture& picture, const TSaveOptions&,
                            std::vector<uint8_t>& out, std::string& message) {
                if (RefuseOtherModes(picture, format, message))
                    return false;
                out = write(picture.Pixels, picture.Attributes);
                return true;
            }};
}

TPictureWriterRow TapeWriter(TTapeFileKind kind) {
    return {"", true,
            [kind](const TSpectrumPicture& picture, const TSaveOptions& options,
                   std::vector<uint8_t>& out, std::string& message) {
                if (RefuseOtherModes(picture, kind == TTapeFileKind::Tap ? "TAP" : "TZX", message))
                    return false;
                return WriteTapeScreenFile(picture.Pixels, picture.Attributes, options.tapeName,
                                           options.loader, kind, out, message);
            }};
}

// The plain rendering, scaled and encoded as an ordinary picture file.
TPictureWriterRow BitmapWriter(TImageKind kind) {
    return {"", false,
            [kind](const TSpectrumPicture& picture, const TSaveOptions& options,
                   std::vector<uint8_t>& out, std::string& message) {
                return ExportPictureBitmap(picture, kind, options.scalePercent, options.quality,
                                           out, message);
            }};
}

// Data for programs; the attributes may go to a second file.
TPictureWriterRow CodeWriter(TCodeFormat format) {
    const auto part = [format](std::vector<uint8_t> TCodeExportFiles::*file) {
        return [format, file](const TSpectrumPicture& picture, const TSaveOptions& options,
                              std::vector<uint8_t>& out, std::string& message) {
            TCodeExportFiles files;
            if (!ExportCode(picture, format, options.code, files, message))
                return false;
            out = std::move(files.*file);
            return true;
        };
    };
    return {"", false, part(&TCodeExportFiles::main), part(&TCodeExportFiles::attributes)};
}

// A reader whose loaded picture takes the kind's own type unless fileType names another.
TPictureReaderRow Reader(TPictureDecoder decode, const std::string& fileType = "") {
    return {"", fileType, std::move(decode)};
}

TPictureKindRow CharacterSetRow(K kind, const std::string& extension, const std::string& label,
                                TNewFileTemplate newFile) {
    // Every character set loads as type ch8, whatever its extension.
    return {.kind = kind,
            .extensions = {extension},
            .filterLabel = label,
            .size = TKindSize::CharacterSet,
            .reader = Reader(ReadCharacterSetFile, "ch8"),
            .writer = CharacterSetWriter(),
            .saves = TSaveScope::PictureAndSelection,
            .newFile = std::move(newFile)};
}

TPictureKindRow TapeRow(K kind, TTapeFileKind tape, const std::string& extension,
                        const std::string& label, TNewFileTemplate newFile) {
    return {.kind = kind,
            .extensions = {extension},
            .filterLabel = label,
            .size = TKindSize::Screen,
            .tape = tape,
            .writer = TapeWriter(tape),
            .saves = TSaveScope::PictureAndSelection,
            .newFile = std::move(newFile),
            .holds = HoldsClassicOnly};
}

// Ordinary pictures: opened through the import conversion, saved as the bitmap export; the
// extensions are the codec's.
TPictureKindRow ImageRow(K kind, TImageKind image, const std::string& label,
                         TNewFileTemplate newFile) {
    return {.kind = kind,
            .extensions = ImageCodec(image).extensions,
            .filterLabel = label,
            .image = image,
            .writer = BitmapWriter(image),
            .saves = TSaveScope::Picture,
            .newFile = std::move(newFile)};
}

bool (*ModeScreenHolds(TModeScreenLayout layout))(const TScreenMode&) {
    switch (layout) {
    case TModeScreenLayout::Multicolour:
    case TModeScreenLayout::TimexHiColour:
        return [](const TScreenMode& m) { return SplitsInto(m, *ParseModeName("8x1")); };
    case TModeScreenLayout::Interlace:
        return [](const TScreenMode& m) { return SplitsInto(m, *ParseModeName("8x2")); };
    case TModeScreenLayout::TimexHiRes:
        return [](const TScreenMode& m) { return m.colours == TColourModel::TimexHiRes; };
    case TModeScreenLayout::UlaPlus:
        break;
    }
    return [](const TScreenMode& m) { return m == *ParseModeName("ulaplus"); };
}

// The fixed-size screens of the extended modes.
TPictureKindRow ModeScreenRow(K kind, TModeScreenLayout layout, const std::string& extension,
                              const std::string& label, TNewFileTemplate newFile) {
    return {.kind = kind,
            .extensions = {extension},
            .filterLabel = label,
            .size = layout == TModeScreenLayout::TimexHiRes ? TKindSize::HiResScreen
                                                            : TKindSize::Screen,
            .reader = Reader(ModeScreenReader(layout)),
            .writer = ModeScreenWriter(layout),
            .saves = TSaveScope::PictureAndSelection,
            .newFile = std::move(newFile),
            .mode = ModeScreenMode(layout),
            .holds = ModeScreenHolds(layout)};
}

// Data for programs: the extension and label are the code export's.
TPictureKindRow CodeRow(K kind, TCodeFormat format) {
    const auto& choices = CodeFormatChoices();
    const auto choice = std::find_if(choices.begin(), choices.end(),
                                     [format](const auto& c) { return c.value == format; });
    return {.kind = kind,
            .extensions = {choice->word},
            .filterLabel = choice->caption,
            .code = format,
            .writer = CodeWriter(format),
            .saves = TSaveScope::PictureAndSelection};
}

// The reader and writer name their kind's own extension; a tape writer asks for its name.
std::vector<TPictureKindRow> Finished(std::vector<TPictureKindRow> rows) {
    for (TPictureKindRow& row : rows) {
        if (row.reader) {
            row.reader->extension = row.extensions.front();
            if (row.reader->fileType.empty())
                row.reader->fileType = row.extensions.front();
        }
        if (row.writer) {
            row.writer->extension = row.extensions.front();
            row.writer->needsTapeName = row.tape.has_value();
        }
    }
    return rows;
}

} // namespace

std::string NormalExtension(const std::string& extension) {
    std::string e =
        !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
    std::transform(e.begin(), e.end(), e.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e;
}

bool FixedKindSize(TKindSize size, int& width, int& height) {
    switch (size) {
    case TKindSize::Screen:
        width = ScreenWidth;
        height = ScreenHeight;
        return true;
    case TKindSize::CharacterSet:
        width = height = 128;
        return true;
    case TKindSize::HiResScreen:
        width = HiResWidth;
        height = ScreenHeight;
        return true;
    case TKindSize::Free:
        break;
    }
    return false;
}

bool FitsKindSize(TKindSize size, int width, int height) {
    int fixedWidth = 0;
    int fixedHeight = 0;
    return !FixedKindSize(size, fixedWidth, fixedHeight) ||
           (width == fixedWidth && height == fixedHeight);
}

bool HoldsAnyMode(const TScreenMode&) {
    return true;
}

bool HoldsClassicOnly(const TScreenMode& mode) {
    return mode == ClassicMode;
}

bool SplitsInto(const TScreenMode& mode, const TScreenMode& target) {
    return mode.colours == target.colours &&
           CellLines(mode.cellHeight) % CellLines(target.cellHeight) == 0;
}

bool HoldsScreenFileMode(const TScreenMode& mode) {
    return mode.colours != TColourModel::UlaPlus || mode.cellHeight == TCellHeight::Eight;
}

bool SavesPicture(TSaveScope scope) {
    return scope == TSaveScope::Picture || scope == TSaveScope::PictureAndSelection;
}

bool SavesSelection(TSaveScope scope) {
    return scope == TSaveScope::Selection || scope == TSaveScope::PictureAndSelection;
}

const std::vector<TPictureKindRow>& PictureKinds() {
    using S = TSaveScope;
    static const std::vector<TPictureKindRow> rows = Finished({
        {.kind = K::Scr,
         .extensions = {"scr"},
         .filterLabel = "Screen files (*.scr)",
         .size = TKindSize::Screen,
         .reader = Reader(ReadScreenFile),
         .writer = ScreenWriter(),
         .saves = S::PictureAndSelection,
         .newFile = TNewFileTemplate{0, "Spectrum screen (*.scr)", 0x0000A0},
         .holds = HoldsScreenFileMode},
        ImageRow(K::Bmp, TImageKind::Bmp, "Bitmap files (*.bmp)", {1, "Bitmap (*.bmp)", 0x008080}),
        ImageRow(K::Jpg, TImageKind::Jpeg, "Jpeg image files (*.jpg)",
                 {2, "Jpeg image (*.jpg)", 0xA06000}),
        ImageRow(K::Gif, TImageKind::Gif, "Gif image files (*.gif)",
                 {3, "Gif image (*.gif)", 0x800080}),
        ImageRow(K::Png, TImageKind::Png, "PNG image files (*.png)",
                 {4, "Png image (*.png)", 0x207020}),
        {.kind = K::Ikw,
         .extensions = {"ikw"},
         .filterLabel = "Inkwell picture (*.ikw)",
         .writer = ClassicWriter("IKW", WriteIkwFile),
         .saves = S::PictureAndSelection,
         .newFile = TNewFileTemplate{5, "Inkwell file (*.ikw)", 0x505050},
         .holds = HoldsClassicOnly},
        // The hex dump is written from a selection only.
        {.kind = K::Hex,
         .extensions = {"hex"},
         .filterLabel = "Hex byte dump (*.hex)",
         .writer = PlainWriter([](const TSpectrumPicture& picture) {
             const std::string text = WriteHexDump(picture.Pixels);
             return std::vector<uint8_t>(text.begin(), text.end());
         }),
         .saves = S::Selection},
        {.kind = K::Tes,
         .extensions = {"tes"},
         .filterLabel = "Tessera image (*.tes)",
         .reader = TPictureReaderRow{.decode = ReadTesFile, .load = LoadTesFile},
         .writer = PlainWriter([](const TSpectrumPicture& picture) {
             return WriteTesBytes(picture.Pixels, picture.Attributes,
                                  {picture.Mode, picture.Palette});
         }),
         .saves = S::PictureAndSelection,
         .newFile = TNewFileTemplate{6, "Tessera image (*.tes)", 0xDC0000}},
        TapeRow(K::Tap, TTapeFileKind::Tap, "tap", "Simple Tape files (*.tap)",
                {7, "Simple Tape file (*.tap)", 0x000000}),
        TapeRow(K::Tzx, TTapeFileKind::Tzx, "tzx", "Complex Tape files (*.tzx)",
                {8, "Complex Tape file (*.tzx)", 0x0060C0}),
        CharacterSetRow(K::Ch4, "ch4", "4x8 character set (*.ch4)",
                        {12, "4x8 character set (*.ch4)", 0x404090}),
        CharacterSetRow(K::Ch6, "ch6", "6x8 character set (*.ch6)",
                        {11, "6x8 character set (*.ch6)", 0x007070}),
        // The two 8x8 kinds share one entry.
        CharacterSetRow(K::Chr, "chr", "8x8 character set (*.chr, *.ch8)",
                        {9, "8x8 character set (*.chr)", 0x009000}),
        CharacterSetRow(K::Ch8, "ch8", "", {10, "8x8 character set (*.ch8)", 0x009000}),
        ModeScreenRow(K::Mlt, TModeScreenLayout::Multicolour, "mlt",
                      "8x1 multicolour screens (*.mlt)",
                      {13, "8x1 multicolour screen (*.mlt)", 0x00A0A0}),
        ModeScreenRow(K::Ifl, TModeScreenLayout::Interlace, "ifl",
                      "8x2 multicolour screens (*.ifl)",
                      {14, "8x2 multicolour screen (*.ifl)", 0x00A060}),
        ModeScreenRow(K::Shc, TModeScreenLayout::TimexHiColour, "shc",
                      "Timex hi-colour screens (*.shc)",
                      {15, "Timex hi-colour screen (*.shc)", 0xA000A0}),
        ModeScreenRow(K::Shr, TModeScreenLayout::TimexHiRes, "shr", "Timex hi-res screens (*.shr)",
                      {16, "Timex hi-res screen (*.shr)", 0x606060}),
        CodeRow(K::Asm, TCodeFormat::Assembler),
        CodeRow(K::H, TCodeFormat::CHeader),
        CodeRow(K::Bin, TCodeFormat::Binary),
    });
    return rows;
}

const TPictureKindRow* FindPictureKind(const std::string& extension) {
    const std::string e = NormalExtension(extension);
    for (const TPictureKindRow& row : PictureKinds())
        if (!e.empty() &&
            std::find(row.extensions.begin(), row.extensions.end(), e) != row.extensions.end())
            return &row;
    return nullptr;
}

const TPictureKindRow* PictureKindRow(TPictureFileKind kind) {
    for (const TPictureKindRow& row : PictureKinds())
        if (row.kind == kind)
            return &row;
    return nullptr;
}

bool CanOpen(const TPictureKindRow& row) {
    return row.reader || row.image || row.tape;
}

bool IsTapeExtension(const std::string& extension) {
    const TPictureKindRow* row = FindPictureKind(extension);
    return row && row->tape;
}

std::string KindExtension(TPictureFileKind kind) {
    const TPictureKindRow* row = PictureKindRow(kind);
    return row ? row->extensions.front() : std::string();
}

bool KindOfExtension(const std::string& extension, TPictureFileKind& kind) {
    const TPictureKindRow* row = FindPictureKind(extension);
    if (row)
        kind = row->kind;
    return row != nullptr;
}

const TPictureReaderRow* FindPictureReader(const std::string& extension) {
    const TPictureKindRow* row = FindPictureKind(extension);
    return row && row->reader ? &*row->reader : nullptr;
}

const TPictureWriterRow* FindPictureWriter(const std::string& extension) {
    const TPictureKindRow* row = FindPictureKind(extension);
    return row && row->writer ? &*row->writer : nullptr;
}

} // namespace tessera
