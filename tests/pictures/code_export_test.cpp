// Code export: every layout is read back by a decoder written from the layouts' definitions and
// must give the same pixels, attributes and mask.
#include "common/file_io.h"
#include "model/picture.h"
#include "pictures/code_export.h"
#include "pictures/picture_kinds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>

namespace tessera {
namespace {

TSpectrumPicture RandomPicture(int width, int height, unsigned seed) {
    TSpectrumPicture picture;
    EXPECT_TRUE(picture.NewPicture(width, height));
    std::mt19937 random(seed);
    for (uint8_t& b : picture.Pixels.Bits())
        b = static_cast<uint8_t>(random());
    for (uint8_t& a : picture.Attributes)
        a = static_cast<uint8_t>(random());
    return picture;
}

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessera_code_XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The numbers of an assembler or C source, in order; the directive lines or the array body.
std::vector<uint8_t> ParseSource(const std::string& text, const std::string& extension,
                                 const std::string& label) {
    std::vector<uint8_t> bytes;
    std::string body;
    if (extension == "asm") {
        EXPECT_NE(text.find("\n" + label + ":\n"), std::string::npos) << text.substr(0, 200);
        static const std::regex line(R"(^    (defb|db) (.*)$)");
        std::smatch m;
        for (auto it = text.begin(); it != text.end();) {
            auto end = std::find(it, text.end(), '\n');
            std::string one(it, end);
            if (std::regex_match(one, m, line))
                body += m[2].str() + ",";
            it = end == text.end() ? end : end + 1;
        }
    } else {
        const std::string head = "const unsigned char " + label + "[] = {\n";
        const size_t start = text.find(head);
        EXPECT_NE(start, std::string::npos) << text.substr(0, 200);
        body = text.substr(start + head.size(), text.rfind("};") - start - head.size());
    }
    static const std::regex value(R"(\s*(\$|0x)?([0-9A-F]+)\s*,)");
    for (std::sregex_iterator it(body.begin(), body.end(), value), end; it != end; ++it) {
        const int v = std::stoi((*it)[2].str(), nullptr, (*it)[1].matched ? 16 : 10);
        EXPECT_LE(v, 255);
        bytes.push_back(static_cast<uint8_t>(v));
    }
    return bytes;
}

// Where the pixel byte (column c, row y) sits among the pixel bytes, from the orders' meaning.
size_t PixelUnit(int c, int y, int columns, TCodeByteOrder order, bool zigzag) {
    switch (order) {
    case TCodeByteOrder::Screen:
        return static_cast<size_t>(ScreenRowOffset(y) + c);
    case TCodeByteOrder::Linear:
        return static_cast<size_t>(y) * columns + (zigzag && y % 2 ? columns - 1 - c : c);
    case TCodeByteOrder::Cells:
        break;
    }
    const int cy = y / 8;
    const size_t cell =
        static_cast<size_t>(cy) * columns + (zigzag && cy % 2 ? columns - 1 - c : c);
    return cell * 8 + y % 8;
}

struct TDecoded {
    TSpectrumPicture picture;
    TMonoBitmap mask;
};

// Reads the stream back; fails the test when its size is not what the layout takes.
TDecoded Decode(const std::vector<uint8_t>& data, const std::vector<uint8_t>& side, int width,
                int height, TCodeByteOrder order, const TCodeExportOptions& o) {
    TDecoded d;
    d.picture.NewPicture(width, height);
    d.mask.Resize(width, height);
    const int columns = width / 8;
    const size_t units = static_cast<size_t>(columns) * height;
    const size_t cells = units / 8;
    const size_t perByte = o.mask == TCodeMask::Interleaved ? 2 : 1;
    const bool cellAttributes = o.attributes == TCodeAttributes::Interleaved;
    const size_t pixelPart = units * perByte + (cellAttributes ? cells : 0);
    const size_t maskPart = o.mask == TCodeMask::After ? units : 0;
    const size_t attributePart = o.attributes == TCodeAttributes::After ? cells : 0;
    EXPECT_EQ(data.size(), pixelPart + maskPart + attributePart);
    EXPECT_EQ(side.size(), o.attributes == TCodeAttributes::Separate ? cells : 0u);
    if (data.size() != pixelPart + maskPart + attributePart)
        return d;
    // A unit's position in the stream: cells carry their attribute after 8 units.
    const auto at = [&](size_t unit) {
        return cellAttributes ? unit / 8 * (8 * perByte + 1) + unit % 8 * perByte : unit * perByte;
    };
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < columns; ++c) {
            const size_t u = PixelUnit(c, y, columns, order, o.zigzag);
            const size_t p = at(u) + (perByte - 1);
            d.picture.Pixels.Row(y)[c] = static_cast<uint8_t>(~data[p]);
            if (o.mask == TCodeMask::Interleaved)
                d.mask.Row(y)[c] = data[p - 1];
            if (o.mask == TCodeMask::After)
                d.mask.Row(y)[c] = data[pixelPart + u];
            if (cellAttributes && y % 8 == 0)
                d.picture.SetAttributeAt(c, y / 8, data[at(u - u % 8) + 8 * perByte]);
        }
    const uint8_t* attributes =
        o.attributes == TCodeAttributes::After
            ? data.data() + pixelPart + maskPart
            : (o.attributes == TCodeAttributes::Separate ? side.data() : nullptr);
    if (attributes)
        d.picture.Attributes.assign(attributes, attributes + cells);
    return d;
}

std::vector<uint8_t> ReadBack(const std::string& fileName, const std::string& extension,
                              const std::string& label) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(fileName, bytes, error)) << fileName << ": " << error;
    if (extension == "bin")
        return bytes;
    return ParseSource(std::string(bytes.begin(), bytes.end()), extension, label);
}

