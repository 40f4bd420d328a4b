#include "shell/ui/main_picture_files.h"

#include "common/korvane.h"
#include "common/ui/help_context.h"
#include "pictures/ui/code_export_form.h"
#include "pictures/ui/import_picture_form.h"
#include "pictures/ui/save_options_form.h"
#include "shell/ui/main_form.h"
#include "spectrum/ui/load_progress.h"

#include <optional>

namespace tessera {

TMainPictureFiles::TMainPictureFiles(editor::Tmainform& window)
    : QObject(&window), window_(window), importForm_(new Timportpictureform(&window)),
      saveOptionsForm_(new Tsaveoptionsform(&window)),
      codeExportForm_(new Tcodeexportform(&window)) {
    SetHelpContext(importForm_, ImportHelpContext);
    SetHelpContext(saveOptionsForm_, ExportHelpContext);
    SetHelpContext(codeExportForm_, ExportHelpContext);
    for (const TPictureKindRow& row : PictureKinds())
        PlugIn(row);
    window.FileFlows().SetLoadDisplay(
        {.start = [this](const std::string& fileName) { return StartLoadProgress(fileName); },
         .cancelled = [this] { window_.ShowLoadCancelled(); }});
}

std::unique_ptr<TProgress> TMainPictureFiles::StartLoadProgress(const std::string& fileName) {
    auto progress = std::make_unique<TLoadProgress>(nullptr, TProgressPacer(progressTiming_));
    progress->ShowDialogWhenLong(&window_, TLoadProgress::LoadingLabel(fileName));
    return progress;
}

void TMainPictureFiles::PlugIn(const TPictureKindRow& row) {
    TFileFlows& flows = window_.FileFlows();
    const std::string& extension = row.extensions.front();
    if (const std::optional<TCodeFormat> format = row.code)
        flows.SetSaveOptionsQuestion(
            extension, [this, format](const TMonoBitmap& pixels, TSaveOptions& options) {
                return codeExportForm_->Ask(*format, pixels.Width(), pixels.Height(), options.code);
            });
    if (const std::optional<TImageKind> image = row.image) {
        flows.SetOpener(extension,
                        [this](const std::string& fileName) { return OpenImage(fileName); });
        flows.SetSaveOptionsQuestion(
            extension, [this, image](const TMonoBitmap& pixels, TSaveOptions& options) {
                return AskExportOptions(*image, pixels, options);
            });
    }
}

bool TMainPictureFiles::OpenImage(const std::string& fileName) {
    TColourImage source;
    std::string error;
    // A file that does not decode never reaches the dialog and leaves the picture alone.
    const TLoadOutcome outcome = window_.FileFlows().RunLoad(fileName, [&](TProgress* progress) {
        return LoadImageFile(fileName, source, error, progress);
    });
    if (outcome == TLoadOutcome::Cancelled)
        return false;
    if (outcome == TLoadOutcome::Failed) {
        window_.Dialogs().ShowMessage(error);
        return false;
    }
    TSpectrumPicture result;
    if (!importForm_->Execute(source, result))
        return false;
    const TImageKind kind = *ImageKindFromExtension(FileExtLower(fileName));
    window_.FileFlows().StartNewPicture(ImageKindType(kind), result.Width(), result.Height());
    TDocument& document = window_.Document();
    document.ReplacePicture(std::move(result));
    return true;
}

bool TMainPictureFiles::AskExportOptions(TImageKind kind, const TMonoBitmap& pixels,
                                         TSaveOptions& options) {
    if (!saveOptionsForm_->Ask(kind, pixels.Width(), pixels.Height()))
        return false;
    options.scalePercent = saveOptionsForm_->Scale();
    options.quality = saveOptionsForm_->Quality();
    return true;
}

} // namespace tessera
