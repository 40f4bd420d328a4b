// The main window's part in the text tools, the settings and the options: the raster fonts,
// the Sinclair text buffer with its keys and commit, the Windows text dialog and stamps, the
// live previews, reading the settings at the first activation and writing them at the close.
#pragma once
#include "shell/settings.h"
#include "tools/sinclair_text_buffer.h"
#include "tools/sinclair_text_tool.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QWidget;

namespace tessera {

class TEditTextForm;
namespace editor {
class Tmainform;
} // namespace editor
class Toptionsform;
class Tsinclairfonttoolform;
class TSettingsStore;

class TMainTextTools : public QObject {
    Q_OBJECT
public:
    // keyArea is the picture area: the editing keys act only while it has the focus.
    TMainTextTools(editor::Tmainform& window, QWidget* keyArea);
    ~TMainTextTools() override;

    // Opens the text dialog when the Windows text tool is chosen; replaceable so window tests
    // never block on the modal dialog.
    std::function<bool()> editWindowsText;

    const TEditorSettings& Settings() const { return settings_; }
    const TRasterFonts& Fonts() const { return fonts_; }
    TSinclairTextTool& SinclairText() { return sinclair_; }
    TEditTextForm& EditTextForm() { return *editText_; }
    Tsinclairfonttoolform& SinclairFontToolForm() { return *sinclairForm_; }
    Toptionsform& OptionsForm() { return *options_; }
    const std::vector<QAction*>& ControlActions() const { return controlActions_; }

    // Settings: read at the first activation (then the fonts are loaded), written at the close.
    void ReadSettings();
    void WriteSettings();
    void ShowOptions();
    void LoadFonts();
    // Shows the picture, and later exports and imports, in these colours; kept in the settings.
    void SetDisplayPalette(const TDisplayColours& colours);

    // The tool bar chose a tool: the Windows text tool opens its dialog.
    void ToolChosen(int code);
    // A press on the picture: raw is the unsnapped picture point, snapped the tool's point.
    // True when a text tool handled it.
    bool MouseDown(TPoint raw, TPoint snapped);
    void MouseMove(TPoint snapped);
    // A typed character; true when the Sinclair text took it.
    bool TypeCharacter(int code);
    void Commit();
    // Both text previews, drawn as one of the document's preview painters.
    void DrawPreview(TDisplayRegion& display) const;
    // The editing keys act only with the Sinclair tool current and an origin set.
    void RefreshKeys();

private:
    void CreateControlActions(QWidget* keyArea);
    void Key(TTextKey key);
    void Repaint();
    void ApplySettings();
    TTextStroke StrokeSwitches() const;
    void ApplyWindowPlacement(const TWindowPlacement& placement);
    TWindowPlacement CurrentWindowPlacement() const;
    bool SinclairKeysActive() const;

    editor::Tmainform& window_;
    TEditorSettings settings_;
    TRasterFonts fonts_;
    TSinclairTextTool sinclair_;
    std::optional<TPoint> windowsTextAt_;
    TEditTextForm* editText_;
    Tsinclairfonttoolform* sinclairForm_;
    Toptionsform* options_;
    std::vector<QAction*> controlActions_;
};

} // namespace tessera
