#include "pictures/image_convert_options.h"

#include "common/korvane.h"

#include <charconv>

namespace tessera {

namespace {

// count integers separated by sep, each within minimum..maximum.
bool ParseInts(const std::string& text, char sep, size_t count, int minimum, int maximum,
               std::vector<int>& values) {
    values.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (values.size() < count) {
        int v = 0;
        const auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || v < minimum || v > maximum)
            return false;
        values.push_back(v);
        p = next;
        if (values.size() < count) {
            if (p == end || *p != sep)
                return false;
            ++p;
        }
    }
    return p == end;
}

struct TValueOption {
    const char* name;
    char sep;
    size_t count;
    int minimum, maximum;
    const char* form;
};

const TValueOption ValueOptions[] = {
    {"--size", 'x', 2, 0, MaxImportSide, "WxH, each 0..8192"},
    {"--brightness", ',', 1, -ImportLevelLimit, ImportLevelLimit, "-255..255"},
    {"--contrast", ',', 1, -ImportLevelLimit, ImportLevelLimit, "-255..255"},
    {"--shift", ',', 2, -MaxImportShift, MaxImportShift, "X,Y, each -7..7"},
    {"--select", ',', 4, 0, MaxImportSide, "L,T,W,H, each 0..8192"},
    {"--dither", ',', 1, 0, MaxDitherStrength, "0..100"},
    {"--paper", ',', 1, 0, 7, "a colour 0..7"},
    {"--saturation", ',', 1, -MaxSaturation, MaxSaturation, "-100..100"},
    {"--gamma", ',', 1, MinGammaPercent, MaxGammaPercent, "25..400"},
    {"--scale", ',', 1, MinExportScale, MaxExportScale, "50..500 in steps of 50"},
    {"--quality", ',', 1, MinExportQuality, MaxExportQuality, "1..100"},
};

void Store(const std::string& name, const std::vector<int>& v, TImageConvertOptions& o) {
    if (name == "--size") {
        o.width = v[0];
        o.height = v[1];
    } else if (name == "--brightness") {
        o.brightness = v[0];
    } else if (name == "--contrast") {
        o.contrast = v[0];
    } else if (name == "--shift") {
        o.shiftLeft = v[0];
        o.shiftTop = v[1];
    } else if (name == "--select") {
        o.selection = std::array<int, 4>{v[0], v[1], v[2], v[3]};
    } else if (name == "--dither") {
        o.ditherStrength = v[0];
    } else if (name == "--paper") {
        o.forcedPaper = v[0];
    } else if (name == "--saturation") {
        o.saturation = v[0];
    } else if (name == "--gamma") {
        o.gammaPercent = v[0];
    } else if (name == "--scale") {
        o.scalePercent = v[0];
    } else {
        o.quality = v[0];
    }
}

// --method NAME and --bright NAME: a word from a fixed list.
TOptionTake TakeNamedOption(const std::vector<std::string>& args, size_t& index,
                            TImageConvertOptions& options, std::string& error) {
    const std::string& name = args[index];
    const std::string value = index + 1 < args.size() ? args[index + 1] : std::string();
    bool known = false;
    if (name == "--method") {
        const auto method = ImportMethodFromName(value);
        if ((known = method.has_value()))
            options.method = *method;
    } else {
        const auto bright = BrightPreferenceFromName(value);
        if ((known = bright.has_value()))
            options.bright = *bright;
    }
    if (!known) {
        error = name + " needs one of:";
        if (name == "--method")
            for (const TImportMethodName& entry : ImportMethodNames)
                error += " " + std::string(entry.name);
        else
            for (std::string_view word : BrightPreferenceNames)
                error += " " + std::string(word);
        return TOptionTake::Bad;
    }
    index += 2;
    return TOptionTake::Taken;
}

} // namespace

TOptionTake TakeImageOption(const std::vector<std::string>& args, size_t& index,
                            TImageConvertOptions& options, std::string& error) {
    const std::string& name = args[index];
    if (name == "--greyscale" || name == "--mono") {
        (name == "--mono" ? options.mono : options.greyscale) = true;
        ++index;
        return TOptionTake::Taken;
    }
    if (name == "--method" || name == "--bright")
        return TakeNamedOption(args, index, options, error);
    if (name == "--palette") {
        if (index + 1 >= args.size()) {
            error = "--palette needs a palette name or file";
            return TOptionTake::Bad;
        }
        std::string problem;
        options.displayPalette = ResolveDisplayPalette(args[index + 1], problem);
        if (!options.displayPalette) {
            error = "--palette: " + problem + "; the palettes are:";
            for (const TDisplayPalettePreset& preset : DisplayPalettePresets)
                error += " " + std::string(preset.name);
            return TOptionTake::Bad;
        }
        index += 2;
        return TOptionTake::Taken;
    }
    for (const TValueOption& option : ValueOptions) {
        if (name != option.name)
            continue;
        std::vector<int> values;
        if (index + 1 >= args.size() ||
            !ParseInts(args[index + 1], option.sep, option.count, option.minimum, option.maximum,
                       values) ||
            (name == "--scale" && !IsValidExportScale(values[0]))) {
            error = name + " needs " + option.form;
            return TOptionTake::Bad;
        }
        Store(name, values, options);
        index += 2;
        return TOptionTake::Taken;
    }
    return TOptionTake::NotMine;
}

TImportSettings ImportSettingsFor(int sourceWidth, int sourceHeight,
                                  const TImageConvertOptions& options) {
    TImportSettings kept;
    kept.brightness = options.brightness;
    kept.contrast = options.contrast;
    kept.greyscale = options.greyscale;
    kept.colours = !options.mono;
    static_cast<TMethodChoice&>(kept) = options;
    // A new size resets the selection to the whole picture, as the size fields do.
    TImportSettings s = StartImportSettings(options.width.value_or(sourceWidth),
                                            options.height.value_or(sourceHeight), kept);
    s.shiftLeft = options.shiftLeft;
    s.shiftTop = options.shiftTop;
    if (options.selection) {
        s.selectionOn = true;
        s.selectionLeft = (*options.selection)[0];
        s.selectionTop = (*options.selection)[1];
        s.selectionWidth = (*options.selection)[2];
        s.selectionHeight = (*options.selection)[3];
    }
    return s;
}

bool ReadImageAsPicture(const std::string& fileName, const TImageConvertOptions& options,
                        TSpectrumPicture& picture, std::string& fileType, std::string& error) {
    TColourImage source;
    if (!LoadImageFile(fileName, source, error))
        return false;
    TImportResult result;
    ComputeImport(source, ImportSettingsFor(source.Width(), source.Height(), options), false, true,
                  result);
    if (!result.hasPicture) {
        error = "Cannot convert \"" + fileName + "\": the converted picture would be empty.";
        return false;
    }
    picture = std::move(result.picture);
    fileType = ImageKindType(*ImageKindFromExtension(FileExtLower(fileName)));
    return true;
}

} // namespace tessera
