// The picture kind rows: every kind has one complete, self-consistent row, every extension
// leads back to its kind, and every kind with a writer writes a file that reads back as the
// editor opens it. A kind added in one place and not in another fails here.
#include "common/file_io.h"
#include "pictures/image_decode.h"
#include "pictures/picture_kinds.h"
#include "pictures/screen_file.h"
#include "scratch_folder.h"
#include "spectrum/screen_block.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

using namespace tessera;
namespace fs = std::filesystem;
using K = TPictureFileKind;

namespace {

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The label of the filter entry a row belongs to (its own or the one above it).
std::string EntryLabel(const TPictureKindRow& row) {
    std::string label;
    for (const TPictureKindRow& r : PictureKinds()) {
        if (!r.filterLabel.empty())
            label = r.filterLabel;
        if (&r == &row)
            break;
    }
    return label;
}

// A picture of the kind's size: ink and paper cells in a chequer, each cell with its colours.
TSpectrumPicture Chequer(TKindSize size, const TScreenMode& mode = ClassicMode) {
    int width = 16;
    int height = 8;
    FixedKindSize(size, width, height);
    TSpectrumPicture picture;
    picture.NewPicture(width, height, mode);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Pixels.Set(x, y, (x / 8 + y / 8) % 2 != 0);
    picture.SetAttributeAt(0, 0, 0x38); // black ink on white paper
    picture.SetAttributeAt(1, 0, 0x38);
    return picture;
}

int Brightness(uint32_t colour) {
    return RedOf(colour) + GreenOf(colour) + BlueOf(colour);
}

} // namespace

TEST(PictureKindsTest, EveryKindHasOneCompleteRow) {
    for (int k = 0; k <= static_cast<int>(K::Bin); ++k) {
        const K kind = static_cast<K>(k);
        const auto count =
            std::count_if(PictureKinds().begin(), PictureKinds().end(),
                          [kind](const TPictureKindRow& r) { return r.kind == kind; });
        const bool standsForOne = kind != K::All && kind != K::Emulator;
        EXPECT_EQ(count, standsForOne ? 1 : 0) << "kind " << k;
    }
    ASSERT_FALSE(PictureKinds().front().filterLabel.empty()) << "the first row opens an entry";
    for (const TPictureKindRow& row : PictureKinds()) {
        ASSERT_FALSE(row.extensions.empty());
        const std::string& own = row.extensions.front();
        SCOPED_TRACE(own);
        EXPECT_EQ(KindExtension(row.kind), own);
        EXPECT_EQ(PictureKindRow(row.kind), &row);
        EXPECT_TRUE(CanOpen(row) || row.writer) << "a kind nothing reads or writes";
        EXPECT_EQ(row.writer.has_value(), row.saves != TSaveScope::None);
        EXPECT_NE(EntryLabel(row).find("*." + own), std::string::npos) << EntryLabel(row);
        if (row.reader) {
            EXPECT_EQ(row.reader->extension, own);
            EXPECT_FALSE(row.reader->fileType.empty());
            EXPECT_EQ(FindPictureReader(Upper(own)), &*row.reader);
        }
        if (row.writer) {
            EXPECT_EQ(row.writer->extension, own);
            EXPECT_EQ(row.writer->needsTapeName, row.tape.has_value());
            EXPECT_EQ(FindPictureWriter("." + own), &*row.writer);
        }
        if (row.image) {
            EXPECT_EQ(row.extensions, ImageCodec(*row.image).extensions);
            EXPECT_FALSE(row.reader) << "an ordinary picture is imported, never read as is";
        }
        if (row.tape) {
            EXPECT_EQ(row.size, TKindSize::Screen);
        }
        if (row.code) {
            EXPECT_STREQ(ChoiceCaption(CodeFormatChoices(), *row.code), EntryLabel(row).c_str());
        }
        if (row.newFile) {
            EXPECT_NE(row.newFile->caption.find("(*." + own + ")"), std::string::npos);
        }
        for (const std::string& extension : row.extensions) {
            EXPECT_TRUE(std::all_of(extension.begin(), extension.end(),
                                    [](char c) { return std::islower(c) || std::isdigit(c); }))
                << "lower case, no dot: " << extension;
            K kind = K::All;
            ASSERT_TRUE(KindOfExtension("." + Upper(extension), kind)) << extension;
            EXPECT_EQ(kind, row.kind) << extension;
            EXPECT_EQ(ImageKindFromExtension(extension), row.image) << extension;
        }
    }
}

