#include "shell/file_flows.h"

#include "common/korvane.h"
#include "pictures/snapshot_screen_file.h"
#include "pictures/tape_screen_file.h"
#include "shell/file_filter.h"
#include "shell/selection_picture.h"
#include "spectrum/file_signature.h"
#include "spectrum/snapshot_screen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tessera {

namespace {

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// A kind the dialogs offer whose reader or writer is not part of the editor yet.
std::string NotSupported(const char* verb, const std::string& extension) {
    return std::string(verb) + " " + Upper(extension) + " files is not supported yet.";
}

} // namespace

TFileFlows::TFileFlows(TDocument& document, TDialogs& dialogs)
    : document_(document), dialogs_(&dialogs) {}

void TFileFlows::SetOpener(const std::string& extension, TFileOpener opener) {
    if (TPictureFileKind kind; KindOfExtension(extension, kind))
        openers_[kind] = std::move(opener);
}

void TFileFlows::SetSaveOptionsQuestion(const std::string& extension,
                                        TSaveOptionsQuestion question) {
    if (TPictureFileKind kind; KindOfExtension(extension, kind))
        saveQuestions_[kind] = std::move(question);
}

void TFileFlows::SetTapeMode(bool on) {
    document_.SetTapeMode(on);
}

void TFileFlows::OpenFile(const std::string& fileName) {
    if (!QuerySaveChanges())
        return;
    const std::string extension = KindExtension(fileName);
    const TPictureKindRow* row = FindPictureKind(extension);
    const auto opener = row ? openers_.find(row->kind) : openers_.end();
    if (row && row->reader) {
        LoadPicture(fileName, *row->reader);
    } else if (opener != openers_.end()) {
        SetTapeMode(false);
        if (opener->second(fileName))
            TakeImportedPicture(fileName);
    } else if (row ? row->tape.has_value() : IsEmulatorFileExtension(extension)) {
        // Picture kinds keep their own readers and import even where the blocks window
        // reads them too.
        OpenTape(fileName);
    } else if (row) {
        dialogs_->ShowMessage(NotSupported("Opening", extension));
    } else {
        // Never an empty picture without a word.
        dialogs_->ShowMessage("Cannot read " + fileName + ": files of type " +
                              (extension.empty() ? "(none)" : Upper(extension)) +
                              " cannot be read.");
    }
}

void TFileFlows::TakeImportedPicture(const std::string& source) {
    document_.SetCurrentFileName("");
    document_.SetCurrentFileType(document_.Picture().IsScreenSize() ? "scr" : "tes");
    lastSaveName_ = source;
    document_.StartNewHistory();
    // The converted picture exists nowhere yet: closing asks to save it.
    document_.SetModified(true);
}

TLoadOutcome TFileFlows::RunLoad(const std::string& fileName,
                                 const std::function<bool(TProgress* progress)>& load) {
    std::unique_ptr<TProgress> progress =
        loadDisplay_.start ? loadDisplay_.start(fileName) : nullptr;
    const bool done = load(progress.get());
    const bool cancelled = progress && progress->Cancelled();
    progress.reset();
    if (!cancelled)
        return done ? TLoadOutcome::Done : TLoadOutcome::Failed;
    if (loadDisplay_.cancelled)
        loadDisplay_.cancelled();
    return TLoadOutcome::Cancelled;
}

void TFileFlows::LoadPicture(const std::string& fileName, const TPictureReaderRow& reader) {
    TSpectrumPicture loaded;
    std::string message;
    const TLoadOutcome outcome = RunLoad(fileName, [&](TProgress* progress) {
        return LoadPictureFile(fileName, reader, loaded, message, progress);
    });
    if (outcome == TLoadOutcome::Cancelled)
        return;
    if (outcome == TLoadOutcome::Failed) {
        // The user learns which file failed: a reader's own reason does not say.
        const bool named = message.find(fileName) != std::string::npos;
        dialogs_->ShowMessage(named ? message : "Cannot read " + fileName + ": " + message + ".");
        return;
    }
    document_.ReplacePicture(std::move(loaded));
    SetTapeMode(false);
    document_.SetCurrentFileName(fileName);
    document_.SetCurrentFileType(reader.fileType);
    document_.SetModified(false);
}

void TFileFlows::OpenTape(const std::string& fileName) {
    if (!tapeHooks_.load) {
        dialogs_->ShowMessage(NotSupported("Opening", FileExtLower(fileName)));
        return;
    }
    if (!tapeHooks_.load(fileName))
        return;
    SetTapeMode(true);
    document_.SetCurrentFileName(fileName);
    document_.SetCurrentFileType(KindExtension(fileName));
    // A change declined in the save question is gone with the old picture.
    document_.SetModified(false);
}

