/*
 * Tests how setup frames a program file and encodes its payloads. JoinProgramFile appends a
 * payload and a trailer to an image, and SplitProgramFile accepts only files whose trailer
 * accounts exactly for their size. TPayloadReader reads a mode and then typed fields; lengths that
 * are short or impossible read as empty instead of failing. Install and uninstall payloads are
 * checked by building, writing and reading them back. The extension-item parser is checked for its
 * trailing "+" check mark, its trimming and its separators.
 */
#include "setup/extension_items.h"
#include "setup/payload.h"
#include "setup_test_support.h"

#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::setup;
using namespace tessera::test;

TEST(Payload, TrailerMustAddUpToTheFileSize) {
    const std::vector<uint8_t> payload = {1, 0, 0, 0};
    const std::vector<uint8_t> good = JoinProgramFile(PlainImage, payload);
    TProgramFile parts;
    // A file made by JoinProgramFile splits back into the same image and payload.
    ASSERT_TRUE(SplitProgramFile(good, parts));
    EXPECT_EQ(parts.image, PlainImage);
    EXPECT_EQ(parts.payload, payload);

    std::vector<uint8_t> longer = good;
    // One extra byte in front makes the sizes in the trailer no longer add up to the file size.
    longer.insert(longer.begin(), 'x');
    std::vector<uint8_t> huge = good;
    huge[huge.size() - 1] = 0xFF; // a payload length far beyond the file
    // The rejected cases are: empty input, 7 bytes (fewer than the 8-byte trailer), the shifted
    // file, the impossible length, an empty payload, and a bare image with no trailer.
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {1, 2, 3, 4, 5, 6, 7},
        longer,
        huge,
        JoinProgramFile(PlainImage, {}),
        std::vector<uint8_t>(PlainImage.begin(), PlainImage.end())};
    for (const auto& file : bad)
        EXPECT_FALSE(SplitProgramFile(file, parts)) << file.size() << " bytes";
}

TEST(Payload, ShortAndLyingElementsReadEmpty) {
    struct TCase {
        std::vector<uint8_t> bytes;
        int32_t mode;
    };
    // The mode is a little-endian 32-bit value; {1,0,0,0} reads as 1. Only 1 and 2 come back. Any
    // other value, and input shorter than four bytes, reads as mode 0.
    const TCase modes[] = {{{1, 0, 0, 0}, 1},
                           {{2, 0, 0, 0}, 2},
                           {{3, 0, 0, 0}, 0},
                           {{0xFF, 0xFF, 0xFF, 0xFF}, 0},
                           {{1, 0}, 0}};
    for (const TCase& c : modes)
        EXPECT_EQ(TPayloadReader(c.bytes).ReadMode(), c.mode);

    // A string whose length promises more than there is reads empty, as does everything after.
    std::vector<uint8_t> bytes;
    // PutU32 writes a length and PutText writes raw bytes, so here the length 0xFFFFFFF0 is
    // followed by only 3 bytes.
    PutU32(bytes, 0xFFFFFFF0);
    PutText(bytes, "abc");
    TPayloadReader lying(bytes);
    EXPECT_EQ(lying.ReadString(), "");
    // The "abc" is still present but not read: once a length fails, the reader returns empty for
    // everything that follows.
    EXPECT_EQ(lying.ReadString(), "");
    // A negative blob length is no picture, and the reading goes on behind it.
    bytes.clear();
    PutU32(bytes, static_cast<uint32_t>(-5));
    PutU32(bytes, 2);
    PutText(bytes, "ok");
    TPayloadReader negative(bytes);
    EXPECT_TRUE(negative.ReadBlob().empty());
    // The 4 length bytes are consumed, so the next read starts at the length 2 and yields "ok".
    EXPECT_EQ(negative.ReadString(), "ok");
    // A list count larger than the bytes could hold reads empty before anything is reserved.
    bytes.clear();
    // 0x40000000 strings would need at least 4 bytes each, or 2^32 bytes, far more than the 14
    // present.
    PutU32(bytes, 0x40000000);
    PutU32(bytes, 2);
    PutText(bytes, "ok");
    TPayloadReader huge(bytes);
    EXPECT_TRUE(huge.ReadStringList().empty());
    // As with the bad string length, reading stays stopped after the impossible count.
    EXPECT_EQ(huge.ReadString(), "");
}

