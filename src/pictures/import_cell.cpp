#include "pictures/import_cell.h"

#include "common/parallel_bands.h"
#include "model/palette.h"
#include "pictures/import_adjust.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace tessera {

const std::array<TDitherPattern, 17> DitherPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x88, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
    {0xAA, 0x00, 0x22, 0x00, 0xAA, 0x00, 0x22, 0x00},
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00},
    {0xAA, 0x44, 0xAA, 0x00, 0xAA, 0x44, 0xAA, 0x00},
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11},
    {0xAA, 0x55, 0xAA, 0x11, 0xAA, 0x55, 0xAA, 0x11},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xEE, 0x55, 0xAA, 0x55, 0xEE, 0x55, 0xAA, 0x55},
    {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55},
    {0xFF, 0x55, 0xBB, 0x55, 0xFF, 0x55, 0xBB, 0x55},
    {0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55},
    {0xFF, 0xDD, 0xFF, 0x55, 0xFF, 0xDD, 0xFF, 0x55},
    {0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF, 0x77},
    {0xFF, 0xFF, 0xFF, 0x77, 0xFF, 0xFF, 0xFF, 0x77},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
}};

namespace {

// Per channel value, the distance to each palette entry times 16; the red table also carries
// the entry's index in the low four bits. The smallest sum of the three then names the
// nearest entry, and on equal distances the lower index, in one minimum.
struct TNearestTables {
    std::array<std::array<uint16_t, 16>, 256> red, green, blue;

    void Build(const TDisplayColours& palette) {
        for (int v = 0; v < 256; ++v)
            for (int i = 0; i < 16; ++i) {
                const uint32_t p = palette[i];
                red[v][i] = static_cast<uint16_t>(std::abs(v - RedOf(p)) * 16 + i);
                green[v][i] = static_cast<uint16_t>(std::abs(v - GreenOf(p)) * 16);
                blue[v][i] = static_cast<uint16_t>(std::abs(v - BlueOf(p)) * 16);
            }
    }
};

// Each thread keeps its own tables and rebuilds them when the display palette changes.
const TNearestTables& NearestTables() {
    thread_local TNearestTables tables;
    thread_local unsigned builtFor = 0;
    thread_local bool built = false;
    const unsigned generation = DisplayPaletteGeneration();
    if (!built || builtFor != generation) {
        tables.Build(ActiveDisplayPalette());
        builtFor = generation;
        built = true;
    }
    return tables;
}

struct TGreyLevels {
    std::array<uint8_t, 256> level{};
    TGreyLevels() {
        for (int l = 0; l < 256; ++l)
            level[l] = static_cast<uint8_t>(16 - std::lrint(l / 16.0));
    }
};

const TGreyLevels& GreyLevels() {
    static const TGreyLevels levels;
    return levels;
}

// Pictures repeat colours along a row, so the last answer is kept.
void NearestIndexesPlain(const uint32_t* colours, int count, uint8_t* indexes) {
    uint32_t lastColour = colours[0];
    int lastIndex = NearestPaletteIndex(lastColour);
    for (int k = 0; k < count; ++k) {
        if (colours[k] != lastColour) {
            lastColour = colours[k];
            lastIndex = NearestPaletteIndex(lastColour);
        }
        indexes[k] = static_cast<uint8_t>(lastIndex);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define TESSERA_NEAREST_AVX2 1
// Each table's row of sixteen sums is one load, and one instruction finds the smallest of
// eight: the same sums and the same minimum as NearestPaletteIndex.
__attribute__((target("avx2"))) void NearestIndexesAvx2(const uint32_t* colours, int count,
                                                        uint8_t* indexes) {
    const TNearestTables& t = NearestTables();
    for (int k = 0; k < count; ++k) {
        const uint32_t c = colours[k];
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&t.red[RedOf(c)]));
        const __m256i g =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&t.green[GreenOf(c)]));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&t.blue[BlueOf(c)]));
        const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(r, g), b);
        const __m128i m =
            _mm_min_epu16(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
        indexes[k] = static_cast<uint8_t>(_mm_cvtsi128_si32(_mm_minpos_epu16(m)) & 15);
    }
}
#endif