struct TLayoutCase {
    TCodeByteOrder order;
    bool zigzag;
    TCodeAttributes attributes;
    TCodeMask mask;
    TNumberBase base;
    TAsmDirective directive;
};

using O = TCodeByteOrder;
using A = TCodeAttributes;
using M = TCodeMask;

const TLayoutCase LayoutCases[] = {
    {O::Screen, false, A::After, M::None, TNumberBase::Hex, TAsmDirective::Defb},
    {O::Screen, false, A::None, M::After, TNumberBase::Decimal, TAsmDirective::Db},
    {O::Screen, false, A::Separate, M::Interleaved, TNumberBase::Hex, TAsmDirective::Db},
    {O::Linear, false, A::After, M::None, TNumberBase::Decimal, TAsmDirective::Defb},
    {O::Linear, true, A::Separate, M::After, TNumberBase::Hex, TAsmDirective::Defb},
    {O::Linear, true, A::None, M::Interleaved, TNumberBase::Hex, TAsmDirective::Db},
    {O::Cells, false, A::Interleaved, M::Interleaved, TNumberBase::Hex, TAsmDirective::Defb},
    {O::Cells, true, A::Interleaved, M::None, TNumberBase::Decimal, TAsmDirective::Defb},
    {O::Cells, false, A::After, M::After, TNumberBase::Hex, TAsmDirective::Db},
    {O::Cells, true, A::Separate, M::Interleaved, TNumberBase::Decimal, TAsmDirective::Db},
    {O::Cells, true, A::Interleaved, M::After, TNumberBase::Hex, TAsmDirective::Defb},
};

TEST(CodeExport, EveryLayoutInEveryFormatDecodesBackToThePicture) {
    TempFolder folder;
    const TSpectrumPicture screen = RandomPicture(256, 192, 1);
    // Five columns, so a zigzag row is not its own mirror image.
    const TSpectrumPicture sprite = RandomPicture(40, 24, 2);
    int n = 0;
    for (const TLayoutCase& c : LayoutCases)
        for (const std::string extension : {"asm", "h", "bin"}) {
            SCOPED_TRACE("case " + std::to_string(&c - LayoutCases) + " ." + extension);
            const TSpectrumPicture& picture = c.order == O::Screen ? screen : sprite;
            TSaveOptions options;
            options.code = {c.order, c.zigzag, c.attributes, c.mask, c.directive, c.base, ""};
            // The label comes from the file name.
            const std::string name = "9 tile-" + std::to_string(n++);
            const std::string label = "_9_tile_" + std::to_string(n - 1);
            const std::string fileName = folder.File(name + "." + extension);
            std::string message;
            ASSERT_TRUE(
                SavePictureFile(fileName, *FindPictureWriter(extension), picture, options, message))
                << message;
            const std::string sideName = AttributeFileName(fileName);
            EXPECT_EQ(std::filesystem::exists(sideName), c.attributes == A::Separate);
            const std::vector<uint8_t> data = ReadBack(fileName, extension, label);
            const std::vector<uint8_t> side = c.attributes == A::Separate
                                                  ? ReadBack(sideName, extension, label + "_attr")
                                                  : std::vector<uint8_t>{};
            const TDecoded d =
                Decode(data, side, picture.Width(), picture.Height(), c.order, options.code);
            EXPECT_EQ(d.picture.Pixels, picture.Pixels);
            if (c.attributes != A::None) {
                EXPECT_EQ(d.picture.Attributes, picture.Attributes);
            }
            if (c.mask != M::None) {
                EXPECT_EQ(d.mask, picture.Pixels) << "mask bits are the paper pixels";
            }
        }
}

