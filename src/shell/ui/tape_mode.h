// Tape mode: the main window edits one block of the file blocks window's list. This connects
// the two windows: the list's host callbacks hand 6912-byte screens to and from the document,
// the open, save and new-file flows reach the list through their tape hooks, and the
// showfilebutton toggle follows tape mode and the window's visibility.
#pragma once
#include "common/dialogs.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

class QToolButton;

namespace tessera {

class Tfilelistform;
class TReplayPanel;
namespace editor {
class Tmainform;
} // namespace editor

class TTapeMode : public QObject {
    Q_OBJECT
public:
    // Creates the file blocks window beside form and plugs it into form's file flows.
    // It lives as long as form (a child of it), whose flows hold its hooks.
    explicit TTapeMode(editor::Tmainform& form);
    ~TTapeMode() override;

    Tfilelistform* FileListForm() const { return fileList_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConfigureFileList();
    void SetTapeHooks();
    bool LoadTape(const std::string& fileName);
    void TapeModeChanged(bool on);
    void showfilebuttonClick(bool down);
    void ShowReplay();
    void StopReplay();

    class TMainFormDialogs;

    editor::Tmainform& form_;
    // The list asks its questions through whatever dialogs the main window has now.
    std::unique_ptr<TMainFormDialogs> dialogs_;
    Tfilelistform* fileList_ = nullptr;
    QToolButton* showFileButton_ = nullptr;
    QPointer<TReplayPanel> replay_;
};

} // namespace tessera