bool TFileFlows::SaveTape(const std::string& fileName) {
    // A snapshot gets the edited screen back into its displayed memory; any other block list
    // is written as TAP or TZX only.
    if (SnapshotKindOf(fileName))
        return SaveIntoSnapshot(fileName);
    if (!IsTapeExtension(FileExtLower(fileName))) {
        dialogs_->ShowMessage("Illeagal file extension. File not saved.");
        return false;
    }
    if (!tapeHooks_.save || !tapeHooks_.save(fileName))
        return false;
    document_.SetModified(false);
    return true;
}

bool TFileFlows::AskSaveOptions(TPictureFileKind kind, const TMonoBitmap& pixels,
                                TSaveOptions& options) {
    auto question = saveQuestions_.find(kind);
    return question == saveQuestions_.end() || question->second(pixels, options);
}

bool TFileFlows::AskOverwriteTargets(const std::string& fileName, const TPictureWriterRow& writer,
                                     const TSaveOptions& options, bool ask) {
    const std::string side = SideFileName(writer, options, fileName);
    return AskOverwrite(fileName, ask) && (side.empty() || AskOverwrite(side, ask));
}

bool TFileFlows::SaveIntoSnapshot(const std::string& fileName) {
    std::string message;
    if (!SavePictureIntoSnapshot(fileName, document_.Picture().Pixels,
                                 document_.Picture().Attributes, message)) {
        dialogs_->ShowMessage(message);
        return false;
    }
    if (tapeHooks_.snapshotSaved)
        tapeHooks_.snapshotSaved();
    document_.SetModified(false);
    return true;
}

bool TFileFlows::AskOverwrite(const std::string& fileName, bool ask) {
    std::error_code error;
    if (!ask || !std::filesystem::exists(fileName, error))
        return true;
    return dialogs_->Ask("File already exists. Overwrite it?", true) == TAnswer::Yes;
}

TFileFlows::TTapeNameAnswer TFileFlows::AskTapeName(TTapeFileKind kind, const TMonoBitmap& pixels,
                                                    TSaveOptions& options) {
    std::string message;
    if (!CheckTapeScreenSize(pixels, kind, message)) {
        dialogs_->ShowMessage(message);
        return TTapeNameAnswer::Refused;
    }
    const std::string caption =
        std::string("Enter ") + (kind == TTapeFileKind::Tap ? "TAP" : "TZX") + " header name...";
    options.tapeName.clear();
    bool withLoader = false;
    // An empty name or a cancelled box writes nothing but counts as saved.
    if (!dialogs_->TapeHeaderQuery(caption, "Please enter header name:", options.tapeName,
                                   withLoader) ||
        options.tapeName.empty())
        return TTapeNameAnswer::SavedWithoutWriting;
    options.loader = withLoader ? TTapeLoader::Basic : TTapeLoader::None;
    return TTapeNameAnswer::Write;
}

bool TFileFlows::SaveToFile(const std::string& fileName, bool askBeforeOverwrite) {
    // The hex dump, for one, is written from a selection only.
    // A file opened by its signature is saved as what it is.
    const TPictureKindRow* row = FindPictureKind(KindExtension(fileName));
    if (!row || !row->writer || !SavesPicture(row->saves)) {
        dialogs_->ShowMessage("Illeagal file extension. File not saved.");
        return false;
    }
    if (!row->holds(document_.Picture().Mode))
        return SaveInAnotherFormat(*row);
    const TPictureWriterRow* writer = &*row->writer;
    TSaveOptions options;
    // Bitmap and code exports ask for their options before the overwrite question.
    if (!AskSaveOptions(row->kind, document_.Picture().Pixels, options) ||
        !AskOverwriteTargets(fileName, *writer, options, askBeforeOverwrite))
        return false;
    // The whole picture is written, with a floating overlay merged into it.
    document_.SetMode(TSelectionMode::None);
    if (row->tape) {
        const TTapeNameAnswer answer = AskTapeName(*row->tape, document_.Picture().Pixels, options);
        if (answer == TTapeNameAnswer::SavedWithoutWriting)
            FinishSave(fileName);
        if (answer != TTapeNameAnswer::Write)
            return answer == TTapeNameAnswer::SavedWithoutWriting;
    }
    std::string message;
    if (!SavePictureFile(fileName, *writer, document_.Picture(), options, message)) {
        if (!message.empty())
            dialogs_->ShowMessage(message);
        return false;
    }
    // Data for programs is an export: the picture keeps its own file, kind and modified flag,
    // and the data file, which the editor cannot open, stays out of the recent files.
    if (!row->code)
        FinishSave(fileName);
    return true;
}

