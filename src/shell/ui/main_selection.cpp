// The main window's selection, overlay, area and clipboard commands and their tool windows.
#include "common/ui/tool_window.h"
#include "pictures/image_decode.h"
#include "pictures/ui/import_picture_form.h"
#include "pictures/ui/qt_colour_image.h"
#include "shell/ui/clipboard_exchange.h"
#include "shell/ui/main_form.h"
#include "shell/ui/new_file_form.h"
#include "tools/area_operations.h"
#include "tools/selection_commands.h"
#include "tools/ui/change_attributes_form.h"
#include "tools/ui/overlay_picture_form.h"
#include "tools/ui/roll_tools_form.h"
#include "tools/ui/selection_tools_form.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace tessera::editor {

void Tmainform::CreateSelectionControls() {
    selectionToolsForm_ = new Tselectiontoolsform(document_, this);
    rollToolsForm_ = new Trolltoolsform(document_, this);
    changeAttributesForm_ = new Tchangeattributesform(document_, this);
    overlayPictureForm_ = new Toverlaypictureform(this);
    clipboard_ = new TClipboardExchange(this);
    chooseOverlayType = [this](TSelectionMode& kind) { return overlayPictureForm_->Choose(kind); };
    importPastedBitmap = [this](const TColourImage& source, TSpectrumPicture& result) {
        // Made at the first paste and kept; the import's own topics come with its work.
        if (!pasteImportForm_)
            pasteImportForm_ = new Timportpictureform(this);
        return pasteImportForm_->Execute(source, result);
    };

    const auto openButton = [this](QToolButton* button, QWidget* window) {
        button->setEnabled(true);
        connect(button, &QToolButton::clicked, window,
                [window, button] { ShowBeside(window, button); });
    };
    openButton(selectionToolsButton_, selectionToolsForm_);
    openButton(rollToolsButton_, rollToolsForm_);
    openButton(changeAttributesButton_, changeAttributesForm_);
    connect(disableSelectionButton_, &QToolButton::clicked, this,
            [this] { ToggleSelection(document_, false); });

    Tselectiontoolsform* form = selectionToolsForm_;
    connect(form, &Tselectiontoolsform::ToggleRequested, this,
            [this](bool on) { ToggleSelection(document_, on); });
    connect(form, &Tselectiontoolsform::FixBottomRightChanged, this,
            [this](bool down) { Action(TMenuCommand::FixBottomRightCorner)->setChecked(down); });
    connect(form, &Tselectiontoolsform::CreateOverlayRequested, this,
            &Tmainform::Menu_CreateOverlayClick);
    connect(form, &Tselectiontoolsform::SaveSelectionRequested, this,
            &Tmainform::Menu_SaveSelectionClick);
    connect(form, &Tselectiontoolsform::NewFromSelectionRequested, this,
            &Tmainform::Menu_NewFromSelectionClick);

    connect(clipboard_, &TClipboardExchange::PasteAvailabilityChanged, this,
            [this](bool spectrumGraphic, bool bitmap) {
                Action(TMenuCommand::PasteSpectrumGraphic)->setEnabled(spectrumGraphic);
                Action(TMenuCommand::PasteImage)->setEnabled(bitmap);
            });
    Action(TMenuCommand::PasteSpectrumGraphic)->setEnabled(clipboard_->CanPasteSpectrumGraphic());
    Action(TMenuCommand::PasteImage)->setEnabled(clipboard_->CanPasteBitmap());

    overFloatingOverlay = [this](TPoint p) { return document_.OverFloatingOverlay(p); };
    document_.selectionChanged.Add([this] { SelectionChanged(); });
    SelectionChanged();
}

void Tmainform::SelectionChanged() {
    const TSelectionMode mode = document_.SelectionMode();
    const bool on = mode != TSelectionMode::None;
    const bool overlay = IsOverlayMode(mode);
    const bool selection = mode == TSelectionMode::Selection;
    using C = TMenuCommand;
    Action(C::ToggleSelection)->setChecked(on);
    for (C command : {C::Copy, C::Cut, C::AdjustSelection, C::CreateOverlay})
        Action(command)->setEnabled(on);
    for (C command : {C::MergeOverlay, C::DeleteOverlay, C::RotateOverlay90, C::RotateOverlay180,
                      C::RotateOverlay270})
        Action(command)->setEnabled(overlay);
    Action(C::FixBottomRightCorner)->setEnabled(selection);
    Action(C::NewFromSelection)->setEnabled(selection);
    Action(C::SaveSelection)->setEnabled(on && document_.IsCellAligned());
    disableSelectionButton_->setEnabled(on);
    selectionToolsForm_->Refresh();
}

