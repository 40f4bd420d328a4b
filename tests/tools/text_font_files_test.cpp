// The three raster fonts the build places beside the programs.
#include "tools/raster_font.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace tessera;

namespace {

std::array<uint8_t, 8> Glyph(const TFontData& font, int code) {
    std::array<uint8_t, 8> rows{};
    std::copy_n(font.begin() + code * 8, 8, rows.begin());
    return rows;
}

} // namespace

TEST(TextFontFiles, BuiltFontsArePrintableAndDistinct) {
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        const std::filesystem::path path =
            std::filesystem::path(TESSERA_BINARY_DIR) / "bin" / DefaultFontFileName(slot);
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(std::filesystem::file_size(path), FontDataSize);
        const TFontData font = LoadFontFile(path.string());
        ASSERT_EQ(font.size(), FontDataSize);

        // Pixels beyond the glyph width would show in the next character's box.
        const uint8_t outside = static_cast<uint8_t>(0xFF >> SlotGlyphWidth(slot));
        std::set<std::array<uint8_t, 8>> seen;
        for (int code = 0; code < 256; ++code) {
            const auto rows = Glyph(font, code);
            for (uint8_t row : rows)
                EXPECT_EQ(row & outside, 0) << "code " << code;
            if (code < 33 || code > 126)
                continue;
            EXPECT_NE(rows, (std::array<uint8_t, 8>{})) << "printable code " << code << " is blank";
            EXPECT_TRUE(seen.insert(rows).second) << "code " << code << " repeats a glyph";
        }
        EXPECT_EQ(Glyph(font, ' '), (std::array<uint8_t, 8>{})) << "the blank is blank";
        std::array<uint8_t, 8> fullBlock;
        fullBlock.fill(static_cast<uint8_t>(~outside));
        EXPECT_EQ(Glyph(font, 179), fullBlock) << "code 179 is the full block";
    }
}
