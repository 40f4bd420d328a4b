// The file blocks window: shows the block list of a TBlockListSession (a loaded tape or
// snapshot, the block the editor shows) and turns its buttons and clicks into the session's
// operations. It knows nothing of pictures: the host says which blocks it can edit and
// exchanges their bytes through the callbacks of Configure.
#pragma once
#include "common/progress_pacer.h"
#include "spectrum/block_list_session.h"

#include <QWidget>
#include <functional>
#include <span>
#include <string>

class QProgressBar;
class QTableView;
class QToolBar;
class QToolButton;

namespace tessera {

class TBlockTableModel;

// The session's host plus what only the window needs.
struct TFileListHost : TBlockListHost {
    std::function<void()> onClosed;
};

class Tfilelistform : public QWidget {
    Q_OBJECT
public:
    explicit Tfilelistform(TDialogs& dialogs, QWidget* parent = nullptr);
    ~Tfilelistform() override;

    // Called once by the host: hides the tool buttons whose flag is not set.
    void Configure(int flags, TFileListHost host);
    // How soon a long load shows its progress dialog (the window hidden) and how often the
    // windows repaint meanwhile.
    void SetProgressTiming(TProgressTiming timing) { progressTiming_ = timing; }

    // Reads fileName by its extension into the list; see TBlockListSession::Open.
    TLoadResult OpenFile(const std::string& fileName,
                         TFailedLoad failed = TFailedLoad::EmptiesList);
    // False (window empty, reason in LastError) when no reader accepts the bytes or they hold
    // nothing editable and the user declines an empty block.
    bool LoadFile(std::span<const uint8_t> bytes, int64_t fileSize, const std::string& fileName);
    bool SaveFile(const std::string& fileName) { return session_.Save(fileName); }
    void SelectItem(int index) { session_.SelectItem(index); }

    TBlockListSession& Session() { return session_; }
    int EditedIndex() const { return session_.EditedIndex(); }
    TSpectrumFile& File() { return session_.File(); }
    const std::string& LastError() const { return session_.LastError(); }
    QTableView* ListView() const { return fileListView_; }

signals:
    // The user asked to see the tape load (the replay button).
    void ReplayRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    QToolButton* AddToolButton(const char* name, const char* hint, int icon);
    void RefreshCount();
    void UpdateButtons();
    void EditedIndexChanged(int index);
    TLoadResult RunLoad(const std::string& fileName,
                        const std::function<TLoadResult(TProgress*)>& load);

    void fileListViewClick();
    void createscreensheaderbuttonClick();
    void createscreensblockbuttonClick();
    void createprogramheaderbuttonClick();
    void createprogramblockbuttonClick();

    TBlockListSession session_;
    TBlockTableModel* model_ = nullptr;
    std::function<void()> onClosed_;
    TProgressTiming progressTiming_;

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
    QToolButton* replayButton_ = nullptr;
};

} // namespace tessera
