// A 32-bit colour image, one 0xAARRGGBB word per pixel, rows top-down without padding: the
// display image, export renderings and imported pictures. Its layout matches
// QImage::Format_RGB32 / Format_ARGB32 so the windows can show it without conversion.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace tessera {

constexpr uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) |
           (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}
constexpr int RedOf(uint32_t c) {
    return (c >> 16) & 0xFF;
}
constexpr int GreenOf(uint32_t c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(uint32_t c) {
    return c & 0xFF;
}

// Leaves pixels added by a plain resize as they lie in memory instead of zeroing them, so that
// the first touch of a large image's pages falls to whichever core writes them.
template <typename T> class TUnfilledAllocator : public std::allocator<T> {
public:
    static constexpr size_t HugePageBytes = size_t{2} << 20;

    template <typename U> struct rebind { using other = TUnfilledAllocator<U>; };
    TUnfilledAllocator() = default;
    template <typename U> TUnfilledAllocator(const TUnfilledAllocator<U>&) noexcept {}

    // Large images are laid on whole huge pages and marked for them: a fresh image then
    // faults in 2 MiB at a time instead of 4 KiB.
    T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        if (bytes < HugePageBytes)
            return std::allocator<T>::allocate(count);
        const size_t rounded = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
        void* place = std::aligned_alloc(HugePageBytes, rounded);
        if (!place)
            throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
        // Advice only: refused, the image works the same on small pages.
        (void)madvise(place, rounded, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(place);
    }
    void deallocate(T* place, size_t count) noexcept {
        if (count * sizeof(T) < HugePageBytes)
            std::allocator<T>::deallocate(place, count);
        else
            std::free(place);
    }

    template <typename U> void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args> void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

class TColourImage {
public:
    TColourImage() = default;
    TColourImage(int width, int height, uint32_t fill = Rgb(0, 0, 0)) {
        Resize(width, height, fill);
    }

    void Resize(int width, int height, uint32_t fill = Rgb(0, 0, 0)) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    }
    // The new size with the pixels left as they lie in memory, for a caller that writes every
    // one of them: a large image is not filled twice.
    void Reshape(int width, int height) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.resize(static_cast<size_t>(width_) * height_);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    uint32_t* Data() { return pixels_.data(); }
    const uint32_t* Data() const { return pixels_.data(); }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
    void Set(int x, int y, uint32_t colour) {
        if (Contains(x, y))
            Row(y)[x] = colour;
    }

    bool operator==(const TColourImage& other) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t, TUnfilledAllocator<uint32_t>> pixels_;
};

} // namespace tessera
