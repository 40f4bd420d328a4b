#include "tools/document.h"

#include "model/status_text.h"
#include "tools/document_edit.h"
#include "tools/selection_frames.h"

namespace tessera {

TDocument::TDocument() {
    NewPicture(ScreenWidth, ScreenHeight);
}

bool TDocument::NewPicture(int width, int height, const TScreenMode& mode) {
    if (!picture_.NewPicture(width, height, mode))
        return false;
    strokeMask_.Resize(width, height);
    display.highlightedCharacter = NoHighlightedCharacter;
    selection_ = {0, 0, width, height};
    selectionMode_ = TSelectionMode::None;
    overlay_ = {};
    dragOffset_.reset();
    SelectionChanged();
    RenderPicture();
    StartNewHistory();
    return true;
}

void TDocument::SelectTool(int code) {
    currentTool = code;
    toolPoints.Clear();
    RenderPicture();
}

void TDocument::SetDrawingColours(const TDrawingColours& colours) {
    drawing.colours = colours;
    drawingColoursChanged();
}

void TDocument::SetDrawingModes(const TDrawingModes& modes) {
    const bool shown =
        modes.filling != drawing.modes.filling || modes.inverse != drawing.modes.inverse;
    drawing.modes = modes;
    drawingModesChanged();
    if (shown)
        RenderPicture();
}

TEdit TDocument::BeginEdit(std::string name) {
    MarkEdited();
    history_.Open(std::move(name), picture_, CurrentSelectionState());
    historyChanged();
    return TEdit(*this);
}

TEdit TDocument::ContinueEdit(std::string name) {
    if (!history_.IsOpen())
        return BeginEdit(std::move(name));
    return TEdit(*this);
}

void TDocument::RecordSelectionStep(std::string name) {
    history_.Open(std::move(name), picture_, CurrentSelectionState());
    historyChanged();
}

void TDocument::SetUndoLevels(int levels) {
    history_.SetLimits(levels, DefaultUndoMemory);
    historyChanged();
}

void TDocument::StartNewHistory() {
    history_.Reset(picture_);
    historyChanged();
}

void TDocument::Undo() {
    TSelectionState state = CurrentSelectionState();
    if (history_.Undo(picture_, state))
        RestoreSelectionState(std::move(state));
    AfterHistoryMove();
}

void TDocument::Redo() {
    TSelectionState state = CurrentSelectionState();
    if (history_.Redo(picture_, state))
        RestoreSelectionState(std::move(state));
    AfterHistoryMove();
}

void TDocument::AfterHistoryMove() {
    const bool modified = !savedPosition_ || history_.Position() != *savedPosition_;
    if (modified != file.modified) {
        file.modified = modified;
        FileStateChanged();
    }
    {
        TPaintLock lock(*this);
        dragOffset_.reset();
        toolPoints.Clear();
    }
    SelectionChanged();
    historyChanged();
    RenderPicture();
}

void TDocument::RenderPicture(TRenderDemand demand) {
    if (paintLock > 0 && demand == TRenderDemand::UnlessLocked)
        return;
    const TRect& view = display.visibleArea;
    const bool inView = view.Width() > 0 && view.Height() > 0;
    RenderArea(inView ? view : TRect{0, 0, picture_.Width(), picture_.Height()}, displayImage);
    displayChanged();
}

TDisplayRegion TDocument::RenderRegion(const TRect& area) {
    TDisplayRegion region;
    RenderArea(area, region);
    return region;
}

void TDocument::RenderArea(const TRect& area, TDisplayRegion& region) {
    // Built per render so a moved document never draws through a stale pointer.
    TRenderHooks hooks;
    hooks.drawFrames = [this](TDisplayRegion& shown) {
        DrawSelectionFrames(selectionMode_, selection_, overlay_, display, shown);
    };
    hooks.drawToolPreview = [this](TDisplayRegion& shown) {
        if (const TTool* tool = tools.Find(currentTool))
            tool->DrawPreview(*this, shown);
        previewPainters(shown);
    };
    // The inverters and the Sinclair text tool show their own marks instead of the cross.
    const TRenderOptions options{.characterSet = IsCharacterSetType(),
                                 .cursorCross = !IsInverterTool(currentTool) &&
                                                currentTool != SinclairTextTool};
    if (!IsOverlayMode(selectionMode_)) {
        tessera::RenderRegion(WholePicture(picture_), display, options, hooks, area, region);
        return;
    }
    // A floating overlay is merged into a copy of the cells in view only.
    const TRect cells = CellsTouched(area, picture_.Width(), picture_.Height());
    TSpectrumPicture shown = CopyCells(picture_, cells);
    const TPoint origin{cells.left, cells.top};
    MergeOverlay(overlay_, selectionMode_, selection_, overlayOptions, shown, origin);
    tessera::RenderRegion({shown, origin, picture_.Width(), picture_.Height()}, display, options,
                          hooks, cells, region);
}

TColourImage TDocument::PlainImage() const {
    TColourImage image;
    tessera::RenderPicture(IsOverlayMode(selectionMode_) ? ShownPicture() : picture_, display,
                           {.plain = true}, {}, image);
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
    TPoint p = tessera::SnapPoint(x, y, display.zoom, Raster());
    // Down the picture, the inverters snap to its own cells, which may be fewer than 8 rows.
    if (IsInverterTool(currentTool))
        p.y = tessera::SnapPoint(x, y, display.zoom, picture_.CellHeight()).y;
    return p;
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
        dragOffset_ = TPoint{mousePosition_.x - selection_.left, mousePosition_.y - selection_.top};
        RenderPicture();
        return;
    }
    stroke.Begin(drawing, rightButton);
    if (TTool* tool = tools.Find(currentTool)) {
        // One render after the handler, not one more for the edit it made.
        TPaintLock lock(*this);
        tool->Press(*this, mousePosition_);
    }
    RenderPicture();
}