TFileKindSet TFileFlows::PictureSaveKinds() const {
    const TSpectrumPicture& picture = document_.Picture();
    return SaveKindSet(picture.Width(), picture.Height(), picture.Mode);
}

bool TFileFlows::SaveInAnotherFormat(const TPictureKindRow& row) {
    // Never a silent loss: the user picks a kind that holds the mode, or nothing is written.
    dialogs_->ShowMessage("A picture in " + DescribeMode(document_.Picture().Mode) +
                          " mode cannot be saved as " + row.extensions.front() +
                          " file. Please choose another format.");
    std::string name;
    if (!ChooseSaveName(PictureSaveKinds(), name))
        return false;
    document_.SetCurrentFileName(name);
    document_.SetCurrentFileType(FileExtLower(name));
    return SaveToFile(name, true);
}

void TFileFlows::FinishSave(const std::string& fileName) {
    // A history keeps its steps through a save; a single level of undo, as it always did,
    // cannot go back past one.
    if (document_.History().Levels() == 1)
        document_.StartNewHistory();
    document_.SetCurrentFileName(fileName);
    document_.SetCurrentFileType(KindExtension(fileName));
    document_.SetModified(false);
    document_.SetMode(TSelectionMode::None);
    document_.toolPoints.Clear();
}

bool TFileFlows::QuerySaveChanges() {
    if (!document_.file.modified)
        return true;
    const std::string question =
        document_.file.name.empty()
            ? "Your file has changed. Do you want to save it?"
            : document_.file.name + "\nhas changed. Do you want to save it?";
    const TAnswer answer = dialogs_->Ask(question, true);
    if (answer != TAnswer::Yes)
        return answer == TAnswer::No;
    std::string name = document_.file.name;
    if (document_.file.tapeMode) {
        name = TapeSaveName();
        if (name.empty() && ChooseSaveName(TapeKindSet(), name)) {
            document_.SetCurrentFileName(name);
            document_.SetCurrentFileType(FileExtLower(name));
        }
        if (!name.empty())
            SaveTape(name);
        return true;
    }
    const bool chosenNow = name.empty();
    if (chosenNow && !ChooseSaveName(PictureSaveKinds(), name))
        return false;
    // An export chosen here wrote data but not the picture: the caller stops rather than
    // lose it.
    return !SaveToFile(name, chosenNow) || !document_.file.modified;
}

void TFileFlows::StartNewPicture(const std::string& type, int width, int height,
                                 const TScreenMode& mode) {
    document_.toolPoints.Clear();
    // Starts a new history with the empty picture.
    document_.NewPicture(width, height, mode);
    document_.SetCurrentFileName("");
    // Tape mode needs the file blocks window; without it a new tape is edited as its screen.
    const bool tape = IsTapeExtension(type) && tapeHooks_.startNew;
    SetTapeMode(tape);
    if (tape)
        tapeHooks_.startNew();
    document_.SetCurrentFileType(type);
    document_.SetModified(false);
}

bool TFileFlows::ChooseSaveName(TFileKindSet kinds, std::string& fileName) {
    const TFileFilter filter = BuildFileFilter(document_.file.type, kinds);
    int index = filter.index;
    std::string name =
        StripFileExt(document_.file.name.empty() ? lastSaveName_ : document_.file.name);
    if (!dialogs_->ChooseFileToSave(filter.filter, index, name) || name.empty())
        return false;
    if (FileExtLower(name).empty()) {
        const std::string extension = FilterEntryExtension(filter.filter, index);
        const std::string added = extension.empty() ? filter.defaultExtension : extension;
        if (!added.empty())
            name += "." + added;
    }
    lastSaveName_ = name;
    fileName = name;
    return true;
}

void TFileFlows::OpenCommand() {
    const TFileFilter filter = BuildFileFilter(document_.file.type, OpenKindSet());
    int index = filter.index;
    std::string name = StripFileExt(lastOpenName_);
    if (!dialogs_->ChooseFileToOpen(filter.filter, index, name))
        return;
    lastOpenName_ = name;
    OpenFile(name);
}

std::string TFileFlows::TapeSaveName() const {
    // A snapshot opened in tape mode is saved into itself.
    const std::string& name = document_.file.name;
    return IsTapeExtension(FileExtLower(name)) || SnapshotKindOf(name) ? name : std::string();
}

