// The file blocks window: lists the blocks of a loaded tape or snapshot, lets the user pick
// the block that the editor shows, add a SCREEN$ header or an empty screen, delete and move
// blocks, and saves the list as TAP or TZX. It knows nothing of pictures: the host says which
// blocks it can edit and exchanges their bytes through the callbacks of Configure.
#pragma once
#include "common/dialogs.h"
#include "spectrum/spectrum_file.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class QTableView;
class QToolBar;
class QToolButton;

namespace tessera {

class TBlockTableModel;

// What the host supplies (the editor: 256 x 192 pictures and 6912-byte blocks).
struct TFileListHost {
    std::function<bool()> canStoreBack;
    std::function<bool(int kind, const std::vector<uint8_t>* data, int length)> isCompatible;
    std::function<std::vector<uint8_t>()> getEditedData;
    std::function<bool(const std::vector<uint8_t>& bytes)> loadIntoEditor;
    std::function<void()> onClosed;
    std::function<void(bool modified)> setHostModified;
};

class Tfilelistform : public QWidget {
    Q_OBJECT
public:
    static constexpr int ScreenToolsFlag = 0x400;
    static constexpr int ProgramToolsFlag = 0x2000;
    // Asked by LoadFile when nothing in the file can be edited; Yes adds an empty block.
    static constexpr const char* NoCompatibleBlocksQuestion =
        "The file does not contain compatible blocks for editing.\r\nDo you want to add an "
        "empty compatible datablock?";

    explicit Tfilelistform(TDialogs& dialogs, QWidget* parent = nullptr);
    ~Tfilelistform() override;

    // Called once by the host: hides the tool buttons whose flag is not set.
    void Configure(int flags, TFileListHost host);

    // Reads fileName by its extension; false (window empty, reason in LastError) when no
    // reader accepts it or it holds nothing editable and the user declines an empty block.
    bool OpenFile(const std::string& fileName);
    bool LoadFile(std::span<const uint8_t> bytes, int64_t fileSize, const std::string& fileName);
    // Stores the edited block back, then writes the list as TAP or TZX by the extension
    // (any other writes nothing). False when nothing was written.
    bool SaveFile(const std::string& fileName);
    void AddScreenHeaderAndBlock(bool clearFirst, bool askHeader, bool markModified, bool addBlock);
    // The program counterpart, for hosts that set ProgramToolsFlag.
    void AddProgramHeaderAndBlock(bool clearFirst, bool askHeader, bool markModified,
                                  bool addBlock);
    // The editor's content goes back into the edited block (before saving or switching).
    void StoreEditedBlock();
    // Makes index the edited block: the old one is stored back, the new one loaded.
    void SelectBlockForEditing(int index);
    void SelectItem(int index);

    int EditedIndex() const { return editedIndex_; }
    TSpectrumFile& File() { return *file_; }
    const std::string& LastError() const { return lastError_; }
    QTableView* ListView() const { return fileListView_; }

signals:
    // The editor now shows block index (after the user picked it or a file was loaded).
    void EditedBlockChanged(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QToolButton* AddToolButton(const char* name, const char* hint, int icon);
    void RefreshCount();
    void UpdateButtons();
    bool IsCompatible(int index) const;
    bool LoadBlockIntoEditor(int index);
    int FindFirstCompatible() const;
    int SelectedIndex() const;
    void SetEditedIndex(int index);

    void AddHeaderAndBlock(bool program, bool clearFirst, bool askHeader, bool markModified,
                           bool addBlock);

    void fileListViewClick();
    void createscreensheaderbuttonClick();
    void createscreensblockbuttonClick();
    void createprogramheaderbuttonClick();
    void createprogramblockbuttonClick();
    void deletebuttonClick();
    void movedownbuttonClick();
    void moveupbuttonClick();

    TDialogs& dialogs_;
    std::unique_ptr<TSpectrumFile> file_;
    TBlockTableModel* model_ = nullptr;
    TFileListHost host_;
    int flags_ = 0;
    int editedIndex_ = -1;
    std::string lastError_;

    QTableView* fileListView_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolButton* programHeaderButton_ = nullptr;
    QToolButton* screenHeaderButton_ = nullptr;
    QToolButton* programBlockButton_ = nullptr;
    QToolButton* variablesBlockButton_ = nullptr;
    QToolButton* screenBlockButton_ = nullptr;
    QToolButton* deleteButton_ = nullptr;
    QToolButton* moveDownButton_ = nullptr;
    QToolButton* moveUpButton_ = nullptr;
};

} // namespace tessera
