// The editor's state: the one picture, how it is shown, and the current file. The main window
// owns one; tools, area operations and flows change it and it answers with a display image.
#pragma once
#include "common/colour_image.h"
#include "common/notice.h"
#include "model/display_state.h"
#include "model/picture.h"
#include "model/render.h"
#include "tools/drawing_state.h"
#include "tools/picture_overlay.h"
#include "tools/selection_mode.h"
#include "tools/stroke.h"
#include "tools/tool_codes.h"
#include "tools/tool_points.h"
#include "tools/tool_table.h"
#include "tools/undo_history.h"

#include <optional>
#include <random>
#include <string>

namespace tessera {

struct TFileState {
    std::string name;         // full path; empty for an unnamed picture
    std::string type = "scr"; // extension without the dot, as last set
    bool modified = false;
    bool tapeMode = false;
};

class TEdit;

// Whether a render waits for the paint lock to be released.
enum class TRenderDemand { UnlessLocked, EvenIfLocked };

class TDocument {
public:
    TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    // The picture, the selection and the overlay change only through an edit (BeginEdit) or
    // the selection calls below, so that every change is undoable and announced.
    const TSpectrumPicture& Picture() const { return picture_; }
    // The selection rectangle; in the overlay modes the floating overlay's frame.
    const TRect& Selection() const { return selection_; }
    TSelectionMode SelectionMode() const { return selectionMode_; }
    const TPictureOverlay& Overlay() const { return overlay_; }
    // The stroke mask (0 = marked) the stroke colours cells by.
    const TMonoBitmap& StrokeMask() const { return strokeMask_; }

    TDisplayState display;
    // The display of the part of the picture in view (display.visibleArea, widened to whole
    // cells), or of all of it while nothing is in view.
    TDisplayRegion displayImage;
    TFileState file;
    TOverlayOptions overlayOptions;
    // Where pasted and rotated overlays are placed; set by every copy and rotation.
    TPoint placementPoint;
    // While above zero, renders other than TRenderDemand::EvenIfLocked are skipped.
    int paintLock = 0;
    // The current drawing tool, a TToolCode; change it with SelectTool.
    int currentTool = FreehandTool;
    bool mouseButtonHeld = false;

    // Drawing: the pickers', switches' and palettes' values; the values of the stroke in
    // progress; the tool point list.
    TDrawingState drawing;
    TStroke stroke;
    TToolPoints toolPoints;
    TToolTable tools;
    // The spray's generator; seeded so a session replays alike.
    std::mt19937 random{20261212};

    // After the display image was rebuilt, and after the file state changed.
    TNotice<> displayChanged;
    TNotice<> fileStateChanged;
    // When a tool (the pipette) changed the drawing colours, and when the modes changed.
    TNotice<> drawingColoursChanged;
    TNotice<> drawingModesChanged;
    // When the selection mode or rectangle changed.
    TNotice<> selectionChanged;
    // When a step was added to, taken from or put back into the undo history.
    TNotice<> historyChanged;
    // Markers drawn over the display after the selection frames and the current tool's preview
    // (the text tools' previews).
    TNotice<TDisplayRegion&> previewPainters;
    // Drops every listener (an owner that dies before its document's users).
    void ClearListeners();

    // Mouse events on the paint box, in paint-box pixels; snapped here before any tool sees
    // them. A held button shows the cursor cross at snap rasters of 4 and more.
    void MouseDown(int x, int y, bool rightButton);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    // The last snapped mouse position.
    TPoint MousePosition() const { return mousePosition_; }

    // Makes code the current tool and empties the point list (an unfinished shape is dropped).
    void SelectTool(int code);
    void SetDrawingColours(const TDrawingColours& colours);
    // Toggling Filling or Inverse mode re-renders; Pixels and the line option do not.
    void SetDrawingModes(const TDrawingModes& modes);

    // Every change of the picture or the overlay: sets the modified flag and opens an undo
    // step named name (what the Edit menu's "Undo ..." says). The edit gives access to the
    // pixels, attributes, overlay and stroke mask, and renders once when it ends.
    [[nodiscard]] TEdit BeginEdit(std::string name);
    // The same edit again while the step it opened is still the newest (a freehand stroke's
    // moves); else a new one.
    [[nodiscard]] TEdit ContinueEdit(std::string name);
    // An undo step for a change of the selection alone (a new overlay, a dropped one): the
    // modified flag stays.
    void RecordSelectionStep(std::string name);

