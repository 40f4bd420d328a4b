// Expansion of memory blocks into the regions of the Spectrum's memory map, and of program
// blocks into program and variables. Pieces keep the number of the block they came from.
#include "spectrum/spectrum_file.h"

#include "spectrum/block_fields.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessera {

namespace {

constexpr int ScreenStart = 16384;
constexpr int SysVarsStart = 23296;
constexpr int SysVarsEnd = 23734; // first address after the system variables
constexpr int RegionCount = 11;

int Word(const std::array<uint8_t, SysVarsEnd - SysVarsStart>& sysVars, int address) {
    const int offset = address - SysVarsStart;
    return sysVars[offset] | (sysVars[offset + 1] << 8);
}

bool ExpansionAllowed(bool snapshots, bool tapes, bool screens, bool microdrive, int fileType) {
    return (fileType >= 6 && fileType <= 18 && snapshots) ||
           (fileType >= 2 && fileType <= 4 && tapes) || (fileType == 5 && microdrive) ||
           (fileType == 1 && screens);
}

// The memory before the display, the display and the memory after it; regions the block does
// not reach are left out.
void ScreenOnlyRegions(int64_t start, int64_t end, std::vector<TSplitPiece>& pieces) {
    pieces.clear();
    const std::array<int64_t, 4> bounds = {start, std::clamp<int64_t>(ScreenStart, start, end),
                                           std::clamp<int64_t>(SysVarsStart, start, end), end};
    for (size_t r = 0; r + 1 < bounds.size(); ++r) {
        if (bounds[r + 1] <= bounds[r])
            continue;
        const int64_t count = bounds[r + 1] - bounds[r];
        pieces.push_back({static_cast<int>(count), count == SysVarsStart - ScreenStart && r == 1
                                                       ? KindScreenData
                                                       : KindStandardData});
    }
}

} // namespace

int TSpectrumFile::ExpandAll(bool snapshots, bool tapes, bool screens, bool microdrive,
                             int fileType, TProgress* progress) {
    if (!ExpansionAllowed(snapshots, tapes, screens, microdrive, fileType))
        return -1;
    // Every expansion is planned on the list as it stands (a piece never changes what the next
    // block's expansion sees: headers stay, numbers stay). The plans go into one flat list, so
    // that the new list is then built in one pass, at its final size.
    struct TPlanned {
        int index, address;
        size_t end; // of its pieces in the flat list
    };
    std::vector<TPlanned> planned;
    std::vector<TSplitPiece> allPieces;
    TSplitPlan plan;
    if (progress)
        progress->SetMaximum(BlockCount());
    for (int i = 0; i < BlockCount();) {
        if (progress)
            progress->SetPosition(i);
        if (ExpansionPlan(i, plan)) {
            allPieces.insert(allPieces.end(), plan.pieces.begin(), plan.pieces.end());
            planned.push_back({i, plan.address, allPieces.size()});
        }
        int first, last;
        GetGroupRange(i, first, last);
        i = last + 1;
    }
    if (progress)
        progress->SetPosition(BlockCount());
    if (planned.empty())
        return -1;
    int lastExpanded = -1;
    {
        TUpdateBracket bracket(*this);
        TSpectrumBlockList expanded;
        expanded.Reserve(static_cast<size_t>(BlockCount()) + allPieces.size() - planned.size());
        TBlockPieces pieces;
        size_t start = 0;
        auto next = planned.begin();
        for (int i = 0; i < BlockCount(); ++i) {
            if (next == planned.end() || next->index != i) {
                expanded.AppendTaken(blocks_, i);
                continue;
            }
            lastExpanded = expanded.Count();
            pieces.clear();
            CutPieces(i, std::span(allPieces).subspan(start, next->end - start), next->address,
                      pieces);
            for (TBlockEntry& piece : pieces)
                expanded.Append(std::move(piece));
            start = next->end;
            ++next;
        }
        blocks_ = std::move(expanded);
    }
    SetModified(true);
    return lastExpanded;
}

bool TSpectrumFile::ExpandBlock(int index) {
    TSplitPlan plan;
    if (!ExpansionPlan(index, plan))
        return false;
    {
        TUpdateBracket bracket(*this);
        TBlockPieces pieces;
        CutPieces(index, plan.pieces, plan.address, pieces);
        blocks_.Replace(index, std::move(pieces));
    }
    SetModified(true);
    return true;
}

