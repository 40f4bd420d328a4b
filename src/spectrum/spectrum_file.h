// A loaded emulator file: information entries about the whole file and an ordered list of
// blocks. A block is a record of ten NUL-ended text fields (kind, number, type/name,
// additional info, length, address, skip, expand, CRC, pause) beside its data bytes. Block
// parameters live in the two description texts, written through the kind's template and
// read back with ParseByFormat.
#pragma once
#include "common/byte_reader.h"
#include "spectrum/block_list_view.h"
#include "spectrum/block_templates.h"
#include "spectrum/info_codes.h"
#include "spectrum/progress.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

using TBlockData = std::optional<std::vector<uint8_t>>;

// Field numbers of a block record (1-based).
enum TRecordField : int {
    RecordKind = 1,
    RecordNumber = 2,
    RecordTypeName = 3,
    RecordInfo = 4,
    RecordLength = 5,
    RecordAddress = 6,
    RecordSkip = 7,
    RecordExpand = 8,
    RecordCrc = 9,
    RecordPause = 10,
};
constexpr int RecordFieldCount = 10;

// Field n of a record; empty when absent. The view lives as long as the record is unchanged.
std::string RecordField(const std::string& record, int n);
std::string_view RecordFieldView(const std::string& record, int n);
void SetRecordField(std::string& record, int n, std::string_view text);

// A block as the list keeps it. kind, number, length and address are what the record's fields
// 1, 2, 5 and 6 hold, as numbers (-1, -1, 0 and -1 when they hold none): every walk over the list
// asks for them.
// crcDue: the CRC field is left empty, for the list to work out from the data when the record
// is first read, so that a load that never shows it does not pay for it.
struct TBlockEntry {
    std::string record;
    TBlockData data;
    bool crcDue = false;
    int kind = -1;
    int number = -1;
    int length = 0;
    int address = -1;
};

// The blocks that take the place of one block when it is split.
using TBlockPieces = std::vector<TBlockEntry>;

// One piece of a block that is split: its length and the kind it takes.
struct TSplitPiece {
    int length;
    int kind;
};

// The records and their data buffers, owned together.
class TSpectrumBlockList {
public:
    int Count() const { return static_cast<int>(blocks_.size()); }
    // The whole record, its CRC filled in.
    const std::string& Record(int index) const;
    // Field n of the record; the view lives as long as the record is unchanged.
    std::string_view Field(int index, int n) const;
    int Kind(int index) const { return blocks_[index].kind; }
    int Number(int index) const { return blocks_[index].number; }
    int Length(int index) const { return blocks_[index].length; }
    int Address(int index) const { return blocks_[index].address; }
    void SetRecord(int index, std::string record);
    void SetField(int index, int n, std::string_view text);
    const TBlockData& Data(int index) const { return blocks_[index].data; }
    void SetData(int index, TBlockData data);
    // Moves the data out, for a block about to be replaced; a CRC still due is dropped.
    TBlockData TakeData(int index);
    void Set(int index, TBlockEntry entry);
    void Insert(int index, TBlockEntry entry);
    void Append(TBlockEntry entry);
    // Moves block index of source to the end of this list.
    void AppendTaken(TSpectrumBlockList& source, int index);
    // Replaces block index by pieces.
    void Replace(int index, TBlockPieces pieces);
    void Reserve(size_t count);
    void Delete(int index);
    void Clear();

private:
    void SettleCrc(int index) const;

    // Mutable for the CRCs worked out on first read.
    mutable std::vector<TBlockEntry> blocks_;
};

// A block's record: the kind's template formatted from args (NULs already removed), the length
// empty when negative, the pause and address fields as given. Its CRC is due when the block
// has data to show one.
TBlockEntry MakeBlockEntry(int kind, int number, const TFormatArgs& args, int length,
                           TBlockData data, std::string_view pauseText,
                           std::string_view addressText);

// What a list row shows: icon (the kind), caption (the number), sub-items (fields 3 to 10).
struct TListItem {
    int imageIndex = 0;
    std::string caption;
    std::vector<std::string> subItems;
};

uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> data);
std::string ReplaceControlChars(std::string text);
std::string RemoveNuls(std::string text);
// 1-based position of item in a "|"-separated list, compared without regard to case.
bool IndexInList(const std::string& list, const std::string& item, int& index);
// Index of the last entry equal to item without regard to case, -1 when none.
int IndexInArray(const std::vector<std::string>& array, const std::string& item);