// ---- Selection menu ----

void Tmainform::Menu_SelectAllClick() {
    SelectAll(document_);
}

void Tmainform::Menu_ToggleSelectionClick() {
    // The item's check mark has already flipped: checked means a selection is wanted.
    ToggleSelection(document_, Action(TMenuCommand::ToggleSelection)->isChecked());
}

void Tmainform::Menu_AdjustSelectionClick() {
    AdjustSelection(document_);
}

void Tmainform::Menu_CreateOverlayClick() {
    TSelectionMode kind = TSelectionMode::ColourOverlay;
    if (chooseOverlayType && chooseOverlayType(kind))
        CreateOverlay(document_, kind);
}

void Tmainform::Menu_MergeOverlayClick() {
    MergeOverlayCommand(document_);
}

void Tmainform::Menu_DeleteOverlayClick() {
    DeleteOverlay(document_);
}

void Tmainform::Menu_FixBottomRightCornerClick() {
    selectionToolsForm_->SetFixBottomRight(Action(TMenuCommand::FixBottomRightCorner)->isChecked());
}

void Tmainform::Menu_RotateOverlay90clockwizeClick() {
    RotateOverlayCommand(document_, 90);
}

void Tmainform::Menu_RotateOverlayby180Click() {
    RotateOverlayCommand(document_, 180);
}

void Tmainform::Menu_RotateOverlay270clockwizeClick() {
    RotateOverlayCommand(document_, 270);
}

void Tmainform::Menu_SaveSelectionClick() {
    flows_->SaveSelectionCommand();
}

void Tmainform::Menu_NewFromSelectionClick() {
    flows_->NewFromSelectionCommand(*newFileForm_);
}

// ---- clipboard ----

void Tmainform::copy_buttonClick() {
    if (document_.SelectionMode() != TSelectionMode::None)
        clipboard_->Copy(document_);
}

void Tmainform::cut_buttonClick() {
    if (document_.SelectionMode() != TSelectionMode::None)
        clipboard_->Cut(document_);
}

void Tmainform::internalpaste_buttonClick() {
    if (!clipboard_->PasteSpectrumGraphic(document_))
        dialogs_->ShowMessage("Error reading clipboard data!");
}

void Tmainform::externalpaste_buttonClick() {
    TColourImage source;
    if (ClipboardColourImage(source))
        PasteColourImage(source);
}

void Tmainform::PasteColourImage(const TColourImage& source) {
    TSpectrumPicture converted;
    if (importPastedBitmap && importPastedBitmap(source, converted))
        PasteConvertedBitmap(document_, converted, "Paste Image");
}

void Tmainform::PasteImageFile(const std::string& fileName) {
    TColourImage source;
    std::string error;
    if (!LoadImageFile(fileName, source, error)) {
        dialogs_->ShowMessage(error);
        return;
    }
    PasteColourImage(source);
}

// ---- area operations ----

void Tmainform::invertarea_buttonClick() {
    RunPixelOperation(document_, TAreaOperation::Invert);
}

void Tmainform::erasearea_buttonClick() {
    RunPixelOperation(document_, TAreaOperation::Erase);
}

void Tmainform::fliphorizontal_buttonClick() {
    RunPixelOperation(document_, TAreaOperation::FlipHorizontal);
}

void Tmainform::flipvertical_buttonClick() {
    RunPixelOperation(document_, TAreaOperation::FlipVertical);
}

void Tmainform::invertattrarea_buttonClick() {
    RunAttributeOperation(document_, TAreaOperation::Invert);
}

void Tmainform::eraseattrarea_buttonClick() {
    RunAttributeOperation(document_, TAreaOperation::Erase);
}

void Tmainform::fliphorizontalattr_buttonClick() {
    RunAttributeOperation(document_, TAreaOperation::FlipHorizontal);
}

void Tmainform::flipverticalattr_buttonClick() {
    RunAttributeOperation(document_, TAreaOperation::FlipVertical);
}

} // namespace tessera::editor
