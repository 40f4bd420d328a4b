/*
 * Holds a block list being edited alongside a host editor that owns one block's bytes at a time.
 * The host supplies callbacks through Configure: a compatibility test, loading into the editor,
 * reading edited bytes back and marking itself modified. Each of these may be absent and is
 * checked before use. Before the edited block changes, or before saving, StoreEditedBlock copies
 * the editor's bytes back into the list. Opening reads and expands a file into a separate list and
 * adopts it only if some block is editable.
 */
#include "spectrum/block_list_session.h"

#include "spectrum/file_loader.h"
#include "spectrum/tape_block.h"
#include "spectrum/tape_save.h"

#include <algorithm>

namespace tessera {

namespace {

// Pixel bytes followed by 768 attribute bytes.
constexpr int ScreenBytes = 6912;
constexpr int ScreenPixelBytes = 6144;
constexpr uint8_t InkOnPaper = 56; // black ink on white paper
constexpr uint8_t ProgramHeaderType = 0;
constexpr uint16_t ProgramStartParameter = 32768;

// Reading the file, then expanding its blocks.
enum TLoadStage : int { ReadStage = 0, ExpandStage = 1, LoadStageCount = 2 };

std::vector<uint8_t> EmptyScreen() {
    std::vector<uint8_t> screen(ScreenBytes, 0);
    // All pixels are cleared, so only the paper colour of the attributes shows.
    std::fill(screen.begin() + ScreenPixelBytes, screen.end(), InkOnPaper);
    return screen;
}

} // namespace

TBlockListSession::TBlockListSession(TDialogs& dialogs) : dialogs_(dialogs) {}

void TBlockListSession::Configure(int tools, TBlockListHost host) {
    // tools is a bit set tested against ProgramTools and ScreenTools in Adopt.
    tools_ = tools;
    host_ = std::move(host);
}

// ---- state ----

bool TBlockListSession::IsCompatibleIn(const TSpectrumFile& file, int index) const {
    // Without an isCompatible callback no block is compatible, so nothing can be edited until
    // Configure supplies one.
    return host_.isCompatible && index >= 0 && index < file.BlockCount() &&
           host_.isCompatible(file.GetBlockKind(index), file.GetBlockData(index),
                              file.GetBlockLength(index));
}

int TBlockListSession::FirstCompatibleIn(const TSpectrumFile& file) const {
    for (int i = 0; i < file.BlockCount(); ++i)
        if (IsCompatibleIn(file, i))
            return i;
    return -1;
}

bool TBlockListSession::IsCompatible(int index) const {
    return IsCompatibleIn(file_, index);
}

int TBlockListSession::FindFirstCompatible() const {
    return FirstCompatibleIn(file_);
}

void TBlockListSession::SetEditedIndex(int index) {
    editedIndex_ = index;
    if (OnEditedIndexChanged)
        OnEditedIndexChanged(index);
}

void TBlockListSession::MarkHostModified() {
    if (host_.setHostModified)
        host_.setHostModified(true);
}

int TBlockListSession::SelectedIndex() const {
    // This is -1 when nothing is selected or the file has no list view.
    return file_.ListView() ? file_.ListView()->FirstSelected() : -1;
}

bool TBlockListSession::EditedIsSelected() const {
    const int selected = SelectedIndex();
    return selected >= 0 && selected == editedIndex_;
}

bool TBlockListSession::CanDelete() const {
    return SelectedIndex() >= 0;
}

bool TBlockListSession::CanMoveUp() const {
    // Moving acts on the selection, so it is offered only when the first selected block is the
    // edited one.
    return EditedIsSelected() && editedIndex_ > 0;
}

bool TBlockListSession::CanMoveDown() const {
    return EditedIsSelected() && editedIndex_ < file_.BlockCount() - 1;
}

// ---- editing ----

void TBlockListSession::StoreEditedBlock() {
    const int index = editedIndex_;
    // Nothing is stored without an edited block, without both host callbacks, when the host
    // refuses, or when the block is no longer compatible.
    if (index < 0 || index >= file_.BlockCount() || !host_.canStoreBack || !host_.getEditedData ||
        !host_.canStoreBack() || !IsCompatible(index))
        return;
    // The length must be read before the data is replaced, to compare it with the header below.
    const int formerLength = file_.GetBlockLength(index);
    std::vector<uint8_t> bytes = host_.getEditedData();
    const int newLength = static_cast<int>(bytes.size());
    file_.ReplaceBlockData(index, std::move(bytes));
    // A program header keeps describing its program when the program's length changes.
    int header, program, variables;
    // The header is adjusted only if it matched the old length. For example, a header of program
    // 300 and variables 50 over a block that grows from 300 to 320 bytes becomes 320 and 50. A
    // header that already disagreed is left alone.
    if (file_.GetBlockKind(index) == KindProgramData &&
        (file_.FindHeaderBefore(index, header) == KindProgram ||
         file_.FindHeaderBefore(index, header) == KindProgramLine) &&
        file_.GetProgramLengths(header, program, variables) && program == formerLength)
        file_.SetProgramLengths(header, newLength, variables);
}

bool TBlockListSession::LoadBlockIntoEditor(int index) {
    if (!IsCompatible(index) || !host_.loadIntoEditor)
        return false;
    // A block made empty (a new program block) has no data yet; the editor gets no bytes.
    static const std::vector<uint8_t> noData;
    const std::vector<uint8_t>* data = file_.GetBlockData(index);
    return host_.loadIntoEditor(data ? *data : noData);
}

void TBlockListSession::SelectBlockForEditing(int index) {
    if (index == editedIndex_)
        return;
    // Storing comes first so that the editor's changes are not lost. If loading the new block
    // fails, the edited index stays as it was.
    StoreEditedBlock();
    if (index < 0 || LoadBlockIntoEditor(index))
        SetEditedIndex(index);
}

void TBlockListSession::SelectItem(int index) {
    file_.SelectOnly(index);
    SelectBlockForEditing(index);
}

void TBlockListSession::AppendHeaderAndBlock(TSpectrumFile& target, TBlockFamily family,
                                             bool askHeaderName, bool addEmptyBlock,
                                             bool markModified) {
    const bool program = family == TBlockFamily::Program;
    // The header is added only when asked and when the user confirms with a non-empty name. The
    // empty block does not depend on it.
    std::string name;
    if (askHeaderName &&
        dialogs_.InputQuery(
            program ? "Enter program header name..." : "Enter SCREEN$ header name...",
            program ? "Please enter program header name:" : "Please enter SCREEN$ header name:",
            name) &&
        !name.empty()) {
        if (program)
            target.AddBlockFormatted(
                KindProgram, {name, int64_t(0), int64_t(0)}, 0, TapeHeaderLength,
                MakeTapeHeader(ProgramHeaderType, name, 0, ProgramStartParameter, 0));
        else
            target.AddBlockFormatted(KindScreenHeader, {name}, 0, TapeHeaderLength,
                                     MakeScreenHeader(name));
        if (markModified)
            MarkHostModified();
    }
    if (addEmptyBlock) {
        if (program)
            target.AddBlock(KindProgramData, std::nullopt, 0, 0);
        else
            target.AddBlock(KindScreenData, EmptyScreen(), ScreenBytes, 0);
        if (markModified)
            MarkHostModified();
    }
}

void TBlockListSession::AddHeaderAndBlock(TBlockFamily family, TAddOptions options) {
    if (options.clearList) {
        // The edited index is reset before the list is cleared, so the select below does not store
        // into a block that is gone.
        SetEditedIndex(-1);
        file_.ClearAll();
    }
    AppendHeaderAndBlock(file_, family, options.askHeaderName, options.addEmptyBlock,
                         options.markModified);
    // The last block is the empty block when one was added, otherwise the header. If that block
    // cannot be loaded, the edited index stays as it was.
    SelectBlockForEditing(file_.BlockCount() - 1);
}

void TBlockListSession::DeleteSelected() {
    if (SelectedIndex() < 0)
        return;
    file_.CheckSelection(true, false);
    const TBlockListView& view = *file_.ListView();
    // Deleting goes ahead only if the edited block is not part of the selection.
    if (view.IsSelected(editedIndex_)) {
        dialogs_.ShowMessage("Edited block cannot be deleted!");
        return;
    }
    // Each selected block before the edited one shifts it up by one. With the edited block at 5
    // and blocks 1 and 3 selected, it becomes 3.
    int before = 0;
    for (int i = 0; i < editedIndex_; ++i)
        before += view.IsSelected(i);
    {
        TUpdateBracket bracket(file_);
        file_.DeleteSelected(true, true);
        SetEditedIndex(editedIndex_ - before);
    }
    file_.SetModified(true);
    MarkHostModified();
}

void TBlockListSession::MoveEditedDown() {
    MoveEdited(&TSpectrumFile::MoveSelectionDown, 1);
}

void TBlockListSession::MoveEditedUp() {
    MoveEdited(&TSpectrumFile::MoveSelectionUp, -1);
}

void TBlockListSession::MoveEdited(int (TSpectrumFile::*move)(), int direction) {
    if (!EditedIsSelected())
        return;
    int moved;
    {
        TUpdateBracket bracket(file_);
        moved = (file_.*move)();
    }
    // The count returned by the move is scaled by the direction. One step down takes index 4 to 5.
    SetEditedIndex(editedIndex_ + direction * moved);
    file_.SetModified(true);
    MarkHostModified();
}

// ---- loading and saving ----

TLoadResult TBlockListSession::Open(const std::string& fileName, TFailedLoad failed,
                                    TProgress* progress) {
    lastError_.clear();
    TStagedProgress stages(progress, LoadStageCount);
    TSpectrumFile loaded;
    int fileType = FileTypeNone;
    // The list never shows the whole file's CRC, so it is not computed.
    if (!LoadSpectrumFile(fileName, loaded, fileType, lastError_, stages.Stage(ReadStage),
                          TFileCrc::Skipped))
        return stages.Cancelled() ? TLoadResult::Cancelled
                                  : Refuse(TLoadResult::Unreadable, failed);
    return Adopt(loaded, fileType, failed, stages);
}

TLoadResult TBlockListSession::Load(std::span<const uint8_t> bytes, int64_t fileSize,
                                    const std::string& fileName, TFailedLoad failed,
                                    TProgress* progress) {
    lastError_.clear();
    TStagedProgress stages(progress, LoadStageCount);
    TSpectrumFile loaded;
    TByteReader stream(bytes);
    int fileType = FileTypeNone;
    if (!loaded.LoadFromStream(stream, fileName, stages.Stage(ReadStage), 0, fileType, fileSize,
                               &lastError_))
        return stages.Cancelled() ? TLoadResult::Cancelled
                                  : Refuse(TLoadResult::Unreadable, failed);
    return Adopt(loaded, fileType, failed, stages);
}

// The file is read and expanded aside, so that a file that cannot be used leaves the list
// as the caller asked; only an editable list replaces the one shown.
TLoadResult TBlockListSession::Adopt(TSpectrumFile& loaded, int fileType, TFailedLoad failed,
                                     TStagedProgress& stages) {
    // A reader that does not look at the display finishes; its list is dropped all the same.
    if (stages.Cancelled())
        return TLoadResult::Cancelled;
    // Every family of block may be expanded here. A result of -1 only means that nothing was
    // split.
    loaded.ExpandAll(true, true, true, true, fileType, stages.Stage(ExpandStage));
    if (stages.Cancelled())
        return TLoadResult::Cancelled;
    // The progress dialog must not stand over the question below.
    stages.Finish();
    // The user is asked only when no block is editable. The new blocks go into the list being
    // loaded, without marking the host modified, and program tools win over screen tools.
    if (FirstCompatibleIn(loaded) < 0 &&
        dialogs_.Ask(NoCompatibleBlocksQuestion, true) == TAnswer::Yes) {
        if (tools_ & ProgramTools)
            AppendHeaderAndBlock(loaded, TBlockFamily::Program, true, true, false);
        else if (tools_ & ScreenTools)
            AppendHeaderAndBlock(loaded, TBlockFamily::Screen, true, true, false);
    }
    const int first = FirstCompatibleIn(loaded);
    if (first < 0) {
        lastError_ = "the file holds no block that can be edited";
        return Refuse(TLoadResult::NothingEditable, failed);
    }
    // The old edited block is stored into the old list and the index set to -1. SelectItem then
    // always loads the first editable block of the new contents.
    SelectBlockForEditing(-1);
    file_.TakeContentsOf(loaded);
    SelectItem(first);
    return TLoadResult::Loaded;
}

TLoadResult TBlockListSession::Refuse(TLoadResult result, TFailedLoad failed) {
    // With EmptiesList, a failed load leaves an empty list and no edited block; otherwise the list
    // shown is left untouched.
    if (failed == TFailedLoad::EmptiesList) {
        SelectBlockForEditing(-1);
        file_.ClearAll();
    }
    return result;
}

bool TBlockListSession::Save(const std::string& fileName) {
    // The editor's bytes must reach the list before it is written.
    StoreEditedBlock();
    std::string error;
    switch (SaveTapeFile(file_, fileName, error)) {
    case TSaveResult::Saved:
        return true;
    case TSaveResult::NotAllSaved:
        // The file was written, so a partial save still counts as success after the message.
        dialogs_.ShowMessage(NotAllSavedMessage(TapeFormatOf(fileName)));
        return true;
    case TSaveResult::BlockFailed:
        dialogs_.ShowMessage("The file could not be saved: a block could not be written.");
        return false;
    case TSaveResult::WriteFailed:
        dialogs_.ShowMessage("The file could not be saved: " + error);
        return false;
    case TSaveResult::NoFormat:
        return false;
    }
    return false;
}

} // namespace tessera