// The most blocks and information entries one file may give. Real tapes and snapshots hold a
// few thousand rows; each row costs a hundred bytes or more beside its data, so a file of tiny
// blocks would otherwise take a hundred times its own size in memory.
constexpr size_t MaxFileRows = 250000;

class TSpectrumFile {
public:
    TSpectrumFile();
    TSpectrumFile(const TSpectrumFile&) = delete;
    TSpectrumFile& operator=(const TSpectrumFile&) = delete;

    // Construction and binding.
    std::function<void(TSpectrumFile&)> OnChange;
    bool Modified() const { return modified_; }
    void SetModified(bool value);
    void AttachListView(TBlockListView* view) { listView_ = view; }
    TBlockListView* ListView() const { return listView_; }
    void ClearAll();
    // Source's information entries and blocks replace this file's (source ends empty); the
    // bound list view and OnChange stay.
    void TakeContentsOf(TSpectrumFile& source);
    void BeginUpdate();
    void EndUpdate();

    // Information entries: "code NUL name NUL value".
    int InfoCount() const { return static_cast<int>(info_.size()); }
    std::string InfoName(int index) const;
    std::string InfoValue(int index) const;
    void AddInfo(const std::string& name, const std::string& value);
    // The code is taken modulo 128.
    void AddInfoFormatted(TInfoCode code, const TFormatArgs& args);
    void AddRegisterInfo(int a, int f, int bc, int de, int hl, int a2, int f2, int bc2, int de2,
                         int hl2, int i, int r, int ix, int iy, int sp, int pc, int im, int iff1,
                         int iff2);

    // Creating blocks; each returns the new block's number. Absent pause or length is -1.
    int InsertBlock(int position, int kind, const TFormatArgs& args, int pause, TBlockData data,
                    int length);
    int AddBlock(int kind, TBlockData data, int length, int pause);
    int AddBlockFormatted(int kind, const TFormatArgs& args, int pause, int length,
                          TBlockData data);
    int AddInfoBlock(int kind, const TFormatArgs& args);
    int AddMarkerBlock(int kind);
    int InsertBlockAt(int position, int kind, int pause, int length, TBlockData data);

    // Reading blocks; out-of-range indexes give the defaults.
    int BlockCount() const { return blocks_.Count(); }
    // Room for count blocks in all, so that a reader that knows how many come grows the list once.
    void ReserveBlocks(int count) { blocks_.Reserve(static_cast<size_t>(std::max(count, 0))); }
    // Whether more rows (blocks and information entries) still fit under MaxFileRows. A reader
    // asks before it adds them and gives up on false; the load then says why.
    bool RoomForRows(size_t more);
    bool RowLimitReached() const { return rowLimitReached_; }
    const TSpectrumBlockList& Blocks() const { return blocks_; }
    std::string BlockField(int index, int field) const;
    std::string_view BlockFieldView(int index, int field) const;
    int GetBlockKind(int index) const;
    bool GetBlockKindChecked(int index, int& kind) const;
    int GetBlockNumber(int index) const;
    std::string GetBlockNumberText(int index) const;
    int GetBlockLength(int index) const;
    int GetBlockAddress(int index) const;
    // The buffer, or nullptr when the block has none.
    const std::vector<uint8_t>* GetBlockData(int index) const;
    std::string GetBlockPauseText(int index) const;
    bool GetBlockValues(int index, int& kind, std::string& values) const;
    bool GetBlockValuesOnly(int index, std::string& values) const;
    bool GetBlockFull(int index, int& kind, int& pause, int& length,
                      const std::vector<uint8_t>*& data, std::string& values) const;

    // Changing blocks.
    void SetBlockKind(int index, int kind);
    void SetBlockNumber(int index, int number);
    void SetBlockInfo(int index, const std::string& text);
    void SetBlockPauseText(int index, const std::string& text);
    void SetBlockAddress(int index, int address);
    void SetBlockAddressByNumber(int number, int address);
    void SetBlockData(int index, TBlockData data);
    void ReplaceBlockData(int index, std::vector<uint8_t> data);
    void UpdateBlockCrc(int index);
    void DeleteBlock(int index);
    void ShiftBlockNumbers(int fromIndex, int delta);
    void ShiftLastBlockNumber(int delta);
    int MaxBlockNumber() const;
    int NextBlockNumber() const { return MaxBlockNumber() + 1; }
    int FindBlockByNumber(int number) const;

