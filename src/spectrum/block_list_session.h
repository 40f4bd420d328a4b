// Everything the file blocks window decides: loading a file into the block list (asking for an
// empty block when nothing in it can be edited), which block the host's editor shows, adding
// headers and empty blocks, deleting and moving blocks, and saving the list as a tape. The
// window only shows this state and forwards its events; questions go through TDialogs.
#pragma once
#include "common/dialogs.h"
#include "spectrum/spectrum_file.h"
#include "spectrum/staged_progress.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// What the host supplies (the editor: 256 x 192 pictures and 6912-byte blocks).
struct TBlockListHost {
    std::function<bool()> canStoreBack;
    std::function<bool(int kind, const std::vector<uint8_t>* data, int length)> isCompatible;
    std::function<std::vector<uint8_t>()> getEditedData;
    std::function<bool(const std::vector<uint8_t>& bytes)> loadIntoEditor;
    std::function<void(bool modified)> setHostModified;
};

// The headers and blocks the host can add; a load offers the empty block of the first one set.
enum TBlockTools : int {
    ScreenTools = 0x400,
    ProgramTools = 0x2000,
};

enum class TBlockFamily { Screen, Program };

// The steps of adding a header and an empty block; the edited block is the last one afterwards.
struct TAddOptions {
    bool clearList = false;     // the list is emptied first
    bool askHeaderName = false; // a header, when the user names one
    bool addEmptyBlock = false; // an empty data block at the end
    bool markModified = false;  // the host's document counts as changed
};

// What a load that fails leaves in the list.
enum class TFailedLoad { EmptiesList, KeepsList };

enum class TLoadResult {
    Loaded,
    Unreadable,      // no reader took the file; LastError says why
    NothingEditable, // no block can be edited and the user declined an empty one
    Cancelled,       // the progress display was cancelled; the list is as it was
};

class TBlockListSession {
public:
    // Asked by a load when nothing in the file can be edited; Yes adds an empty block.
    static constexpr const char* NoCompatibleBlocksQuestion =
        "The file does not contain compatible blocks for editing.\r\nDo you want to add an "
        "empty compatible datablock?";

    explicit TBlockListSession(TDialogs& dialogs);
    TBlockListSession(const TBlockListSession&) = delete;
    TBlockListSession& operator=(const TBlockListSession&) = delete;

    void Configure(int tools, TBlockListHost host);
    int Tools() const { return tools_; }
    // Told every time the edited block changes, by a pick, a load or a shift of the list.
    std::function<void(int index)> OnEditedIndexChanged;

    TSpectrumFile& File() { return file_; }
    const TSpectrumFile& File() const { return file_; }
    int EditedIndex() const { return editedIndex_; }
    const std::string& LastError() const { return lastError_; }

    // Reads the file once by its extension, expands it and makes its first editable block
    // the edited one; progress runs once from start to end over reading and expanding. A
    // cancelled progress leaves the list, the edited block and the host as they were.
    TLoadResult Open(const std::string& fileName, TFailedLoad failed,
                     TProgress* progress = nullptr);
    TLoadResult Load(std::span<const uint8_t> bytes, int64_t fileSize, const std::string& fileName,
                     TFailedLoad failed, TProgress* progress = nullptr);
    // Stores the edited block back, then writes the list as TAP or TZX by the extension and
    // says what went wrong. False when nothing was written.
    bool Save(const std::string& fileName);

    void AddHeaderAndBlock(TBlockFamily family, TAddOptions options);
    // The editor's content goes back into the edited block (before saving or switching).
    void StoreEditedBlock();
    // Makes index the edited block: the old one is stored back, the new one loaded; a block
    // the editor refuses leaves the previous one edited.
    void SelectBlockForEditing(int index);
    // Selects index alone in the list and edits it.
    void SelectItem(int index);
    bool IsCompatible(int index) const;
    int FindFirstCompatible() const;

    // The list's selection (the bound list view): what its buttons may do now.
    int SelectedIndex() const;
    bool CanDelete() const;
    bool CanMoveUp() const;
    bool CanMoveDown() const;
    // Deletes the selection unless it holds the edited block (then it says so).
    void DeleteSelected();
    // Moves the edited block, when it is the one selected, past its neighbour group.
    void MoveEditedDown();
    void MoveEditedUp();

private:
    TLoadResult Adopt(TSpectrumFile& loaded, int fileType, TFailedLoad failed,
                      TStagedProgress& stages);
    TLoadResult Refuse(TLoadResult result, TFailedLoad failed);
    // Appends the header (when asked and named) and the empty block to target.
    void AppendHeaderAndBlock(TSpectrumFile& target, TBlockFamily family, bool askHeaderName,
                              bool addEmptyBlock, bool markModified);
    bool IsCompatibleIn(const TSpectrumFile& file, int index) const;
    int FirstCompatibleIn(const TSpectrumFile& file) const;
    bool LoadBlockIntoEditor(int index);
    void SetEditedIndex(int index);
    void MarkHostModified();
    // move shifts the selection and says by how many rows; direction is +1 down, -1 up.
    void MoveEdited(int (TSpectrumFile::*move)(), int direction);
    bool EditedIsSelected() const;

    TDialogs& dialogs_;
    TSpectrumFile file_;
    TBlockListHost host_;
    int tools_ = 0;
    int editedIndex_ = -1;
    std::string lastError_;
};

} // namespace tessera
