// The flows that open, create and save files and guard unsaved changes. They work on the
// document's picture and file state and ask every question through TDialogs, so each flow runs
// headless in tests exactly as behind the main window's buttons.
//
// Kinds whose work lives in other windows plug in here: the picture import dialog registers an
// opener per kind, bitmap and code export an options question, the file blocks window its tape
// hooks. A kind without its plug-in gives a "not supported yet" message. Everything else about
// a kind comes from its row in PictureKinds().
#pragma once
#include "common/dialogs.h"
#include "pictures/picture_formats.h"
#include "shell/file_kinds.h"
#include "tools/document.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tessera {

// The new-file dialog: false when cancelled; type is a template's extension.
// What the new-file dialog gives: the template's type, the picture size and its screen mode.
struct TNewFileChoice {
    std::string type;
    int width = 0;
    int height = 0;
    TScreenMode mode;
};

class TNewFileChooser {
public:
    virtual ~TNewFileChooser() = default;
    virtual bool ChooseNewFile(TFileKindSet kinds, bool showSize, TNewFileChoice& choice) = 0;
};

// What the file blocks window does for tape files.
struct TTapeHooks {
    std::function<bool(const std::string& fileName)> load; // reads a tape into the block list
    std::function<bool(const std::string& fileName)> save; // writes the block list
    std::function<void()> startNew;                        // an empty block list
    // After the screen went into the open snapshot: the list takes it too, so that what it
    // shows of the screen's block (length, CRC) is what was saved.
    std::function<void()> snapshotSaved;
};

// How a load shows its progress: the window gives each load a display (nullptr for none) and
// is told when the user cancelled one, which left everything as it was.
struct TLoadDisplay {
    std::function<std::unique_ptr<TProgress>(const std::string& fileName)> start;
    std::function<void()> cancelled;
};

// How a load that can be cancelled ended.
enum class TLoadOutcome { Done, Failed, Cancelled };

// Runs an import on the file; true when it put a new picture into the document (its file type
// already set) and was confirmed.
using TFileOpener = std::function<bool(const std::string& fileName)>;
// Asks for a writer's options before the overwrite question; false ends the save quietly.
using TSaveOptionsQuestion = std::function<bool(const TMonoBitmap& pixels, TSaveOptions&)>;

class TFileFlows {
public:
    TFileFlows(TDocument& document, TDialogs& dialogs);

    // Every later question goes to dialogs.
    void SetDialogs(TDialogs& dialogs) { dialogs_ = &dialogs; }

    // For the kind of the extension (any of its extensions, in any case); ignored for an
    // extension of no kind.
    void SetOpener(const std::string& extension, TFileOpener opener);
    void SetSaveOptionsQuestion(const std::string& extension, TSaveOptionsQuestion question);
    void SetTapeHooks(TTapeHooks hooks) { tapeHooks_ = std::move(hooks); }
    void SetLoadDisplay(TLoadDisplay display) { loadDisplay_ = std::move(display); }
    // Runs load (true when it succeeded) with the window's progress display for fileName. A
    // cancelled load is announced once the display has gone; the caller then changes nothing.
    TLoadOutcome RunLoad(const std::string& fileName,
                         const std::function<bool(TProgress* progress)>& load);

    // Asks to save a changed picture, then loads by extension; other extensions do nothing.
    void OpenFile(const std::string& fileName);
    // The writer is picked by the extension; askBeforeOverwrite asks about an existing file.
    bool SaveToFile(const std::string& fileName, bool askBeforeOverwrite);
    // False when the user cancelled and the caller must stop.
    bool QuerySaveChanges();
    void StartNewPicture(const std::string& type, int width, int height,
                         const TScreenMode& mode = ClassicMode);
    // Writes what the selection mode stands for: the whole picture (mode None), the selection
    // (on whole cells only) or a colour overlay with its frame; a transparent overlay is not
    // written. Screen and tape kinds need 256 x 192, character sets 128 x 128; a wrong size
    // fails without a message. Asks the kind's options question, then always before
    // overwriting.
    bool SaveSelectionToFile(const std::string& fileName, TPictureFileKind kind);

    // The commands behind the buttons and menu items.
    void OpenCommand();
    void SaveCommand();
    void SaveAsCommand();
    void NewFileCommand(TNewFileChooser& chooser);
    void SaveSelectionCommand();
    // A new picture of the selection widened to whole cells, holding its pixels and colours.
    void NewFromSelectionCommand(TNewFileChooser& chooser);

private:
    void LoadPicture(const std::string& fileName, const TPictureReaderRow& reader);
    // An imported picture is a new, unnamed picture, never its source file: Save asks for a
    // name and offers the source's name with the editor's own extension (SCR for a screen,
    // TES for other sizes), so the photograph is overwritten only when the user picks it.
    void TakeImportedPicture(const std::string& source);
    void OpenTape(const std::string& fileName);
    bool SaveTape(const std::string& fileName);
    bool SaveIntoSnapshot(const std::string& fileName);
    // The name a tape save writes to without asking: the current name when it is a TAP or TZX
    // file (a snapshot read into the list is saved under a new name), else empty.
    std::string TapeSaveName() const;
    // Runs the save dialog over kinds; the name keeps its extension or gets the chosen entry's.
    bool ChooseSaveName(TFileKindSet kinds, std::string& fileName);
    // The plugged options question of the kind, if any; false when it was cancelled.
    bool AskSaveOptions(TPictureFileKind kind, const TMonoBitmap& pixels, TSaveOptions& options);
    bool AskOverwrite(const std::string& fileName, bool ask);
    // Asks about the file and about a second file the save writes beside it.
    bool AskOverwriteTargets(const std::string& fileName, const TPictureWriterRow& writer,
                             const TSaveOptions& options, bool ask);
    enum class TTapeNameAnswer { Write, SavedWithoutWriting, Refused };
    // Checks the size for a one-screen tape and asks for its header name.
    TTapeNameAnswer AskTapeName(TTapeFileKind tape, const TMonoBitmap& pixels,
                                TSaveOptions& options);
    bool WritePicture(const std::string& fileName, const TPictureKindRow& row,
                      const TSpectrumPicture& picture, TSaveOptions& options);
    void FinishSave(const std::string& fileName);
    // The save kinds that fit the picture's size and hold its mode.
    TFileKindSet PictureSaveKinds() const;
    // Says the kind cannot hold the picture's mode and saves under a name chosen from the kinds
    // that can; false when the user cancels.
    bool SaveInAnotherFormat(const TPictureKindRow& row);
    void SetTapeMode(bool on);

    TDocument& document_;
    TDialogs* dialogs_;
    std::map<TPictureFileKind, TFileOpener> openers_;
    std::map<TPictureFileKind, TSaveOptionsQuestion> saveQuestions_;
    TTapeHooks tapeHooks_;
    TLoadDisplay loadDisplay_;
    std::string lastOpenName_;
    std::string lastSaveName_;
    std::string lastSelectionName_;
};

} // namespace tessera