    // Groups: runs of blocks that share a number.
    bool GetGroupRange(int index, int& first, int& last) const;
    bool GetDataGroupRange(int index, int& first, int& last) const;
    bool IsSplitDataBlock(int index) const;
    bool IsTurboPair(int& index) const;
    bool JoinDataGroup(int index, bool replace, int& pause, std::vector<uint8_t>& data);
    // JoinDataGroup without replacing: the joined bytes and the pause of the last member.
    bool CollectDataGroup(int index, int& pause, std::vector<uint8_t>& data) const;
    // The members' bytes where they lie, for writing the group without joining it first.
    bool DataGroupPieces(int index, int& pause,
                         std::vector<std::span<const uint8_t>>& pieces) const;

    // Snapshot memory.
    void AddRamPage(int page, std::vector<uint8_t> data);
    bool ReadRamPage(TByteReader& stream, int page);
    bool FindRamPage(int page, int& index) const;
    void RenumberRamPage(int page, int newPage);
    const std::vector<uint8_t>* JoinPagesTo48k(int pageAt16384, int pageAt32768, bool remove,
                                               int pageAt49152);
    // The pages in address order from 16384 on joined into one memory block (appended).
    const std::vector<uint8_t>* JoinPages(std::span<const int> pages, bool remove);
    // The 48K memory a 128K machine sees with this paging port value, and the screen of page 7
    // as a block of its own: before the memory when the machine displays it (bit 3), after it
    // when it holds a picture although page 5 is shown.
    const std::vector<uint8_t>* Join128kPages(int port7ffd);

    // Expansion of memory blocks into regions. ExpandAll rebuilds the list once, so that it
    // stays linear however many blocks expand.
    int ExpandAll(bool snapshots, bool tapes, bool screens, bool microdrive, int fileType,
                  TProgress* progress = nullptr);
    bool ExpandBlock(int index);
    int FindHeaderBefore(int index, int& headerIndex) const;
    bool GetProgramLengths(int header, int& program, int& variables) const;
    bool SetProgramLengths(int header, int program, int variables);

    // Copying between files.
    void CopyBlockTo(TSpectrumFile& target, int sourceIndex, int targetIndex) const;
    void CopyBlockToEnd(TSpectrumFile& target, int index, bool joinToPrevious,
                        bool clearTarget) const;

    // Operations on the bound list view's selection; without a view they do nothing.
    TListItem FillListItem(int index) const;
    void SelectOnly(int index);
    void SelectRange(int first, int last);
    bool CheckSelection(bool extendTurboPairs, bool requireContiguous);
    bool GetSelectionRange(bool extendTurboPairs, int& first, int& last);
    int DeleteSelected(bool selectAfter, bool extendTurboPairs);
    void CopySelectedTo(TSpectrumFile& target, bool clearTarget, bool extendTurboPairs);
    void CutSelectedTo(TSpectrumFile& target, bool clearTarget, bool extendTurboPairs,
                       bool selectAfter);
    void PasteFrom(const TSpectrumFile& source, int position, bool keepSingleTurboRow,
                   bool snapToGroupStart, bool selectAll);
    int MoveSelectionDown();
    int MoveSelectionUp();

    // Reads a file by its extension (see file_loader.h); reason says why it was refused.
    bool LoadFromStream(TByteReader& stream, const std::string& fileName, TProgress* progress,
                        uint32_t fileCrc, int& fileType, int64_t fileSize,
                        std::string* reason = nullptr);

private:
    // How a block splits: its pieces in order, and the first one's address.
    struct TSplitPlan {
        std::vector<TSplitPiece> pieces;
        int address = -1;
    };

    bool InRange(int index) const { return index >= 0 && index < BlockCount(); }
    void SetField(int index, int field, std::string_view text);
    // How the block at index would split; false when it does not expand.
    bool ExpansionPlan(int index, TSplitPlan& plan) const;
    bool ProgramPlan(int index, int header, TSplitPlan& plan) const;
    bool MemoryPlan(int index, int start, int header, TSplitPlan& plan) const;
    // False when the lengths do not cover the block's data.
    bool PlanFits(int index, const TSplitPlan& plan) const;
    // Appends the pieces of a plan that fits, made of the block's own data.
    void CutPieces(int index, std::span<const TSplitPiece> plan, int address, TBlockPieces& pieces);

    bool modified_ = false;
    bool rowLimitReached_ = false;
    int updateCount_ = 0;
    TBlockListView* listView_ = nullptr;
    std::vector<std::string> info_;
    TSpectrumBlockList blocks_;
};

// A scoped update bracket.
class TUpdateBracket {
public:
    explicit TUpdateBracket(TSpectrumFile& file) : file_(file) { file_.BeginUpdate(); }
    ~TUpdateBracket() { file_.EndUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    TSpectrumFile& file_;
};

} // namespace tessera
