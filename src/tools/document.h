// The editor's state: the one picture, how it is shown, and the current file. The main window
// owns one; tools, area operations and flows change it and it answers with a display image.
#pragma once
#include "common/colour_image.h"
#include "model/display_state.h"
#include "model/picture.h"
#include "model/render.h"

#include <functional>
#include <string>

namespace tessera {

struct TFileState {
    std::string name;         // full path; empty for an unnamed picture
    std::string type = "scr"; // extension without the dot, as last set
    bool modified = false;
    bool tapeMode = false;
};

class TDocument {
public:
    TDocument();

    TSpectrumPicture picture;
    TDisplayState display;
    TColourImage displayImage;
    TFileState file;
    TRect selection{0, 0, ScreenWidth, ScreenHeight};
    // While above zero, renders that are not forced are skipped.
    int paintLock = 0;
    // The current drawing tool, a code 0..24; 1 is freehand.
    int currentTool = 1;
    bool mouseButtonHeld = false;
    TRenderHooks renderHooks;

    // Called after the display image was rebuilt, and after the file state changed.
    std::function<void()> onDisplayChanged;
    std::function<void()> onFileStateChanged;

    // Mouse events on the paint box, in paint-box pixels; snapped here before any tool sees
    // them. A held button shows the cursor cross at snap rasters of 4 and more.
    void MouseDown(int x, int y, bool rightButton);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    // The last snapped mouse position.
    TPoint MousePosition() const { return mousePosition_; }

    // Re-dimensions the picture (all paper, default attributes); false for a refused size.
    bool NewPicture(int width, int height);
    void RenderPicture(bool force = false);
    // The export image: no grid, colours-off, flash exchange or markers.
    TColourImage PlainImage() const;

    // One tick of the flash timer.
    void FlashTick();
    void SetHighlightedCharacter(int code);
    void SetColoursOn(bool on);
    void SetColourGrid(bool on);
    void SetFlashingEffect(bool on) { display.flashingEffect = on; }
    // Ignored for n <= 0, n > 8 or the current zoom; true when the zoom changed.
    bool SetZoom(int n);
    // 8 while raster 8 is down or an inverter (tools 20..22) is current, else the snap raster.
    int Raster() const;
    TPoint SnapPoint(int x, int y) const;

    void SetCurrentFileName(const std::string& name);
    void SetCurrentFileType(const std::string& type);
    void SetModified(bool modified);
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
    void FileStateChanged();
    void TrackMouse(int x, int y);

    TPoint mousePosition_;
};

} // namespace tessera
