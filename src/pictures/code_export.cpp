#include "pictures/code_export.h"

#include "pictures/code_layout.h"
#include "pictures/code_source_text.h"

namespace tessera {

namespace {

std::string Sized(size_t count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// What a reader of the source needs to use the bytes: size and layout.
std::string DataComment(const TSpectrumPicture& picture, size_t size,
                        const TCodeExportOptions& options) {
    const int width = picture.Width(), height = picture.Height();
    const TCodeByteOrder order = EffectiveByteOrder(options, width, height);
    std::string comment = std::to_string(width) + " x " + std::to_string(height) + " pixels, " +
                          Sized(size, "byte") + "; " + ChoiceCaption(CodeByteOrderChoices(), order);
    if (options.zigzag)
        comment += ", zigzag";
    comment += "; attributes: ";
    comment += ChoiceCaption(CodeAttributeChoices(), options.attributes);
    comment += "; mask: ";
    comment += ChoiceCaption(CodeMaskChoices(), options.mask);
    if (picture.Mode != ClassicMode)
        comment += "; mode: " + DescribeMode(picture.Mode);
    if (picture.Mode.colours == TColourModel::UlaPlus &&
        options.attributes != TCodeAttributes::None)
        comment += ", the 64 ULAplus palette bytes after the attributes";
    return comment;
}

std::vector<uint8_t> Source(std::span<const uint8_t> bytes, TCodeFormat format,
                            const std::string& label, const std::string& comment,
                            const TCodeExportOptions& options) {
    const TSourceTextStyle style{options.directive, options.base};
    std::string text;
    switch (format) {
    case TCodeFormat::Assembler:
        text = AssemblerSource(bytes, label, comment, style);
        break;
    case TCodeFormat::CHeader:
        text = CHeaderSource(bytes, label, comment, style);
        break;
    case TCodeFormat::Binary:
        return {bytes.begin(), bytes.end()};
    }
    return {text.begin(), text.end()};
}

} // namespace

bool ExportCode(const TSpectrumPicture& picture, TCodeFormat format,
                const TCodeExportOptions& options, TCodeExportFiles& files, std::string& message) {
    const TMonoBitmap& pixels = picture.Pixels;
    message = CheckCodeExport(options, pixels.Width(), pixels.Height());
    if (!message.empty())
        return false;
    const std::string label = options.label.empty() ? "picture" : options.label;
    TCodeBytes bytes = LayoutCodeBytes(pixels, picture.Attributes, picture.CellHeight(), options);
    if (picture.Mode.colours == TColourModel::UlaPlus) {
        std::vector<uint8_t>& target =
            options.attributes == TCodeAttributes::Separate ? bytes.attributes : bytes.data;
        if (options.attributes != TCodeAttributes::None)
            target.insert(target.end(), picture.Palette.begin(), picture.Palette.end());
    }
    files.main = Source(bytes.data, format, label,
                        label + ": " + DataComment(picture, bytes.data.size(), options), options);
    files.attributes.clear();
    if (options.attributes == TCodeAttributes::Separate)
        files.attributes =
            Source(bytes.attributes, format, label + "_attr",
                   label + "_attr: attributes of " + label + ", " +
                       std::to_string(pixels.Width() / 8) + " x " + std::to_string(picture.Rows()) +
                       " cells row by row, " + Sized(bytes.attributes.size(), "byte"),
                   options);
    return true;
}

} // namespace tessera