bool TSpectrumFile::ExpansionPlan(int index, TSplitPlan& plan) const {
    // Only a standard data block: a custom flag would be lost, since the pieces are written
    // back as one block with flag 255. The kind is the cheapest test and rules out most blocks.
    if (GetBlockKind(index) != KindStandardData || IsSplitDataBlock(index))
        return false;
    int pairIndex = index;
    if (IsTurboPair(pairIndex))
        return false;
    const int address = GetBlockAddress(index);
    if (address >= 0)
        return MemoryPlan(index, address, -1, plan);
    int header;
    const int headerKind = FindHeaderBefore(index, header);
    if (headerKind == KindProgram || headerKind == KindProgramLine)
        return ProgramPlan(index, header, plan);
    if (headerKind == KindBytes || headerKind == KindScreenHeader)
        return MemoryPlan(index, -1, header, plan);
    return false;
}

int TSpectrumFile::FindHeaderBefore(int index, int& headerIndex) const {
    headerIndex = -1;
    int i = index - 1;
    while (i >= 0 && GetBlockKind(i) == KindTurboTiming)
        --i;
    if (i < 0)
        return 0;
    const int kind = GetBlockKind(i);
    if (kind == KindProgram || kind == KindProgramLine || kind == KindBytes ||
        kind == KindScreenHeader) {
        headerIndex = i;
        return kind;
    }
    return 0;
}

bool TSpectrumFile::GetProgramLengths(int header, int& program, int& variables) const {
    int kind;
    std::string text;
    GetBlockValues(header, kind, text);
    const TBlockValues values(std::move(text));
    if (kind == KindProgram) {
        program = values.Number(TProgramField::Program, -1);
        variables = values.Number(TProgramField::Variables, -1);
    } else if (kind == KindProgramLine) {
        program = values.Number(TProgramLineField::Program, -1);
        variables = values.Number(TProgramLineField::Variables, -1);
    } else {
        return false;
    }
    return program >= 0 && variables >= 0;
}

bool TSpectrumFile::SetProgramLengths(int header, int program, int variables) {
    int kind;
    std::string values;
    GetBlockValues(header, kind, values);
    if ((kind != KindProgram && kind != KindProgramLine) || program < 0 || variables < 0 ||
        program + variables > 65535)
        return false;
    const std::vector<uint8_t>* old = GetBlockData(header);
    if (!old || old->size() != 17)
        return false;
    std::vector<uint8_t> data = *old;
    const int total = program + variables;
    data[11] = static_cast<uint8_t>(total);
    data[12] = static_cast<uint8_t>(total >> 8);
    data[15] = static_cast<uint8_t>(program);
    data[16] = static_cast<uint8_t>(program >> 8);
    blocks_.SetData(header, std::move(data));
    // Only the second part changes: the name and line stay as they are.
    const std::string_view format = BlockTemplate(kind);
    SetBlockInfo(header, FormatTemplate(format.substr(format.find('\0') + 1),
                                        {int64_t(program), int64_t(variables)}));
    UpdateBlockCrc(header);
    return true;
}

bool TSpectrumFile::PlanFits(int index, const TSplitPlan& plan) const {
    const std::vector<uint8_t>* data = GetBlockData(index);
    const int totalLength = GetBlockLength(index);
    if (!data || totalLength < 0 || static_cast<int>(data->size()) < totalLength)
        return false;
    int64_t sum = 0;
    for (const TSplitPiece& piece : plan.pieces)
        sum += std::max(piece.length, 0);
    // A plan of no piece would leave nothing in the block's place.
    return sum == totalLength && sum > 0;
}

