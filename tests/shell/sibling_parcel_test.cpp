#include "pictures/tes_text.h"
#include "shell/sibling_message.h"
#include "shell/sibling_parcel.h"
#include "spectrum/spectrum_file.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using test::ChangePicture;

TEST(SiblingParcel, ScreenGoesAsItsDisplayImageInAScreenBlockRecord) {
    TSpectrumPicture picture;
    ASSERT_TRUE(picture.NewPicture(256, 192));
    picture.Pixels.Set(0, 1, false); // one ink pixel: row 1 lies at offset 256
    TSiblingParcel parcel;
    BuildSiblingParcel(picture, parcel);
    ASSERT_EQ(parcel.data.size(), 6912u);
    EXPECT_EQ(parcel.data[256], 0x80);
    EXPECT_EQ(parcel.data[0], 0x00);
    EXPECT_EQ(parcel.data[6144], 0x38);

    EXPECT_EQ(RecordField(parcel.name, RecordKind), "10");
    EXPECT_EQ(RecordField(parcel.name, RecordLength), "6912");
    EXPECT_EQ(RecordField(parcel.name, RecordPause), "0");
    ASSERT_FALSE(parcel.name.empty());
    EXPECT_EQ(parcel.name.back(), '\0') << "every field NUL-ended";

    const TCopyData message = MakeNamedStreamMessage(parcel.name, parcel.data);
    EXPECT_EQ(message.payload.size(), 4 + parcel.name.size() + 6912);
    std::string name;
    std::vector<uint8_t> stream;
    EXPECT_EQ(UnpackCopyData(message, name, stream), 1);
    EXPECT_EQ(name, parcel.name);
    EXPECT_EQ(stream, parcel.data);
}

TEST(SiblingParcel, OtherSizesGoAsTesTextInAPictureDataRecord) {
    TSpectrumPicture picture;
    ASSERT_TRUE(picture.NewPicture(128, 128));
    picture.Pixels.Set(5, 3, false);
    picture.Attributes[2] = 0x47;
    TSiblingParcel parcel;
    BuildSiblingParcel(picture, parcel);
    const std::string text(parcel.data.begin(), parcel.data.end());
    EXPECT_EQ(text, WriteTesText(picture.Pixels, picture.Attributes));
    TTesContent content;
    ASSERT_TRUE(ReadTesText(text, content));
    EXPECT_EQ(content.pixels, picture.Pixels);
    EXPECT_EQ(content.attributes, picture.Attributes);

    EXPECT_EQ(RecordField(parcel.name, RecordKind), "64");
    EXPECT_EQ(RecordField(parcel.name, RecordTypeName), "  Picture data");
    EXPECT_EQ(RecordField(parcel.name, RecordInfo), "\"Inlay Card\";  Type:TES");
    EXPECT_EQ(RecordField(parcel.name, RecordLength), std::to_string(text.size()));
    EXPECT_EQ(RecordField(parcel.name, RecordPause), "") << "no pause";
}

TEST(SiblingParcel, OnlyCommandOneWithExactlyAScreenIsTaken) {
    const std::vector<uint8_t> screen(6912), shortScreen(6911), longScreen(6913);
    EXPECT_TRUE(IsReceivedScreen(1, screen));
    EXPECT_FALSE(IsReceivedScreen(1, shortScreen));
    EXPECT_FALSE(IsReceivedScreen(1, longScreen));
    EXPECT_FALSE(IsReceivedScreen(2, screen));
    EXPECT_FALSE(IsReceivedScreen(InvalidCommand, screen));
}

TEST(SiblingParcel, ReceivedScreenReplacesThePictureWithoutAName) {
    TDocument document;
    ASSERT_TRUE(document.NewPicture(128, 64));
    document.SetCurrentFileName("/pics/old.tes");
    document.SetCurrentFileType("tes");
    document.SetModified(true);

    std::vector<uint8_t> screen(6144, 0xFF);
    screen.resize(6912, 0x47);
    ASSERT_TRUE(LoadReceivedScreen(document, screen));
    EXPECT_EQ(document.Picture().Width(), 256);
    EXPECT_EQ(document.Picture().Height(), 192);
    EXPECT_TRUE(document.Picture().Pixels.IsInk(17, 33)) << "0xFF is all ink";
    EXPECT_EQ(document.Picture().Attributes[767], 0x47);
    EXPECT_EQ(document.FileNameLine(), "[<noname>]");
    EXPECT_EQ(document.file.type, "scr");
    EXPECT_FALSE(document.file.modified);
    EXPECT_EQ(document.Selection().Width(), 256);

    // The undo snapshot holds the received screen, not what was there before.
    document.BeginEdit("Test").Pixels().Set(17, 33, true);
    document.Undo();
    EXPECT_TRUE(document.Picture().Pixels.IsInk(17, 33));
    EXPECT_EQ(document.Picture().Width(), 256);
}

TEST(SiblingParcel, WrongSizedScreenChangesNothing) {
    TDocument document;
    ASSERT_TRUE(document.NewPicture(64, 64));
    document.SetCurrentFileName("/pics/keep.tes");
    EXPECT_FALSE(LoadReceivedScreen(document, std::vector<uint8_t>(6911, 0xFF)));
    EXPECT_EQ(document.Picture().Width(), 64);
    EXPECT_EQ(document.file.name, "/pics/keep.tes");
}

} // namespace
} // namespace tessera
