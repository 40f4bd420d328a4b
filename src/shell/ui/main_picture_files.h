// The main window's part in ordinary picture files: opening a BMP, JPEG, GIF or PNG file runs
// the import dialog and starts a new picture with its result; saving one asks the export
// options first, and so does saving data for programs (asm, h, bin). The dialogs are created
// once and reused, so their settings persist. A picture load that takes longer than a moment
// shows its progress with a Cancel button over the window.
#pragma once
#include "common/colour_image.h"
#include "common/progress_pacer.h"
#include "model/picture.h"
#include "pictures/image_decode.h"
#include "pictures/picture_kinds.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace tessera {

class Tcodeexportform;
class Timportpictureform;
namespace editor {
class Tmainform;
} // namespace editor
class Tsaveoptionsform;

class TMainPictureFiles : public QObject {
public:
    static constexpr int ExportHelpContext = 410;
    static constexpr int ImportHelpContext = 420;

    // Plugs the image kinds into the window's file flows.
    explicit TMainPictureFiles(editor::Tmainform& window);

    Timportpictureform& ImportForm() { return *importForm_; }
    Tsaveoptionsform& SaveOptionsForm() { return *saveOptionsForm_; }
    Tcodeexportform& CodeExportForm() { return *codeExportForm_; }

    // Opens an image file into a new picture; true when the user confirmed the import.
    bool OpenImage(const std::string& fileName);
    // How soon a long load shows its progress dialog and how often the windows repaint.
    void SetProgressTiming(TProgressTiming timing) { progressTiming_ = timing; }

    // The export options for a picture of pixels' size; false when cancelled.
    bool AskExportOptions(TImageKind kind, const TMonoBitmap& pixels, TSaveOptions& options);

private:
    // The kind's opener and options question, by what its row says it is.
    void PlugIn(const TPictureKindRow& row);
    std::unique_ptr<TProgress> StartLoadProgress(const std::string& fileName);

    editor::Tmainform& window_;
    Timportpictureform* importForm_ = nullptr;
    Tsaveoptionsform* saveOptionsForm_ = nullptr;
    Tcodeexportform* codeExportForm_ = nullptr;
    TProgressTiming progressTiming_;
};

} // namespace tessera