void TSpectrumFile::CutPieces(int index, std::span<const TSplitPiece> plan, int address,
                              TBlockPieces& pieces) {
    // The pieces take the number of the block they replace, so every other number stays. The
    // first piece keeps the address, the last the pause.
    const int number = GetBlockNumber(index);
    const std::string pauseText = GetBlockPauseText(index);
    const std::string addressText = address < 0 ? "" : std::to_string(address);
    const TSplitPiece* largest = nullptr;
    size_t largestOffset = 0, total = 0;
    for (const TSplitPiece& piece : plan) {
        if (piece.length > 0 && (!largest || piece.length > largest->length)) {
            largest = &piece;
            largestOffset = total;
        }
        total += static_cast<size_t>(std::max(piece.length, 0));
    }
    const size_t first = pieces.size();
    auto make = [&](const TSplitPiece& piece, size_t end, TBlockData bytes, bool isFirst) {
        return MakeBlockEntry(piece.kind, number, {}, piece.length, std::move(bytes),
                              end == total ? pauseText : "", isFirst ? addressText : "");
    };
    // Every piece but the largest is copied out of the block's buffer; the largest then keeps
    // that buffer, its bytes moved to the front, and takes the place held for it.
    std::vector<uint8_t> whole = std::move(*blocks_.TakeData(index));
    size_t largestAt = 0, offset = 0;
    for (const TSplitPiece& piece : plan) {
        if (piece.length <= 0)
            continue;
        const size_t at = offset;
        offset += static_cast<size_t>(piece.length);
        if (&piece == largest) {
            largestAt = pieces.size();
            pieces.emplace_back();
        } else {
            pieces.push_back(
                make(piece, offset,
                     TBlockData(std::in_place, whole.begin() + at, whole.begin() + offset),
                     pieces.size() == first));
        }
    }
    const size_t length = static_cast<size_t>(largest->length);
    std::memmove(whole.data(), whole.data() + largestOffset, length);
    whole.resize(length);
    pieces[largestAt] =
        make(*largest, largestOffset + length, std::move(whole), largestAt == first);
}

bool TSpectrumFile::ProgramPlan(int index, int header, TSplitPlan& plan) const {
    int program, variables;
    if (!GetProgramLengths(header, program, variables))
        return false;
    plan.pieces.assign({{program, KindProgramData}, {variables, KindVariablesData}});
    plan.address = GetBlockAddress(index);
    return PlanFits(index, plan);
}

bool TSpectrumFile::MemoryPlan(int index, int start, int header, TSplitPlan& plan) const {
    if (start < 0) {
        int kind;
        std::string values;
        GetBlockValues(header, kind, values);
        if (kind == KindBytes)
            start = TBlockValues(std::move(values)).Number(TBytesField::Start, -1);
        else if (kind == KindScreenHeader)
            start = 16384;
        if (start < 0)
            return false;
    }
    const std::vector<uint8_t>* data = GetBlockData(index);
    const int length = GetBlockLength(index);
    if (!data || static_cast<int>(data->size()) < length || length <= 0)
        return false;
    const int64_t blockEnd = int64_t(start) + length;
    std::array<uint8_t, SysVarsEnd - SysVarsStart> sysVars{};
    for (int a = std::max(start, SysVarsStart); a < std::min<int64_t>(blockEnd, SysVarsEnd); ++a)
        sysVars[a - SysVarsStart] = (*data)[a - start];

    const int prog = Word(sysVars, 23635), vars = Word(sysVars, 23627);
    const int eLine = Word(sysVars, 23641), ramtop = Word(sysVars, 23730);
    const int udg = Word(sysVars, 23675), pRamt = Word(sysVars, 23732);
    const std::array<int64_t, RegionCount + 1> starts = {0,
                                                         16384,
                                                         SysVarsStart,
                                                         SysVarsEnd,
                                                         prog,
                                                         vars,
                                                         eLine ? eLine - 1 : 0,
                                                         ramtop ? ramtop + 1 : 0,
                                                         udg,
                                                         udg ? udg + 168 : 0,
                                                         pRamt ? pRamt + 1 : 0,
                                                         pRamt ? 65536 : 0};
    constexpr std::array<int, RegionCount> regionKinds = {
        KindRom,         KindScreenData,    KindSystemVariables, KindChannelInfo,
        KindProgramData, KindVariablesData, KindBasicStacks,     KindMcode,
        KindUdg,         KindStandardData,  KindStandardData};

    int64_t covered = 0;
    plan.pieces.clear();
    for (int r = 0; r < RegionCount; ++r) {
        const int64_t size = std::max<int64_t>(starts[r + 1] - starts[r], 0);
        const int64_t from = std::max<int64_t>(start, starts[r]);
        const int64_t to = std::min<int64_t>(blockEnd, starts[r] + size);
        const int64_t count = std::max<int64_t>(to - from, 0);
        if (count <= 0)
            continue;
        covered += count;
        plan.pieces.push_back(
            {static_cast<int>(count), count == size ? regionKinds[r] : KindStandardData});
    }
    // System variables that a program overwrote give regions that overlap or leave gaps; the
    // display memory still holds the screen, so it alone is cut out then.
    const bool holdsDisplay = start <= ScreenStart && blockEnd >= SysVarsStart;
    if (covered != length && holdsDisplay)
        ScreenOnlyRegions(start, blockEnd, plan.pieces);
    plan.address = start;
    return PlanFits(index, plan);
}

} // namespace tessera