using TNearestIndexes = void (*)(const uint32_t*, int, uint8_t*);

TNearestIndexes FastestNearestIndexes() {
#if defined(TESSERA_NEAREST_AVX2)
    if (__builtin_cpu_supports("avx2"))
        return NearestIndexesAvx2;
#endif
    return NearestIndexesPlain;
}

// How many of the cell's first `pixels` pixels have each index. A cell often has one index
// throughout, and counting pixel by pixel would make every count wait for the one before, so
// with SSE2 each index is counted over the whole cell at once.
std::array<int, 16> IndexCounts(const std::array<uint8_t, CellPixels>& indexes, int pixels) {
    std::array<int, 16> counts{};
#if defined(__SSE2__)
    constexpr int Lanes = 16;
    if (pixels % Lanes == 0) {
        const int parts = pixels / Lanes;
        // A plain array: std::array would drop the vector type's alignment attribute.
        __m128i part[CellPixels / Lanes];
        for (int j = 0; j < parts; ++j)
            part[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&indexes[j * Lanes]));
        const __m128i zero = _mm_setzero_si128();
        for (int i = 0; i < 16; ++i) {
            const __m128i index = _mm_set1_epi8(static_cast<char>(i));
            // An equal byte compares as -1: subtracting it counts one.
            __m128i equal = zero;
            for (int j = 0; j < parts; ++j)
                equal = _mm_sub_epi8(equal, _mm_cmpeq_epi8(part[j], index));
            const __m128i sums = _mm_sad_epu8(equal, zero);
            counts[i] = _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
        }
        return counts;
    }
#endif
    for (int k = 0; k < pixels; ++k)
        ++counts[indexes[k]];
    return counts;
}

// The most frequent index, a tie to the lower.
int MostFrequent(const std::array<int, 16>& counts, int except) {
    int best = -1;
    for (int i = 0; i < 16; ++i)
        if (i != except && (best < 0 || counts[i] > counts[best]))
            best = i;
    return best;
}

} // namespace

