#include "shell/ui/main_text_tools.h"

#include "common/ui/tool_window.h"

#include "common/ui/help_context.h"
#include "shell/ui/main_form.h"
#include "shell/ui/options_form.h"
#include "shell/ui/settings_store.h"
#include "tools/document_edit.h"
#include "tools/fill_patterns.h"
#include "tools/ui/edit_text_form.h"
#include "tools/ui/sinclair_font_tool_form.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace tessera {

namespace {

struct TControlItem {
    const char* name;
    const char* shortcut;
    std::optional<TTextKey> key; // none: the commit
};

const TControlItem ControlItems[] = {
    {"control_Left", "Left", TTextKey::Left},
    {"control_Right", "Right", TTextKey::Right},
    {"control_Home", "Home", TTextKey::Home},
    {"control_End", "End", TTextKey::End},
    {"control_Up", "Up", TTextKey::Up},
    {"control_Down", "Down", TTextKey::Down},
    {"control_Backspace", "Backspace", TTextKey::Backspace},
    {"control_Delete", "Del", TTextKey::Delete},
    {"control_CtrlHome", "Ctrl+Home", TTextKey::CtrlHome},
    {"control_CtrlEnd", "Ctrl+End", TTextKey::CtrlEnd},
    {"control_CtrlEnter", "Ctrl+Return", TTextKey::NewLine},
    {"control_AltEnter", "Alt+Return", TTextKey::NewLine},
    {"control_ShiftEnter", "Shift+Return", TTextKey::NewLine},
    {"control_Enter", "Return", std::nullopt},
};

// The fill patterns' defaults name their values in the settings.
std::vector<TFillPattern> DefaultPatterns() {
    std::vector<TFillPattern> patterns;
    for (int i = 0; i < FillPatternCount; ++i)
        patterns.push_back(DefaultFillPattern(i));
    return patterns;
}

} // namespace

TMainTextTools::TMainTextTools(editor::Tmainform& window, QWidget* keyArea)
    : QObject(&window), window_(window), settings_(DefaultEditorSettings(DefaultPatterns())),
      editText_(new TEditTextForm(&window)),
      sinclairForm_(new Tsinclairfonttoolform(sinclair_.settings, &window)),
      options_(new Toptionsform([this]() -> TDialogs& { return window_.Dialogs(); }, &window)) {
    editWindowsText = [this] { return editText_->EditText(); };
    CreateControlActions(keyArea);
    connect(sinclairForm_, &Tsinclairfonttoolform::settingsChanged, this, [this] { Repaint(); });
    connect(editText_, &TEditTextForm::directionChanged, this, [this] { Repaint(); });
    LoadFonts();
    RefreshKeys();
}

TMainTextTools::~TMainTextTools() = default;

namespace {
// The keys of the Sinclair text tool share its topic.
constexpr int SinclairTextHelpContext = 2710;
} // namespace

void TMainTextTools::CreateControlActions(QWidget* keyArea) {
    for (const TControlItem& item : ControlItems) {
        auto* action = new QAction(QString::fromLatin1(item.name).mid(8), keyArea);
        action->setObjectName(QString::fromLatin1(item.name));
        SetHelpContext(action, SinclairTextHelpContext);
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        // Only while the picture area has the keyboard focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        keyArea->addAction(action);
        window_.ControlMenu()->addAction(action);
        const std::optional<TTextKey> key = item.key;
        connect(action, &QAction::triggered, this, [this, key] {
            if (!SinclairKeysActive())
                return;
            if (key)
                Key(*key);
            else
                Commit();
        });
        controlActions_.push_back(action);
    }
}

bool TMainTextTools::SinclairKeysActive() const {
    return window_.Document().currentTool == SinclairTextTool && sinclair_.AcceptsKeys();
}

void TMainTextTools::RefreshKeys() {
    // Disabled shortcuts leave the keys to the picture area (scrolling) for the other tools.
    const bool active = SinclairKeysActive();
    for (QAction* action : controlActions_)
        action->setEnabled(active);
}

