// How close each import method comes to the picture it was given, and what it costs. The
// closeness is the mean CIEDE2000 difference between the picture and the result after both are
// blurred by a Gaussian of sigma 1 pixel in linear light (how the eye at normal distance mixes
// dithered pixels); lower is better. Each benchmark reports it as the counter "de2000". Every
// screen mode is measured at 256 x 192, Timex hi-res at 512 x 192 against the picture stretched
// across to that width.
#include "pictures/image_decode.h"
#include "pictures/import_conversion.h"
#include "pictures/linear_light.h"

#include <benchmark/benchmark.h>

#include "photo_like.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace tessera;

namespace {

constexpr int ScreenWidth = 256;
constexpr int ScreenHeight = 192;

struct TTestPicture {
    std::string name;
    TColourImage image;
};

// Hue around the centre, saturation growing outwards, on a mid grey.
TColourImage ColourWheel() {
    TColourImage image(ScreenWidth, ScreenHeight, Rgb(128, 128, 128));
    const double cx = ScreenWidth / 2.0, cy = ScreenHeight / 2.0, radius = 90;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy) / radius;
            if (r > 1)
                continue;
            const double hue = (std::atan2(dy, dx) / std::numbers::pi + 1) * 3; // 0..6
            const auto channel = [&](double offset) {
                const double h = std::fmod(hue + offset, 6.0);
                const double full = std::clamp(std::abs(h - 3) - 1, 0.0, 1.0);
                return static_cast<int>(std::lround(255 * (1 - r + r * full)));
            };
            image.Set(x, y, Rgb(channel(0), channel(4), channel(2)));
        }
    return image;
}

// A night sky over a sunset: the smooth dark gradients that posterise first.
TColourImage Sunset() {
    TColourImage image(ScreenWidth, ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y) {
        const double t = static_cast<double>(y) / (ScreenHeight - 1);
        const int r = static_cast<int>(10 + 230 * t * t), g = static_cast<int>(15 + 120 * t * t);
        const int b = static_cast<int>(60 + 40 * t - 60 * t * t);
        for (int x = 0; x < ScreenWidth; ++x)
            image.Set(x, y, Rgb(r, g, b));
    }
    return image;
}

// Two crossed colour ramps and a grey ramp below them.
TColourImage Gradients() {
    TColourImage image(ScreenWidth, ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) {
            if (y < 128)
                image.Set(x, y, Rgb(x, y * 2, 255 - x));
            else
                image.Set(x, y, Rgb(x, x, x));
        }
    return image;
}

std::vector<TTestPicture> LoadPictures() {
    std::vector<TTestPicture> pictures = {
        {"wheel", ColourWheel()}, {"sunset", Sunset()}, {"gradients", Gradients()}};
    // Made at build time from the image tool's built-in pictures, when it was there.
    for (const char* name : {"rose", "logo", "wizard", "granite"}) {
        TColourImage image;
        std::string error;
        if (LoadImageFile(std::string(TESSERA_BENCH_PICTURES) + "/" + name + ".png", image, error))
            pictures.push_back({name, std::move(image)});
    }
    return pictures;
}

const std::vector<TTestPicture>& Pictures() {
    static const std::vector<TTestPicture> pictures = LoadPictures();
    return pictures;
}

// ---- The measure -------------------------------------------------------------------------

using TPlane = std::vector<float>;
struct TLinearImage {
    int width = 0, height = 0;
    std::array<TPlane, 3> channel;
};

TLinearImage LinearImageOf(const TColourImage& image) {
    TLinearImage out{image.Width(), image.Height(), {}};
    for (TPlane& plane : out.channel)
        plane.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const TLinearColour c = LinearOf(image.At(x, y));
            for (int k = 0; k < 3; ++k)
                out.channel[k][static_cast<size_t>(y) * out.width + x] = c[k];
        }
    return out;
}

// Gaussian of sigma 1 across and down, the edges repeated.
void Blur(TLinearImage& image) {
    constexpr int Radius = 3;
    std::array<float, 2 * Radius + 1> weights{};
    float total = 0;
    for (int i = -Radius; i <= Radius; ++i)
        total += weights[i + Radius] = std::exp(-0.5f * static_cast<float>(i * i));
    for (float& w : weights)
        w /= total;
    const int w = image.width, h = image.height;
    for (TPlane& plane : image.channel) {
        TPlane across(plane.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int i = -Radius; i <= Radius; ++i)
                    sum += weights[i + Radius] *
                           plane[static_cast<size_t>(y) * w + std::clamp(x + i, 0, w - 1)];
                across[static_cast<size_t>(y) * w + x] = sum;
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int i = -Radius; i <= Radius; ++i)
                    sum += weights[i + Radius] *
                           across[static_cast<size_t>(std::clamp(y + i, 0, h - 1)) * w + x];
                plane[static_cast<size_t>(y) * w + x] = sum;
            }
    }
}

struct TLab {
    double l, a, b;
};

