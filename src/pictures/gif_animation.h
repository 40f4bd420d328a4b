// Animated GIFs written frame by frame, so that a long animation never holds more than two
// frames: each frame stores only the rectangle that changed since the one before, with the
// pixels inside it that did not change left transparent, and a frame that changed nothing
// lengthens the one before it. Colours are the sixteen display colours (any other colour
// takes the nearest).
#pragma once
#include "common/colour_image.h"

#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

namespace tessera {

class TGifAnimation {
public:
    TGifAnimation() = default;
    ~TGifAnimation();
    TGifAnimation(const TGifAnimation&) = delete;
    TGifAnimation& operator=(const TGifAnimation&) = delete;

    // Starts an animation of that size that repeats forever, written into out (cleared).
    bool Begin(int width, int height, std::vector<uint8_t>& out, std::string& error);
    // A frame that shows the whole image (the animation's size) for delay centiseconds.
    bool AddFrame(const TColourImage& image, int delay, std::string& error);
    // A frame that changes only part of the picture: part placed at left, top.
    bool AddPart(const TColourImage& part, int left, int top, int delay, std::string& error);
    // Writes what is pending and closes the file; out then holds the whole GIF.
    bool Finish(std::string& error);

    int FramesWritten() const { return framesWritten_; }

private:
    struct TPending {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> indexes;
        int delay = 0;
        bool present = false;
    };
    bool Changed(const TColourImage& image, int& left, int& top, int& right, int& bottom) const;
    bool WritePending();
    void Abandon();

    GifFileType* gif_ = nullptr;
    TColourImage canvas_;
    TPending pending_;
    int framesWritten_ = 0;
};

} // namespace tessera
