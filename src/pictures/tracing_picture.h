// A tracing picture: an ordinary picture (BMP, JPEG, GIF, PNG) shown with the picture being
// drawn, to copy a photo by hand. It lives beside the picture and is laid over the zoomed view
// only while that is painted, so it never reaches the picture, its undo, a copy or a file.
#pragma once
#include "common/colour_image.h"
#include "common/mono_bitmap.h"
#include "model/display_state.h"

#include <string>
#include <vector>

namespace tessera {

// Over: laid over every pixel. Under: shows through the paper pixels only, the ink stays.
enum class TTracingPlacement { Over, Under };
// FitPicture: stretched to the picture's size. ActualSize: one image pixel a picture pixel.
enum class TTracingScale { FitPicture, ActualSize };

constexpr int MaxTracingOpacity = 100;

struct TTracingOptions {
    bool shown = true;
    int opacity = 50; // percent, 0..MaxTracingOpacity
    TTracingPlacement placement = TTracingPlacement::Over;
    TTracingScale scale = TTracingScale::FitPicture;
    TPoint offset; // where the image's top-left corner lies on the picture, in picture pixels
    bool operator==(const TTracingOptions&) const = default;
};

class TTracingPicture {
public:
    // Decodes the file with the editor's own decoders; on failure the current image stays and
    // error says why, naming the file.
    bool Load(const std::string& fileName, std::string& error);
    // Takes an image already decoded, under a name for the dialog.
    void SetImage(TColourImage image, const std::string& fileName);
    void Clear();

    bool Loaded() const { return !image_.Empty(); }
    // Loaded and switched on.
    bool Visible() const { return Loaded() && options_.shown; }
    const std::string& FileName() const { return fileName_; }
    const TTracingOptions& Options() const { return options_; }
    // Clamps the opacity to 0..MaxTracingOpacity.
    void SetOptions(const TTracingOptions& options);

    // Lays the tracing picture over a part of the zoomed view of a picture with these pixels:
    // region holds the zoomed view's pixels from (x, y) on, as the canvas paints them.
    void Blend(TColourImage& region, int zoom, int x, int y, const TMonoBitmap& pixels) const;

private:
    // For each zoomed view position from first on, count of them: the image column or row
    // shown there on a picture extent pixels long, -1 where the image does not reach.
    std::vector<int> ImagePositions(int first, int count, int zoom, int pictureExtent,
                                    int imageExtent, int offset) const;

    TColourImage image_;
    std::string fileName_;
    TTracingOptions options_;
};

} // namespace tessera
