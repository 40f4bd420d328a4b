#include "common/korvane.h"

#include <gtest/gtest.h>

using namespace tessera;

TEST(SeparatedFields, CountAndGet) {
    EXPECT_EQ(FieldCount("", ';'), 0);
    EXPECT_EQ(FieldCount("a", ';'), 1);
    EXPECT_EQ(FieldCount("a;;b;", ';'), 4);
    EXPECT_EQ(GetField("a;;b;", 1, ';'), "a");
    EXPECT_EQ(GetField("a;;b;", 2, ';'), "");
    EXPECT_EQ(GetField("a;;b;", 3, ';'), "b");
    EXPECT_EQ(GetField("a;;b;", 4, ';'), "");
    EXPECT_EQ(GetField("a;;b;", 5, ';'), "");
    EXPECT_EQ(GetField("a;;b;", 0, ';'), "");
}

TEST(SeparatedFields, FindFieldPositions) {
    struct Case {
        int index, position, length;
    } cases[] = {{1, 1, 1}, {2, 3, 0}, {3, 4, 1}, {4, 6, 0}, {0, 0, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        int position = -1, length = -1;
        FindField("a;;b;", c.index, ';', position, length);
        EXPECT_EQ(position, c.position) << "field " << c.index;
        EXPECT_EQ(length, c.length) << "field " << c.index;
        EXPECT_EQ(FieldLength("a;;b;", c.index, ';'), c.length);
    }
}

TEST(SeparatedFields, SetReplaceCompactJoinSplit) {
    std::string s = "a;;b";
    EXPECT_FALSE(SetField(s, 0, ';', "x"));
    EXPECT_FALSE(SetField(s, 4, ';', "x"));
    EXPECT_EQ(s, "a;;b");
    EXPECT_TRUE(SetField(s, 2, ';', "x"));
    EXPECT_EQ(s, "a;x;b");
    EXPECT_EQ(ReplaceField("a;x;b", 3, ';', "long"), "a;x;long");
    EXPECT_EQ(ReplaceField("a;x;b", 9, ';', "long"), "a;x;b");

    std::string c = ";;a;;;b;";
    CompactSeparators(c, ';');
    EXPECT_EQ(c, "a;b");

    std::vector<std::string> items;
    SplitToStrings(items, "a;;b;", ';');
    EXPECT_EQ(items, (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(JoinStrings(items, ';'), "a;;b;");
    SplitToStrings(items, "", ';');
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(JoinStrings({}, ';'), "");
}

TEST(StringHelpers, NumbersAndNames) {
    EXPECT_EQ(HexToInt64(""), 0);
    EXPECT_EQ(HexToInt64("fF"), 255);
    EXPECT_EQ(HexToInt64("1G"), -1);
    EXPECT_EQ(HexToInt64("FFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(HexToInt64("10000000000000000"), 0); // wraps at 64 bits

    EXPECT_EQ(TrimStrToIntDef("  42 ", 0), 42);
    EXPECT_EQ(TrimStrToIntDef("4x", 7), 7);
    EXPECT_EQ(TrimStrToIntDef("", 7), 7);
    EXPECT_EQ(TrimStrToIntDef("-12", 0), -12);
    EXPECT_EQ(TrimStrToIntDef("99999999999", 3), 3);

    EXPECT_EQ(LastPos("ab", "abcab"), 4);
    EXPECT_EQ(LastPos("abc", "ab"), 0);
    EXPECT_EQ(LastPos("", "ab"), 0);

    EXPECT_EQ(MakeKeyName("Pixel-Art"), "PixelArt");
    EXPECT_EQ(MakeKeyName("My Tool 2"), "My_Tool_2");
}

TEST(StringHelpers, FileExtensions) {
    EXPECT_EQ(StripFileExt("/pics/a.scr"), "/pics/a");
    EXPECT_EQ(StripFileExt("/pics.d/a"), "/pics.d/a");
    EXPECT_EQ(StripFileExt("a.tar.gz"), "a.tar");
    EXPECT_EQ(FileExtLower("/x/GAME.TZX"), "tzx");
    EXPECT_EQ(FileExtLower("/x.y/noext"), "");
}

TEST(CommandLine, FileArgumentAndOptions) {
    SetProgramArguments({"C:\\pics\\a.scr", "/WRITEPROTECTION=ON"});
    std::string value;
    EXPECT_TRUE(GetParameter("", value));
    EXPECT_EQ(value, "C:\\pics\\a.scr");
    EXPECT_TRUE(GetParameter("writeProtection", value));
    EXPECT_EQ(value, "ON");
    EXPECT_FALSE(GetParameter("missing", value));
    EXPECT_EQ(value, "");

    // Paths start with "/" here: only "/NAME=value" arguments are options.
    SetProgramArguments({"/home/me/my", "pic.scr", "/A=1=2", "/home/other.scr"});
    EXPECT_TRUE(GetParameter("", value));
    EXPECT_EQ(value, "/home/me/my pic.scr");
    EXPECT_FALSE(GetParameter("A", value)) << "two equals signs never match";

    SetProgramArguments({"\" spaced.scr \""});
    EXPECT_TRUE(GetParameter("", value));
    EXPECT_EQ(value, "spaced.scr");

    SetProgramArguments({});
    EXPECT_TRUE(GetParameter("", value));
    EXPECT_EQ(value, "");
}