TEST(PictureKindsTest, EveryCodecIsOfferedByOneKindAndNamesItsOwnContent) {
    std::set<TImageKind> seen;
    for (const TImageCodec& codec : ImageCodecs()) {
        SCOPED_TRACE(codec.type);
        EXPECT_TRUE(seen.insert(codec.kind).second) << "one row per codec";
        EXPECT_EQ(&ImageCodec(codec.kind), &codec);
        const auto offering =
            std::count_if(PictureKinds().begin(), PictureKinds().end(),
                          [&](const TPictureKindRow& r) { return r.image == codec.kind; });
        EXPECT_EQ(offering, 1);
        for (const std::vector<uint8_t>& signature : codec.signatures)
            EXPECT_EQ(ImageKindFromSignature(signature), codec.kind);
        TColourImage image(8, 8, Rgb(0, 0, 0xC0));
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(codec.encode(image, 90, bytes, error)) << error;
        EXPECT_EQ(ImageKindFromSignature(bytes), codec.kind) << "its encoder's output";
        TColourImage back;
        ASSERT_TRUE(codec.decode(bytes, back, error, nullptr)) << error;
        EXPECT_EQ(back.Width(), 8);
    }
}

TEST(PictureKindsTest, TemplatesHaveOnePlaceEach) {
    std::vector<int> places;
    for (const TPictureKindRow& row : PictureKinds())
        if (row.newFile)
            places.push_back(row.newFile->place);
    std::sort(places.begin(), places.end());
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i], static_cast<int>(i));
}

TEST(PictureKindsTest, EveryWriterWritesWhatItsKindOpens) {
    const fs::path dir = tessera::test::MakeScratchFolder("tessera-kinds");
    for (const TPictureKindRow& row : PictureKinds()) {
        if (!row.writer)
            continue;
        const std::string& own = row.extensions.front();
        SCOPED_TRACE(own);
        const TSpectrumPicture picture = Chequer(row.size, row.mode.value_or(ClassicMode));
        const std::string file = (dir / ("picture." + own)).string();
        TSaveOptions options;
        options.tapeName = "kinds";
        std::string message;
        ASSERT_TRUE(SavePictureFile(file, *row.writer, picture, options, message)) << message;
        TSpectrumPicture loaded;
        if (row.reader) {
            ASSERT_TRUE(LoadPictureFile(file, *row.reader, loaded, message)) << message;
            EXPECT_EQ(loaded.Pixels, picture.Pixels);
            EXPECT_EQ(loaded.Mode, picture.Mode);
        } else if (row.tape) {
            std::vector<uint8_t> screen;
            ASSERT_TRUE(LoadBlockBytes(file, -1, screen, message)) << message;
            ASSERT_TRUE(ReadScreenFile(screen, loaded, message)) << message;
            EXPECT_EQ(loaded.Pixels, picture.Pixels);
            EXPECT_EQ(loaded.Attributes, picture.Attributes);
        } else if (row.image) {
            TColourImage image;
            ASSERT_TRUE(LoadImageFile(file, image, message)) << message;
            ASSERT_EQ(image.Width(), picture.Width());
            EXPECT_LT(Brightness(image.At(3, 3)), 100) << "an ink cell";
            EXPECT_GT(Brightness(image.At(11, 3)), 450) << "a paper cell";
        } else {
            // Written for other programs only: nothing here opens it.
            EXPECT_FALSE(CanOpen(row));
            EXPECT_GT(fs::file_size(file), 0u);
        }
    }
    fs::remove_all(dir);
}