int NearestPaletteIndex(uint32_t colour) {
    const TNearestTables& t = NearestTables();
    const uint16_t* r = t.red[RedOf(colour)].data();
    const uint16_t* g = t.green[GreenOf(colour)].data();
    const uint16_t* b = t.blue[BlueOf(colour)].data();
#if defined(__SSE2__)
    // The sums stay below 32768, so the signed 16-bit minimum serves.
    const auto sum = [&](int i) {
        const auto load = [i](const uint16_t* p) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        };
        return _mm_add_epi16(_mm_add_epi16(load(r), load(g)), load(b));
    };
    __m128i m = _mm_min_epi16(sum(0), sum(8));
    m = _mm_min_epi16(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = _mm_min_epi16(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
    m = _mm_min_epi16(m, _mm_shufflelo_epi16(m, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(m) & 15;
#else
    uint16_t best = 0xFFFF;
    for (int i = 0; i < 16; ++i)
        best = std::min<uint16_t>(best, static_cast<uint16_t>(r[i] + g[i] + b[i]));
    return best & 15;
#endif
}

int GreyLevel(int luminance) {
    return GreyLevels().level[luminance & 0xFF];
}

void NearestPaletteIndexes(const uint32_t* colours, int count, uint8_t* indexes) {
    static const TNearestIndexes fastest = FastestNearestIndexes();
    if (count > 0)
        fastest(colours, count, indexes);
}

TCellResult ConvertCellColour(const uint32_t* cell, int rows) {
    std::array<uint8_t, CellPixels> nearest;
    NearestPaletteIndexes(cell, rows * CellSide, nearest.data());
    const std::array<int, 16> counts = IndexCounts(nearest, rows * CellSide);
    const int primary = MostFrequent(counts, -1);
    const int secondary = MostFrequent(counts, primary);
    const bool bright = primary >= 8 || secondary >= 8;
    TCellResult result;
    result.attribute = static_cast<uint8_t>(secondary % 8 + 8 * (primary % 8) + (bright ? 64 : 0));
    for (int y = 0; y < rows; ++y) {
        uint8_t bits = 0;
        for (int x = 0; x < CellSide; ++x)
            if (nearest[y * CellSide + x] == secondary)
                bits |= static_cast<uint8_t>(0x80 >> x);
        result.ink[y] = bits;
    }
    return result;
}

TCellResult ConvertCellGreyscale(const uint32_t* cell, int rows, int firstRow) {
    TCellResult result;
    for (int y = 0; y < rows; ++y) {
        uint8_t bits = 0;
        const int patternRow = (firstRow + y) % CellSide;
        for (int x = 0; x < CellSide; ++x) {
            const int level = GreyLevel(Luminance(cell[y * CellSide + x]));
            bits |= static_cast<uint8_t>(DitherPatterns[level][patternRow] & (0x80 >> x));
        }
        result.ink[y] = bits;
    }
    return result;
}

std::array<uint32_t, 64> StandardAttributeColours() {
    std::array<uint32_t, 64> colours;
    // Flash shows its first phase; bright picks the table's half of the palette.
    for (int i = 0; i < 64; ++i)
        colours[i] = PaletteColour((i / 16) & 1, i % 8);
    return colours;
}

TCellSink SinkOf(TColourImage& preview, TSpectrumPicture* output) {
    TCellSink sink;
    sink.preview = &preview;
    if (output) {
        sink.pixels = &output->Pixels;
        sink.attributes = &output->Attributes;
    }
    sink.columns = preview.Width() / CellSide;
    sink.colours = StandardAttributeColours();
    return sink;
}

void StoreCell(const TCellSink& sink, int cx, int cy, const TCellResult& cell) {
    const uint8_t a = cell.attribute;
    const int table = a >> 6;
    const uint32_t ink = sink.colours[table * 16 + InkOf(a)];
    const uint32_t paper = sink.colours[table * 16 + 8 + PaperOf(a)];
    const int top = cy * sink.rows;
    for (int y = 0; y < sink.rows; ++y) {
        uint32_t* row = sink.preview->Row(top + y) + cx * CellSide;
        for (int x = 0; x < CellSide; ++x)
            row[x] = (cell.ink[y] & (0x80 >> x)) ? ink : paper;
    }
    if (sink.pixels)
        for (int y = 0; y < sink.rows; ++y)
            sink.pixels->Row(top + y)[cx] = static_cast<uint8_t>(~cell.ink[y]);
    if (sink.attributes)
        (*sink.attributes)[static_cast<size_t>(cy) * sink.columns + cx] = a;
}

bool ConvertCellsClassic(const TColourImage& area, const TCellSink& sink, bool colourMode,
                         uint8_t greyAttribute, const std::atomic<bool>* cancel,
                         std::atomic<int>* progress) {
    const int columns = area.Width() / CellSide, rows = sink.rows;
    if (progress)
        progress->store(0, std::memory_order_relaxed);
    const bool done = ForEachBand(area.Height() / rows, [&](int begin, int end) {
        std::array<uint32_t, CellPixels> cell;
        for (int cy = begin; cy < end; ++cy) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return false;
            for (int cx = 0; cx < columns; ++cx) {
                for (int y = 0; y < rows; ++y) {
                    const uint32_t* from = area.Row(cy * rows + y) + cx * CellSide;
                    std::copy(from, from + CellSide, cell.begin() + y * CellSide);
                }
                TCellResult result;
                if (colourMode) {
                    result = ConvertCellColour(cell.data(), rows);
                } else {
                    result = ConvertCellGreyscale(cell.data(), rows, cy * rows);
                    result.attribute = greyAttribute;
                }
                StoreCell(sink, cx, cy, result);
            }
            if (progress)
                progress->fetch_add(rows, std::memory_order_relaxed);
        }
        return true;
    });
    if (done && progress)
        progress->store(area.Height(), std::memory_order_relaxed);
    return done;
}

} // namespace tessera