TLab LabOf(double r, double g, double b) {
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}
double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// CIEDE2000 with kL = kC = kH = 1.
double Ciede2000(const TLab& p, const TLab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lMean = (p.l + q.l) / 2, cMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean /= 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) +
                     0.24 * std::cos(Radians(2 * hMean)) + 0.32 * std::cos(Radians(3 * hMean + 6)) -
                     0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) +
                     rt * (dC / sc) * (dH / sh));
}

double BlurredDifference(const TColourImage& original, const TColourImage& converted) {
    TLinearImage a = LinearImageOf(original), b = LinearImageOf(converted);
    Blur(a);
    Blur(b);
    double sum = 0;
    const size_t count = a.channel[0].size();
    for (size_t i = 0; i < count; ++i)
        sum += Ciede2000(LabOf(a.channel[0][i], a.channel[1][i], a.channel[2][i]),
                         LabOf(b.channel[0][i], b.channel[1][i], b.channel[2][i]));
    return sum / static_cast<double>(count);
}

// ---- The benchmarks ----------------------------------------------------------------------

struct TVariant {
    std::string name;
    TImportMethod method;
    bool colours;
    TImportMode mode;
};

const std::vector<TVariant>& Variants() {
    static const std::vector<TVariant> variants = [] {
        std::vector<TVariant> v = {{"classic-colour", TImportMethod::Classic, true, {}},
                                   {"classic-mono", TImportMethod::Classic, false, {}}};
        for (const TImportMethodName& entry : ImportMethodNames)
            if (entry.method != TImportMethod::Classic)
                v.push_back({std::string(entry.name), entry.method, true, {}});
        // The other modes with the methods that suit photographs best.
        for (const std::string_view modeName : {"8x4", "8x2", "8x1", "ulaplus", "timex-hires"})
            for (const TImportMethod method :
                 {TImportMethod::Classic, TImportMethod::Best, TImportMethod::FloydSteinberg})
                v.push_back({std::string(modeName) + "/" + std::string(ImportMethodName(method)),
                             method, true, *ImportModeFromName(modeName)});
        return v;
    }();
    return variants;
}

TImportSettings SettingsOf(const TColourImage& image, const TVariant& variant) {
    TImportSettings s = StartImportSettings(image.Width(), image.Height(), {});
    s.method = variant.method;
    s.colours = variant.colours;
    s.mode = variant.mode;
    if (variant.mode.kind == TImportModeKind::TimexHires)
        s.width = TimexHiresWidth;
    return s;
}

// What the conversion is compared with: the picture itself, or where the mode stretched it
// (Timex hi-res), the stretched picture the conversion started from.
const TColourImage& Reference(const TColourImage& image, const TImportResult& result) {
    return result.adjusted.Width() == image.Width() ? image : result.adjusted;
}

// One picture: the time of a whole conversion (adjust, preview and picture) and its closeness.
void ConvertPicture(benchmark::State& state, const TVariant& variant, const TColourImage& image) {
    const TImportSettings settings = SettingsOf(image, variant);
    TImportResult result;
    for (auto _ : state) {
        ComputeImport(image, settings, true, true, result);
        benchmark::DoNotOptimize(result.picture.Attributes.data());
    }
    state.counters["de2000"] = BlurredDifference(Reference(image, result), result.preview);
}

// All pictures: the mean closeness over the set.
void ConvertAll(benchmark::State& state, const TVariant& variant) {
    double total = 0;
    for (auto _ : state) {
        total = 0;
        for (const TTestPicture& picture : Pictures()) {
            TImportResult result;
            ComputeImport(picture.image, SettingsOf(picture.image, variant), true, false, result);
            total += BlurredDifference(Reference(picture.image, result), result.preview);
        }
    }
    state.counters["de2000"] = total / static_cast<double>(Pictures().size());
}

void ConvertLarge(benchmark::State& state, const TVariant& variant) {
    static const TColourImage image = PhotoLike(4096, 3072);
    const TImportSettings settings = SettingsOf(image, variant);
    TImportResult result;
    for (auto _ : state) {
        ComputeImport(image, settings, true, true, result);
        benchmark::DoNotOptimize(result.picture.Attributes.data());
    }
}

const bool registered = [] {
    for (const TVariant& variant : Variants()) {
        benchmark::RegisterBenchmark(("ImportMean/" + variant.name).c_str(), ConvertAll, variant)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        for (const TTestPicture& picture : Pictures())
            benchmark::RegisterBenchmark(("Import/" + variant.name + "/" + picture.name).c_str(),
                                         ConvertPicture, variant, picture.image)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
    }
    for (const TVariant& variant : Variants())
        if ((variant.method == TImportMethod::Classic || variant.method == TImportMethod::Best) &&
            variant.mode == TImportMode{})
            benchmark::RegisterBenchmark(("Import4096x3072/" + variant.name).c_str(), ConvertLarge,
                                         variant)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
    return true;
}();

} // namespace
