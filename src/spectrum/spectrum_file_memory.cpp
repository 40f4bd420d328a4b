// Snapshot memory as blocks: 16K RAM pages and their joining into one 48K block.
#include "spectrum/spectrum_file.h"

#include <algorithm>
#include <cstring>

namespace tessera {

namespace {
constexpr int PageSize = 16384;
}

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
    int indexes[3];
    const int pages[3] = {pageAt16384, pageAt32768, pageAt49152};
    for (int k = 0; k < 3; ++k) {
        if (!FindRamPage(pages[k], indexes[k]))
            return nullptr;
        const std::vector<uint8_t>* d = GetBlockData(indexes[k]);
        if (!d || d->size() != PageSize)
            return nullptr;
    }
    std::vector<uint8_t> memory(3 * PageSize);
    {
        TUpdateBracket bracket(*this);
        for (int k = 0; k < 3; ++k) {
            std::memcpy(memory.data() + k * PageSize, GetBlockData(indexes[k])->data(), PageSize);
            SetBlockAddress(indexes[k], PageSize * (k + 1));
        }
        AddBlock(KindStandardData, std::move(memory), 3 * PageSize, -1);
        SetBlockAddress(BlockCount() - 1, PageSize);
        if (remove) {
            int sorted[3] = {indexes[0], indexes[1], indexes[2]};
            std::sort(sorted, sorted + 3);
            for (int k = 2; k >= 0; --k)
                if (k == 2 || sorted[k] != sorted[k + 1])
                    DeleteBlock(sorted[k]);
        }
    }
    SetModified(true);
    return GetBlockData(BlockCount() - 1);
}

} // namespace tessera