void TMainTextTools::Repaint() {
    window_.Document().RenderPicture();
}

// ---- settings and options ----

void TMainTextTools::LoadFonts() {
    for (int slot = 0; slot < FontSlotCount; ++slot)
        fonts_.bySlot[slot] = LoadFontFile(settings_.fontPaths[slot]);
    fonts_.widthTable = settings_.widthTable;
}

// Display options, the attribute line thickness and the fill patterns into the document.
void TMainTextTools::ApplySettings() {
    TDocument& document = window_.Document();
    document.display.showPictureLimits = settings_.showPictureLimits;
    document.display.showOverlayAttributeLimits = settings_.showOverlayAttributeLimits;
    document.display.showOverlayPixelLimits = settings_.showOverlayPixelLimits;
    TDrawingModes modes = document.drawing.modes;
    modes.attributeLineThickness = settings_.attributeLineThickness;
    document.SetDrawingModes(modes);
    document.SetUndoLevels(settings_.undoLevels);
    SetActiveDisplayPalette(settings_.displayPalette);
    for (int i = 0; i < FillPatternCount && i < static_cast<int>(settings_.fillPatterns.size());
         ++i)
        document.drawing.fillPatterns.SetPattern(i, settings_.fillPatterns[i]);
}

void TMainTextTools::SetDisplayPalette(const TDisplayColours& colours) {
    settings_.displayPalette = colours;
    SetActiveDisplayPalette(colours);
    Repaint();
}

void TMainTextTools::ReadSettings() {
    TSettingsStore().Read(settings_, DefaultPatterns());
    ApplySettings();
    window_.SetZoom(settings_.zoomFactor);
    window_.SetRaster(settings_.rasterSize);
    LoadFonts();
    ApplyWindowPlacement(settings_.mainWindow);
    Repaint();
}

void TMainTextTools::WriteSettings() {
    const TDocument& document = window_.Document();
    settings_.showPictureLimits = document.display.showPictureLimits;
    settings_.showOverlayAttributeLimits = document.display.showOverlayAttributeLimits;
    settings_.showOverlayPixelLimits = document.display.showOverlayPixelLimits;
    settings_.zoomFactor = window_.GetZoom();
    settings_.rasterSize = document.display.snapRaster;
    settings_.attributeLineThickness = document.drawing.modes.attributeLineThickness;
    for (int i = 0; i < FillPatternCount; ++i)
        settings_.fillPatterns[i] = document.drawing.fillPatterns.Pattern(i);
    settings_.mainWindow = CurrentWindowPlacement();
    TSettingsStore().Write(settings_, DefaultPatterns());
}

void TMainTextTools::ShowOptions() {
    TDocument& document = window_.Document();
    settings_.showPictureLimits = document.display.showPictureLimits;
    settings_.showOverlayAttributeLimits = document.display.showOverlayAttributeLimits;
    settings_.showOverlayPixelLimits = document.display.showOverlayPixelLimits;
    settings_.attributeLineThickness = document.drawing.modes.attributeLineThickness;
    for (int i = 0; i < FillPatternCount; ++i)
        settings_.fillPatterns[i] = document.drawing.fillPatterns.Pattern(i);
    options_->Edit(settings_);
    ApplySettings();
    LoadFonts();
    Repaint();
}

void TMainTextTools::ApplyWindowPlacement(const TWindowPlacement& placement) {
    if (placement.state) {
        const Qt::WindowStates states[] = {Qt::WindowNoState, Qt::WindowMinimized,
                                           Qt::WindowMaximized};
        window_.setWindowState(states[*placement.state]);
    }
    if (placement.left)
        window_.move(*placement.left, window_.y());
    if (placement.top)
        window_.move(window_.x(), *placement.top);
    if (placement.width)
        window_.resize(*placement.width, window_.height());
    if (placement.height)
        window_.resize(window_.width(), *placement.height);
    // A place stored on a screen that is gone, or larger than this one, comes back on it.
    if (window_.windowState() == Qt::WindowNoState)
        KeepOnScreen(&window_);
}