TEST(CodeExport, SourceTextNamesItsSizeAndUsesTheChosenDirective) {
    const TSpectrumPicture picture = RandomPicture(16, 8, 3);
    TCodeExportOptions options;
    options.order = O::Cells;
    options.directive = TAsmDirective::Db;
    options.label = "ship";
    TCodeExportFiles files;
    std::string message;
    ASSERT_TRUE(ExportCode(picture, TCodeFormat::Assembler, options, files, message));
    const std::string text(files.main.begin(), files.main.end());
    EXPECT_EQ(text.rfind("; ship: 16 x 8 pixels, 18 bytes;", 0), 0u) << text;
    EXPECT_NE(text.find("\nship:\n    db $"), std::string::npos) << text;
    EXPECT_EQ(text.find("defb"), std::string::npos);
    ASSERT_TRUE(ExportCode(picture, TCodeFormat::CHeader, options, files, message));
    const std::string header(files.main.begin(), files.main.end());
    EXPECT_EQ(header.rfind("/* ship: 16 x 8 pixels, 18 bytes;", 0), 0u) << header;
}

TEST(CodeExport, ScreenOrderWithAttributesAfterIsTheScreenFile) {
    const TSpectrumPicture picture = RandomPicture(256, 192, 4);
    TCodeExportFiles files;
    std::string message;
    ASSERT_TRUE(ExportCode(picture, TCodeFormat::Binary, {}, files, message));
    std::array<uint8_t, ScreenImageSize> screen{};
    ASSERT_TRUE(EncodeScreen6912(picture.Pixels, picture.Attributes, screen));
    EXPECT_EQ(files.main, std::vector<uint8_t>(screen.begin(), screen.end()));
}

TEST(CodeExport, LayoutsThatDoNotFitAreRefusedWithAReason) {
    struct TCase {
        int width, height;
        TCodeExportOptions options;
    };
    TCodeExportOptions screenOrder;
    screenOrder.order = O::Screen;
    TCodeExportOptions screenZigzag = screenOrder;
    screenZigzag.zigzag = true;
    TCodeExportOptions linearInterleaved;
    linearInterleaved.attributes = A::Interleaved;
    TCodeExportOptions badLabel;
    badLabel.label = "2 ships";
    const TCase cases[] = {
        {40, 24, screenOrder},       {256, 192, screenZigzag},
        {40, 24, linearInterleaved}, {256, 192, linearInterleaved}, // screen order by default
        {40, 24, badLabel},
    };
    for (const TCase& c : cases) {
        const TSpectrumPicture picture = RandomPicture(c.width, c.height, 5);
        TCodeExportFiles files;
        std::string message;
        EXPECT_FALSE(ExportCode(picture, TCodeFormat::Binary, c.options, files, message));
        EXPECT_FALSE(message.empty());
    }
}

TEST(CodeExport, CommandLineWordsSetTheOptions) {
    const std::vector<std::string> args = {"--order",  "cells",     "--zigzag", "--attributes",
                                           "separate", "--mask",    "after",    "--directive",
                                           "db",       "--decimal", "--label",  "tiles"};
    TCodeExportOptions options;
    std::string error;
    for (size_t i = 0; i < args.size();)
        ASSERT_EQ(TakeCodeExportOption(args, i, options, error), TOptionTake::Taken) << args[i];
    EXPECT_EQ(options.order, O::Cells);
    EXPECT_TRUE(options.zigzag);
    EXPECT_EQ(options.attributes, A::Separate);
    EXPECT_EQ(options.mask, M::After);
    EXPECT_EQ(options.directive, TAsmDirective::Db);
    EXPECT_EQ(options.base, TNumberBase::Decimal);
    EXPECT_EQ(options.label, "tiles");
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--order", "spiral"}, {"--mask"}, {"--label", "a-b"}}) {
        size_t i = 0;
        EXPECT_EQ(TakeCodeExportOption(bad, i, options, error), TOptionTake::Bad) << bad[0];
    }
    size_t i = 0;
    EXPECT_EQ(TakeCodeExportOption({"--scale", "100"}, i, options, error), TOptionTake::NotMine);
}

} // namespace
} // namespace tessera