void TDocument::MouseMove(int x, int y) {
    TrackMouse(x, y);
    if (!mouseButtonHeld)
        return;
    if (dragOffset_) {
        const TRect& r = selection_;
        SetRectangle({mousePosition_.x - dragOffset_->x, mousePosition_.y - dragOffset_->y,
                      mousePosition_.x - dragOffset_->x + r.Width(),
                      mousePosition_.y - dragOffset_->y + r.Height()});
        return;
    }
    if (TTool* tool = tools.Find(currentTool)) {
        TPaintLock lock(*this);
        tool->Move(*this, mousePosition_);
    }
    RenderPicture();
}

void TDocument::MouseUp(int x, int y) {
    TrackMouse(x, y);
    const bool wasHeld = mouseButtonHeld;
    mouseButtonHeld = false;
    display.cursorCross = {-1, -1};
    const bool dragged = dragOffset_.has_value();
    dragOffset_.reset();
    if (TTool* tool = wasHeld && !dragged ? tools.Find(currentTool) : nullptr) {
        TPaintLock lock(*this);
        tool->Release(*this, mousePosition_);
    }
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
    savedPosition_.reset();
    if (!modified)
        savedPosition_ = history_.Position();
    FileStateChanged();
}

void TDocument::MarkEdited() {
    file.modified = true;
    FileStateChanged();
}

void TDocument::ReplacePicture(TSpectrumPicture loaded) {
    {
        TPaintLock lock(*this);
        NewPicture(loaded.Width(), loaded.Height());
        picture_ = std::move(loaded);
        // Undo cannot go back past a load.
        toolPoints.Clear();
        StartNewHistory();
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

void TDocument::ClearListeners() {
    for (TNotice<>* notice : {&displayChanged, &fileStateChanged, &drawingColoursChanged,
                              &drawingModesChanged, &selectionChanged, &historyChanged})
        notice->Clear();
    previewPainters.Clear();
    toolPoints.onChanged = nullptr;
}

void TDocument::FileStateChanged() {
    fileStateChanged();
}

} // namespace tessera
