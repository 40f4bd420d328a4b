// Byte-wise runs of pixels against the same change made one pixel at a time.
#include "common/bit_range.h"
#include "common/mono_bitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace tessera;

namespace {

// One row of random pixels, padding included, so that kept bits are visible.
TMonoBitmap RandomRow(int width, unsigned seed) {
    TMonoBitmap row(width, 1);
    std::mt19937 random(seed);
    for (uint8_t& byte : row.Bits())
        byte = static_cast<uint8_t>(random());
    return row;
}

struct TRangeCase {
    int width, left, right;
};

// Aligned and unaligned ends, within one byte, across many, empty and single pixels.
constexpr TRangeCase RangeCases[] = {
    {8, 0, 8},   {8, 3, 5},    {8, 2, 3},   {8, 4, 4},    {13, 0, 13},  {13, 5, 13},
    {16, 7, 9},  {16, 1, 15},  {24, 8, 16}, {40, 3, 37},  {40, 9, 31},  {67, 0, 67},
    {67, 1, 66}, {67, 13, 14}, {90, 6, 85}, {90, 16, 89}, {129, 7, 128}};

using TByteChange = std::function<void(TMonoBitmap&, const TRangeCase&)>;
using TPixelRule = std::function<bool(const TMonoBitmap& before, int x, const TRangeCase&)>;

void ExpectSame(const TByteChange& change, const TPixelRule& rule, const char* name) {
    for (const TRangeCase& c : RangeCases) {
        const TMonoBitmap before =
            RandomRow(c.width, static_cast<unsigned>(c.width * 131 + c.left));
        TMonoBitmap after = before;
        change(after, c);
        for (int x = 0; x < after.Stride() * 8; ++x) {
            const bool inside = x >= c.left && x < c.right;
            const bool expected =
                inside ? rule(before, x, c) : (before.Row(0)[x >> 3] & (0x80 >> (x & 7))) != 0;
            ASSERT_EQ((after.Row(0)[x >> 3] & (0x80 >> (x & 7))) != 0, expected)
                << name << " width " << c.width << " " << c.left << ".." << c.right << " x " << x;
        }
    }
}

} // namespace

TEST(BitRange, EachChangeMatchesThePixelByPixelOne) {
    ExpectSame(
        [](TMonoBitmap& row, const TRangeCase& c) { ReverseBitRange(row.Row(0), c.left, c.right); },
        [](const TMonoBitmap& b, int x, const TRangeCase& c) {
            return b.Get(c.left + c.right - 1 - x, 0);
        },
        "reverse");
    ExpectSame(
        [](TMonoBitmap& row, const TRangeCase& c) { InvertBitRange(row.Row(0), c.left, c.right); },
        [](const TMonoBitmap& b, int x, const TRangeCase&) { return !b.Get(x, 0); }, "invert");
    for (bool value : {false, true})
        ExpectSame(
            [value](TMonoBitmap& row, const TRangeCase& c) {
                SetBitRange(row.Row(0), c.left, c.right, value);
            },
            [value](const TMonoBitmap&, int, const TRangeCase&) { return value; }, "set");
}

TEST(BitRange, SwapExchangesTheRangeOnlyOfBothRows) {
    for (const TRangeCase& c : RangeCases) {
        const TMonoBitmap first = RandomRow(c.width, 1), second = RandomRow(c.width, 2);
        TMonoBitmap a = first, b = second;
        SwapBitRange(a.Row(0), b.Row(0), c.left, c.right);
        for (int x = 0; x < c.width; ++x) {
            const bool inside = x >= c.left && x < c.right;
            ASSERT_EQ(a.Get(x, 0), (inside ? second : first).Get(x, 0))
                << c.left << ".." << c.right << " x " << x;
            ASSERT_EQ(b.Get(x, 0), (inside ? first : second).Get(x, 0))
                << c.left << ".." << c.right << " x " << x;
        }
    }
}
