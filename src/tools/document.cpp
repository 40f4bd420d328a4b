#include "tools/document.h"

#include "model/status_text.h"
#include "tools/selection_frames.h"
#include "tools/stroke_attributes.h"

namespace tessera {

TDocument::TDocument() {
    NewPicture(ScreenWidth, ScreenHeight);
}

bool TDocument::NewPicture(int width, int height) {
    if (!picture.NewPicture(width, height))
        return false;
    displayImage.Resize(width, height);
    strokeMask.Resize(width, height);
    display.highlightedCharacter = NoHighlightedCharacter;
    selection = {0, 0, width, height};
    selectionMode = TSelectionMode::None;
    overlay = {};
    dragOffset_.reset();
    SelectionChanged();
    RenderPicture();
    SaveUndo();
    return true;
}

void TDocument::SelectTool(int code) {
    currentTool = code;
    toolPoints.Clear();
    RenderPicture();
}

void TDocument::SetDrawingColours(const TDrawingColours& colours) {
    drawing.colours = colours;
    if (onDrawingColoursChanged)
        onDrawingColoursChanged();
}

void TDocument::SetDrawingModes(const TDrawingModes& modes) {
    const bool shown =
        modes.filling != drawing.modes.filling || modes.inverse != drawing.modes.inverse;
    drawing.modes = modes;
    if (onDrawingModesChanged)
        onDrawingModesChanged();
    if (shown)
        RenderPicture();
}

void TDocument::StartChange() {
    SetModified(true);
    SaveUndo();
}

void TDocument::SaveUndo() {
    undo.Take(picture, selection, selectionMode, overlay);
}

void TDocument::ApplyStrokeAttributes() {
    tessera::ApplyStrokeAttributes(picture, strokeMask, stroke.colours);
}

void TDocument::RenderPicture(bool force) {
    if (paintLock > 0 && !force)
        return;
    // The inverters and the Sinclair text tool show their own marks instead of the cross.
    const bool cross = !IsInverterTool(currentTool) && currentTool != SinclairTextTool;
    // Built per render so a moved document never draws through a stale pointer.
    TRenderHooks hooks = renderHooks;
    hooks.drawFrames = [this](TColourImage& image) {
        DrawSelectionFrames(selectionMode, selection, overlay, display, image);
    };
    hooks.drawToolPreview = [this](TColourImage& image) {
        if (const TTool* tool = tools.Find(currentTool))
            tool->DrawPreview(*this, image);
    };
    tessera::RenderPicture(IsOverlayMode(selectionMode) ? ShownPicture() : picture, display, false,
                           IsCharacterSetType(), cross, hooks, displayImage);
    if (onDisplayChanged)
        onDisplayChanged();
}

TColourImage TDocument::PlainImage() const {
    TColourImage image;
    tessera::RenderPicture(IsOverlayMode(selectionMode) ? ShownPicture() : picture, display, true,
                           false, false, {}, image);
    return image;
}

void TDocument::FlashTick() {
    if (display.flashPhase || display.flashingEffect) {
        display.flashPhase = !display.flashPhase;
        RenderPicture();
    }
}

void TDocument::SetHighlightedCharacter(int code) {
    if (code == display.highlightedCharacter)
        return;
    display.highlightedCharacter = code;
    RenderPicture();
}

void TDocument::SetColoursOn(bool on) {
    display.coloursOn = on;
    RenderPicture();
}

void TDocument::SetColourGrid(bool on) {
    display.colourGrid = on;
    RenderPicture();
}

bool TDocument::SetZoom(int n) {
    if (n <= 0 || n > MaxZoom || n == display.zoom)
        return false;
    display.zoom = n;
    RenderPicture();
    return true;
}

int TDocument::Raster() const {
    // The three inverters work on whole cells.
    return display.raster8 || IsInverterTool(currentTool) ? 8 : display.snapRaster;
}

TPoint TDocument::SnapPoint(int x, int y) const {
    return tessera::SnapPoint(x, y, display.zoom, Raster());
}

void TDocument::TrackMouse(int x, int y) {
    mousePosition_ = SnapPoint(x, y);
    if (mouseButtonHeld)
        display.cursorCross = Raster() >= 4 ? mousePosition_ : TPoint{-1, -1};
}

void TDocument::MouseDown(int x, int y, bool rightButton) {
    mouseButtonHeld = true;
    TrackMouse(x, y);
    if (OverFloatingOverlay(mousePosition_)) {
        // A press on a floating overlay drags it, whatever the tool.
        dragOffset_ = TPoint{mousePosition_.x - selection.left, mousePosition_.y - selection.top};
        RenderPicture();
        return;
    }
    stroke.Begin(drawing, rightButton);
    if (TTool* tool = tools.Find(currentTool))
        tool->Press(*this, mousePosition_);
    RenderPicture();
}

void TDocument::MouseMove(int x, int y) {
    TrackMouse(x, y);
    if (!mouseButtonHeld)
        return;
    if (dragOffset_) {
        const TRect& r = selection;
        SetRectangle({mousePosition_.x - dragOffset_->x, mousePosition_.y - dragOffset_->y,
                      mousePosition_.x - dragOffset_->x + r.Width(),
                      mousePosition_.y - dragOffset_->y + r.Height()});
        return;
    }
    if (TTool* tool = tools.Find(currentTool))
        tool->Move(*this, mousePosition_);
    RenderPicture();
}

void TDocument::MouseUp(int x, int y) {
    TrackMouse(x, y);
    const bool wasHeld = mouseButtonHeld;
    mouseButtonHeld = false;
    display.cursorCross = {-1, -1};
    const bool dragged = dragOffset_.has_value();
    dragOffset_.reset();
    if (TTool* tool = wasHeld && !dragged ? tools.Find(currentTool) : nullptr)
        tool->Release(*this, mousePosition_);
    RenderPicture();
}

void TDocument::SetCurrentFileName(const std::string& name) {
    file.name = name;
    FileStateChanged();
}

void TDocument::SetCurrentFileType(const std::string& type) {
    file.type = !type.empty() && type.front() == '.' ? type.substr(1) : type;
    FileStateChanged();
}

void TDocument::SetModified(bool modified) {
    file.modified = modified;
    FileStateChanged();
}

void TDocument::ReplacePicture(TSpectrumPicture loaded) {
    {
        TPaintLock lock(*this);
        NewPicture(loaded.Width(), loaded.Height());
        picture = std::move(loaded);
        // Undo cannot go back past a load.
        toolPoints.Clear();
        SaveUndo();
    }
    RenderPicture();
}

void TDocument::SetTapeMode(bool on) {
    file.tapeMode = on;
    FileStateChanged();
}

bool TDocument::IsCharacterSetType() const {
    return IsCharacterSetFileType(file.type);
}

std::string TDocument::FileNameLine() const {
    return "[" + (file.name.empty() ? std::string("<noname>") : file.name) + "]";
}

std::string TDocument::FileTypeText() const {
    return "*." + file.type + "-file";
}

void TDocument::FileStateChanged() {
    if (onFileStateChanged)
        onFileStateChanged();
}

} // namespace tessera