    // Undo puts back the state before the newest step, redo the state after the last undone
    // one; both empty the point list and render. A floating overlay that the step does not
    // hold is dropped, not merged, and the step's rectangle comes back exactly.
    void Undo();
    void Redo();
    const TUndoHistory& History() const { return history_; }
    // Levels of undo (1 keeps only the last step, as a single snapshot did).
    void SetUndoLevels(int levels);
    // Forgets every step: undo cannot go back past a load.
    void StartNewHistory();

    // Selection and overlay (document_selection.cpp). Mode None merges a floating overlay
    // (with the modified flag and a snapshot); Selection re-applies the rectangle; the overlay
    // modes cut an overlay out of the picture at the (clamped) rectangle.
    void SetMode(TSelectionMode mode);
    // Clamped to the picture in modes None and Selection; an overlay's frame keeps its size
    // and only takes r's top-left.
    void SetRectangle(const TRect& r);
    // Shows the overlay already filled in as kind, placed from the placement point.
    void PlaceOverlay(TSelectionMode kind);
    // Pasting as one undo step named name: a floating overlay is merged (setting the modified
    // flag), then pasted floats as kind from the placement point.
    void PasteOverlay(TPictureOverlay pasted, TSelectionMode kind, std::string name);
    // Left, top, width and height multiples of 8, and no transparent overlay.
    bool IsCellAligned() const;
    bool OverFloatingOverlay(TPoint p) const;

    // Re-dimensions the picture (all paper, default attributes), the stroke mask and the
    // display image, drops the selection mode to None and starts a new history; false for a
    // refused size.
    bool NewPicture(int width, int height, const TScreenMode& mode = ClassicMode);
    // Makes a loaded picture the document's: re-dimensioned to it, the tool's points dropped,
    // rendered, and a new history started.
    void ReplacePicture(TSpectrumPicture loaded);
    void RenderPicture(TRenderDemand demand = TRenderDemand::UnlessLocked);
    // The display of area as a render would show it now, whatever part displayImage holds.
    TDisplayRegion RenderRegion(const TRect& area);
    // The export image: a floating overlay merged; no grid, colours-off, flash exchange or
    // markers.
    TColourImage PlainImage() const;

    // One tick of the flash timer.
    void FlashTick();
    void SetHighlightedCharacter(int code);
    void SetColoursOn(bool on);
    void SetColourGrid(bool on);
    void SetFlashingEffect(bool on) { display.flashingEffect = on; }
    // Ignored for n <= 0, n > 8 or the current zoom; true when the zoom changed.
    bool SetZoom(int n);
    // 8 while raster 8 is down or an inverter tool is current, else the snap raster.
    int Raster() const;
    TPoint SnapPoint(int x, int y) const;

    void SetCurrentFileName(const std::string& name);
    void SetCurrentFileType(const std::string& type);
    // Clearing the flag marks the state shown now as the saved one: undo or redo back to it
    // clears the flag again. Setting it from outside the history (a change the history does
    // not hold) makes every state modified until the next clear.
    void SetModified(bool modified);
    // On while the picture is a block of the file blocks window's list.
    void SetTapeMode(bool on);
    bool IsCharacterSetType() const;
    // "[" + name + "]" or "[<noname>]".
    std::string FileNameLine() const;
    // "*." + type + "-file".
    std::string FileTypeText() const;

    // Increments the paint lock for its lifetime; compound operations render once at the end.
    class TPaintLock {
    public:
        explicit TPaintLock(TDocument& document) : document_(document) { ++document_.paintLock; }
        ~TPaintLock() { --document_.paintLock; }
        TPaintLock(const TPaintLock&) = delete;
        TPaintLock& operator=(const TPaintLock&) = delete;

    private:
        TDocument& document_;
    };

private:
    friend class TEdit;

    void FileStateChanged();
    // An edit within the history: modified, and the saved state stays known.
    void MarkEdited();
    TSelectionState CurrentSelectionState() const;
    // Takes the selection state back from undo or redo.
    void RestoreSelectionState(TSelectionState state);
    void AfterHistoryMove();
    void TrackMouse(int x, int y);
    void SelectionChanged();
    // The picture with a floating overlay merged, for the export.
    TSpectrumPicture ShownPicture() const;
    void RenderArea(const TRect& area, TDisplayRegion& region);

    // The offset of the press from the frame's top-left while an overlay is dragged.
    std::optional<TPoint> dragOffset_;

    TPoint mousePosition_;
    TSpectrumPicture picture_;
    TRect selection_{0, 0, ScreenWidth, ScreenHeight};
    TSelectionMode selectionMode_ = TSelectionMode::None;
    TPictureOverlay overlay_;
    TMonoBitmap strokeMask_;
    TUndoHistory history_;
    // The history's position when the picture was last saved or loaded.
    std::optional<uint64_t> savedPosition_;
};

} // namespace tessera