void TFileFlows::SaveCommand() {
    std::string name = document_.file.tapeMode ? TapeSaveName() : document_.file.name;
    const TFileKindSet kinds = document_.file.tapeMode ? TapeKindSet() : PictureSaveKinds();
    if (name.empty() && !ChooseSaveName(kinds, name))
        return;
    if (!document_.file.tapeMode) {
        // A picture takes the chosen name once it is saved under it (an export never does).
        SaveToFile(name, false);
        return;
    }
    document_.SetCurrentFileName(name);
    document_.SetCurrentFileType(FileExtLower(name));
    SaveTape(name);
}

void TFileFlows::SaveAsCommand() {
    const bool tapeMode = document_.file.tapeMode;
    std::string name;
    if (!ChooseSaveName(tapeMode ? TapeKindSet() : PictureSaveKinds(), name))
        return;
    if (tapeMode) {
        if (SaveTape(name)) {
            document_.SetCurrentFileName(name);
            document_.SetCurrentFileType(FileExtLower(name));
        }
        return;
    }
    // A one-screen tape just written is edited on as a tape when the blocks window is there;
    // an empty header name wrote no file to load.
    std::error_code error;
    if (SaveToFile(name, true) && IsTapeExtension(document_.file.type) && tapeHooks_.load &&
        std::filesystem::exists(name, error))
        OpenTape(name);
}

void TFileFlows::NewFileCommand(TNewFileChooser& chooser) {
    TNewFileChoice choice;
    if (chooser.ChooseNewFile(NewFileKindSet(), true, choice) && QuerySaveChanges())
        StartNewPicture(choice.type, choice.width, choice.height, choice.mode);
}

bool TFileFlows::WritePicture(const std::string& fileName, const TPictureKindRow& row,
                              const TSpectrumPicture& picture, TSaveOptions& options) {
    if (row.tape && AskTapeName(*row.tape, picture.Pixels, options) != TTapeNameAnswer::Write)
        return false;
    std::string message;
    if (!SavePictureFile(fileName, *row.writer, picture, options, message)) {
        if (!message.empty())
            dialogs_->ShowMessage(message);
        return false;
    }
    return true;
}

bool TFileFlows::SaveSelectionToFile(const std::string& fileName, TPictureFileKind kind) {
    const TPictureKindRow* row = PictureKindRow(kind);
    if (!row || !row->writer)
        return false;
    TSpectrumPicture part;
    const bool whole = document_.SelectionMode() == TSelectionMode::None;
    if (!whole && (!SelectionPicture(document_, part) ||
                   !FitsKindSize(row->size, part.Width(), part.Height())))
        return false;
    const TSpectrumPicture& saved = whole ? document_.Picture() : part;
    TSaveOptions options;
    if (!AskSaveOptions(kind, saved.Pixels, options) ||
        !AskOverwriteTargets(fileName, *row->writer, options, true))
        return false;
    return WritePicture(fileName, *row, saved, options);
}

void TFileFlows::SaveSelectionCommand() {
    const TFileFilter filter = BuildFileFilter(
        "", SaveSelectionKindSet(document_.Selection().Width(), document_.Selection().Height()));
    int index = filter.index;
    std::string name = StripFileExt(lastSelectionName_);
    if (!dialogs_->ChooseFileToSave(filter.filter, index, name) || name.empty())
        return;
    if (FileExtLower(name).empty()) {
        const std::string extension = FilterEntryExtension(filter.filter, index);
        if (!extension.empty())
            name += "." + extension;
    }
    lastSelectionName_ = name;
    // The bitmap exports are not offered for a selection.
    const TPictureKindRow* row = FindPictureKind(FileExtLower(name));
    if (!row || !SavesSelection(row->saves))
        return;
    SaveSelectionToFile(name, row->kind);
}

void TFileFlows::NewFromSelectionCommand(TNewFileChooser& chooser) {
    TNewFileChoice choice;
    if (!chooser.ChooseNewFile(
            SaveKindSet(document_.Selection().Width(), document_.Selection().Height()), false,
            choice) ||
        !QuerySaveChanges())
        return;
    TSpectrumPicture taken;
    if (!WidenedSelectionPicture(document_, taken))
        return;
    StartNewPicture(choice.type, taken.Width(), taken.Height(), taken.Mode);
    document_.ReplacePicture(std::move(taken));
    document_.SetModified(true);
}

} // namespace tessera