TWindowPlacement TMainTextTools::CurrentWindowPlacement() const {
    const Qt::WindowStates states = window_.windowState();
    const int state = states & Qt::WindowMinimized   ? WindowStateMinimised
                      : states & Qt::WindowMaximized ? WindowStateMaximised
                                                     : WindowStateNormal;
    // The normal position and size, so a maximised window comes back to them when restored.
    const QRect normal = state == WindowStateNormal ? QRect(window_.pos(), window_.size())
                                                    : QRect(window_.normalGeometry().topLeft(),
                                                            window_.normalGeometry().size());
    return {state, normal.x(), normal.y(), normal.width(), normal.height()};
}

// ---- the tools ----

void TMainTextTools::ToolChosen(int code) {
    windowsTextAt_.reset();
    if (code == WindowsTextTool && editWindowsText)
        editWindowsText();
    RefreshKeys();
    Repaint();
}

bool TMainTextTools::MouseDown(TPoint raw, TPoint snapped) {
    TDocument& document = window_.Document();
    if (document.currentTool == SinclairTextTool) {
        sinclair_.SetOrigin(raw);
        RefreshKeys();
        Repaint();
        return true;
    }
    if (document.currentTool != WindowsTextTool)
        return false;
    // The rubber band shows again at the next move; over the stamp it would invert it.
    windowsTextAt_.reset();
    // The document took the stroke's switches and colours at the press.
    TEdit edit = document.BeginEdit(ToolEditName(WindowsTextTool));
    editText_->Text().Click(edit.Pixels(), edit.StrokeMask(), snapped, StrokeSwitches());
    return true;
}

TTextStroke TMainTextTools::StrokeSwitches() const {
    const TStroke& stroke = window_.Document().stroke;
    return {stroke.inverse, stroke.filling, stroke.pixels};
}

void TMainTextTools::MouseMove(TPoint snapped) {
    if (window_.Document().currentTool != WindowsTextTool)
        return;
    windowsTextAt_ = snapped;
    Repaint();
}

bool TMainTextTools::TypeCharacter(int code) {
    // Codes past 255 have no glyph; control codes have their own keys.
    if (!SinclairKeysActive() || code < 32 || code == 127 || code > 255)
        return false;
    sinclair_.buffer.Insert(static_cast<char>(code));
    Repaint();
    return true;
}

void TMainTextTools::Key(TTextKey key) {
    sinclair_.buffer.ApplyKey(key);
    Repaint();
}

void TMainTextTools::Commit() {
    TDocument& document = window_.Document();
    if (!sinclair_.AcceptsKeys())
        return;
    // Enter writes as the left button would draw: the drawing colours and switches of now.
    document.stroke.Begin(document.drawing, false);
    TEdit edit = document.BeginEdit(ToolEditName(SinclairTextTool));
    sinclair_.Commit(edit.Pixels(), edit.StrokeMask(), fonts_, StrokeSwitches());
}

void TMainTextTools::DrawPreview(TDisplayRegion& display) const {
    const TDocument& document = window_.Document();
    // As the left button or Enter would write now.
    TStroke stroke;
    stroke.Begin(document.drawing, false);
    const TTextStroke switches{stroke.inverse, stroke.filling, stroke.pixels};
    if (document.currentTool == SinclairTextTool)
        sinclair_.DrawPreview(display, document.Picture(), document.display, stroke.colours, fonts_,
                              switches);
    else if (document.currentTool == WindowsTextTool && windowsTextAt_)
        editText_->Text().DrawPreview(display, document.Picture(), document.display, stroke.colours,
                                      *windowsTextAt_, switches);
}

} // namespace tessera