TEST(Payload, InstallPayloadRoundTrip) {
    TInstallPayload payload = ProductPayload();
    payload.picture = {0xFF, 0xD8, 0xFF, 0xD9};
    // The empty middle line checks that blank welcome lines survive the round trip.
    payload.welcomeLines = {"a", "", "b"};
    std::vector<uint8_t> bytes = BuildInstallPayload(payload);
    TPayloadReader reader(bytes);
    ASSERT_EQ(reader.ReadMode(), PayloadInstall);
    TInstallPayload back = ReadInstallPayload(reader);
    EXPECT_EQ(back.name, "Tessera");
    EXPECT_EQ(back.folderTemplate, "<PROGRAMS>Tessera");
    EXPECT_EQ(back.picture, payload.picture);
    EXPECT_EQ(back.welcomeLines, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(back.archive, payload.archive);
    EXPECT_EQ(back.extensionList, ShippedExtensions);
    EXPECT_EQ(back.version, "1.2.0.2");
    // The welcome text is stored with byte 01 between lines.
    const std::string text = "a\x01\x01"
                             "b";
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), text.begin(), text.end()), bytes.end());
}

TEST(Payload, UninstallerIsTheImageWithAnUninstallPayload) {
    TScratchDir dir("payload");
    const std::string installer = dir / "setup";
    WriteBytes(installer, JoinProgramFile(PlainImage, BuildInstallPayload(ProductPayload())));
    TProgramFile running;
    ASSERT_TRUE(ReadProgramFile(installer, running));

    // items[0] is unchecked so that the written record differs from the shipped defaults, where
    // TES carries a "+".
    std::vector<TExtensionItem> items = ParseExtensionItems(ShippedExtensions, '\x01', true);
    items[0].checked = false;
    // Names may hold any character, the list's old separator and line breaks among them.
    const TUninstallPayload record{
        "Tessera",
        "/opt/a|b/T/",
        {"/opt/a|b/T/tessera", "/opt/a|b/T/new\nline", "/home/u/Desktop/Tessera.desktop"},
        FormatExtensionItems(items)};
    const std::string uninstaller = dir / "uninstall";
    // The uninstaller is the running program's image with an uninstall payload in place of the
    // install payload.
    ASSERT_TRUE(WriteUninstaller(uninstaller, running.image, record));

    std::vector<uint8_t> bytes = ReadBytes(uninstaller);
    TProgramFile written;
    ASSERT_TRUE(SplitProgramFile(bytes, written));
    EXPECT_EQ(written.image, running.image);
    // The file is exactly the image, then the payload, then an 8-byte trailer.
    EXPECT_EQ(bytes.size(), running.image.size() + written.payload.size() + 8);
    TPayloadReader reader(written.payload);
    ASSERT_EQ(reader.ReadMode(), PayloadUninstall);
    TUninstallPayload back = ReadUninstallPayload(reader);
    EXPECT_EQ(back.name, "Tessera");
    EXPECT_EQ(back.installDir, record.installDir);
    EXPECT_EQ(back.installedFiles, record.installedFiles);
    // The record uses "|" as its separator and writes " +" only after checked items: here CHR
    // alone.
    EXPECT_EQ(back.extensionList, "TES (Tessera pictures)|CHR (Raster font file 8x8) +|SCR "
                                  "(Spectrum screens file)");
    std::vector<TExtensionItem> states = ParseExtensionItems(back.extensionList, '|', false);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_FALSE(states[0].checked);
    EXPECT_TRUE(states[1].checked);
    EXPECT_FALSE(states[2].checked);
    // Writing into a folder that does not exist fails.
    EXPECT_FALSE(WriteUninstaller(dir / "missing/folder/uninstall", running.image, record));
}

TEST(ExtensionItems, CheckMarksExtensionsAndDescriptions) {
    struct TCase {
        const char* text;
        bool checked;
        const char* shown;
        const char* extension;
        const char* description;
    };
    const TCase cases[] = {
        {"SCR (Spectrum screens file)", false, "SCR (Spectrum screens file)", "scr",
         "Spectrum screens file"},
        {"SCR (Spectrum screens file) +", true, "SCR (Spectrum screens file)", "scr",
         "Spectrum screens file"},
        {"  CH8 (Raster font file 8x8)   +  ", true, "CH8 (Raster font file 8x8)", "ch8",
         "Raster font file 8x8"},
        {"", false, "", "", ""},
    };
    for (const TCase& c : cases) {
        std::vector<TExtensionItem> items = ParseExtensionItems(c.text, '\x01', true);
        // Empty text gives no items; any other case gives exactly one.
        ASSERT_EQ(items.size(), std::string(c.text).empty() ? 0u : 1u);
        if (items.empty())
            continue;
        EXPECT_EQ(items[0].checked, c.checked) << c.text;
        EXPECT_EQ(items[0].shown, c.shown);
        EXPECT_EQ(items[0].Extension(), c.extension);
        EXPECT_EQ(items[0].Description(), c.description);
    }
    // An empty item in a list stays as an unchecked item.
    EXPECT_EQ(ParseExtensionItems("A (x) +||B (y)", '|', false).size(), 3u);
}
