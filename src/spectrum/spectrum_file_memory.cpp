// Snapshot memory as blocks: 16K RAM pages and their joining into one 48K block.
#include "spectrum/spectrum_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessera {

namespace {

constexpr int PageSize = 16384;
constexpr int ScreenLength = 6912;
constexpr int PixelLength = 6144;
constexpr int ShadowScreenPage = 7;
constexpr int ShadowScreenBit = 8;

// A screen whose pixel bytes are all alike and whose attributes are all alike shows no picture
// (page 7 of a machine that never drew there).
bool ShowsPicture(const std::vector<uint8_t>& screen) {
    const auto pixelsEnd = screen.begin() + PixelLength;
    const bool plainPixels =
        std::all_of(screen.begin(), pixelsEnd, [&](uint8_t b) { return b == screen.front(); });
    const bool plainAttributes =
        std::all_of(pixelsEnd, screen.end(), [&](uint8_t b) { return b == *pixelsEnd; });
    return !(plainPixels && plainAttributes);
}

} // namespace

void TSpectrumFile::AddRamPage(int page, std::vector<uint8_t> data) {
    AddBlock(KindRamPage0 + page, std::move(data), PageSize, -1);
}

bool TSpectrumFile::ReadRamPage(TByteReader& stream, int page) {
    std::vector<uint8_t> data;
    if (!stream.Has(PageSize) || !stream.Copy(PageSize, data))
        return false;
    AddRamPage(page, std::move(data));
    return true;
}

bool TSpectrumFile::FindRamPage(int page, int& index) const {
    for (int i = 0; i < BlockCount(); ++i) {
        const int kind = GetBlockKind(i);
        if (IsRamPageKind(kind) && kind == KindRamPage0 + page) {
            index = i;
            return true;
        }
    }
    index = -1;
    return false;
}

void TSpectrumFile::RenumberRamPage(int page, int newPage) {
    int index;
    if (FindRamPage(page, index))
        SetBlockKind(index, KindRamPage0 + newPage);
}

const std::vector<uint8_t>* TSpectrumFile::JoinPagesTo48k(int pageAt16384, int pageAt32768,
                                                          bool remove, int pageAt49152) {
    const int pages[3] = {pageAt16384, pageAt32768, pageAt49152};
    return JoinPages(pages, remove);
}

const std::vector<uint8_t>* TSpectrumFile::JoinPages(std::span<const int> pages, bool remove) {
    std::vector<int> indexes(pages.size());
    for (size_t k = 0; k < pages.size(); ++k) {
        if (!FindRamPage(pages[k], indexes[k]))
            return nullptr;
        const std::vector<uint8_t>* d = GetBlockData(indexes[k]);
        if (!d || d->size() != PageSize)
            return nullptr;
    }
    std::vector<uint8_t> memory(pages.size() * PageSize);
    {
        TUpdateBracket bracket(*this);
        for (size_t k = 0; k < pages.size(); ++k) {
            std::memcpy(memory.data() + k * PageSize, GetBlockData(indexes[k])->data(), PageSize);
            SetBlockAddress(indexes[k], PageSize * static_cast<int>(k + 1));
        }
        const int length = static_cast<int>(memory.size());
        AddBlock(KindStandardData, std::move(memory), length, -1);
        SetBlockAddress(BlockCount() - 1, PageSize);
        if (remove) {
            std::sort(indexes.begin(), indexes.end());
            indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
            for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
                DeleteBlock(*it);
        }
    }
    SetModified(true);
    return GetBlockData(BlockCount() - 1);
}

const std::vector<uint8_t>* TSpectrumFile::Join128kPages(int port7ffd) {
    const bool shadowShown = port7ffd & ShadowScreenBit;
    int shadow;
    std::vector<uint8_t> shadowScreen;
    if (FindRamPage(ShadowScreenPage, shadow) && GetBlockData(shadow) &&
        GetBlockData(shadow)->size() >= ScreenLength) {
        const std::vector<uint8_t>& page = *GetBlockData(shadow);
        shadowScreen.assign(page.begin(), page.begin() + ScreenLength);
    }
    const bool offerShadow = !shadowScreen.empty() && (shadowShown || ShowsPicture(shadowScreen));
    if (offerShadow && shadowShown)
        AddBlock(KindScreenData, shadowScreen, ScreenLength, -1);
    const std::vector<uint8_t>* memory = JoinPagesTo48k(5, 2, false, port7ffd & 7);
    // A file that left out banks still holds the displayed memory of bank 5.
    if (!memory)
        memory = JoinPages(std::array{5}, false);
    if (offerShadow && !shadowShown) {
        AddBlock(KindScreenData, std::move(shadowScreen), ScreenLength, -1);
        if (memory)
            memory = GetBlockData(BlockCount() - 2);
    }
    return memory;
}

} // namespace tessera
