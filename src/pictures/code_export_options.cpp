#include "pictures/code_export_options.h"

#include "common/korvane.h"
#include "model/picture.h"

#include <cctype>
#include <functional>

namespace tessera {

namespace {

constexpr TNamedChoice<TCodeFormat> Formats[] = {
    {TCodeFormat::Assembler, "asm", "Assembler source (*.asm)"},
    {TCodeFormat::CHeader, "h", "C/C++ header (*.h)"},
    {TCodeFormat::Binary, "bin", "Raw binary data (*.bin)"},
};

constexpr TNamedChoice<TCodeByteOrder> ByteOrders[] = {
    {TCodeByteOrder::Screen, "screen", "Spectrum screen order"},
    {TCodeByteOrder::Linear, "linear", "Linear (row by row)"},
    {TCodeByteOrder::Cells, "cells", "Character cells (8 bytes a cell)"},
};

constexpr TNamedChoice<TCodeAttributes> Attributes[] = {
    {TCodeAttributes::After, "after", "After the pixels"},
    {TCodeAttributes::Interleaved, "interleaved", "Interleaved after each cell"},
    {TCodeAttributes::Separate, "separate", "In a separate file"},
    {TCodeAttributes::None, "none", "None"},
};

constexpr TNamedChoice<TCodeMask> Masks[] = {
    {TCodeMask::None, "none", "None"},
    {TCodeMask::Interleaved, "interleaved", "Interleaved (mask byte first)"},
    {TCodeMask::After, "after", "After the pixels"},
};

constexpr TNamedChoice<TAsmDirective> Directives[] = {
    {TAsmDirective::Defb, "defb", "defb"},
    {TAsmDirective::Db, "db", "db"},
};

// A word option: its value must be one of the choices' words.
template <typename E>
bool TakeWord(std::span<const TNamedChoice<E>> choices, const std::string& value, E& target) {
    const std::optional<E> choice = ChoiceOfWord(choices, value);
    if (choice)
        target = *choice;
    return choice.has_value();
}

template <typename E> std::string Words(std::span<const TNamedChoice<E>> choices) {
    std::string words;
    for (const auto& choice : choices)
        words += (words.empty() ? "" : "|") + std::string(choice.word);
    return words;
}

bool IsValidLabel(const std::string& label) {
    if (label.empty() || std::isdigit(static_cast<unsigned char>(label.front())))
        return false;
    for (unsigned char c : label)
        if (!std::isalnum(c) && c != '_')
            return false;
    return true;
}

} // namespace

std::span<const TNamedChoice<TCodeFormat>> CodeFormatChoices() {
    return Formats;
}
std::span<const TNamedChoice<TCodeByteOrder>> CodeByteOrderChoices() {
    return ByteOrders;
}
std::span<const TNamedChoice<TCodeAttributes>> CodeAttributeChoices() {
    return Attributes;
}
std::span<const TNamedChoice<TCodeMask>> CodeMaskChoices() {
    return Masks;
}
std::span<const TNamedChoice<TAsmDirective>> AsmDirectiveChoices() {
    return Directives;
}

TCodeByteOrder EffectiveByteOrder(const TCodeExportOptions& options, int width, int height) {
    if (options.order)
        return *options.order;
    return width == ScreenWidth && height == ScreenHeight ? TCodeByteOrder::Screen
                                                          : TCodeByteOrder::Linear;
}

std::string CheckCodeExport(const TCodeExportOptions& options, int width, int height) {
    const TCodeByteOrder order = EffectiveByteOrder(options, width, height);
    if (width % 8 != 0 || height % 8 != 0)
        return "Only whole character cells can be exported as data!";
    if (order == TCodeByteOrder::Screen && (width != ScreenWidth || height != ScreenHeight))
        return "Only a picture/selection with 256x192 pixels can be exported in screen order!";
    if (order == TCodeByteOrder::Screen && options.zigzag)
        return "Screen order cannot run in a zigzag.";
    if (options.attributes == TCodeAttributes::Interleaved && order != TCodeByteOrder::Cells)
        return "Attributes can be interleaved only in character cell order.";
    if (!options.label.empty() && !IsValidLabel(options.label))
        return "The label must be letters, digits and '_', not starting with a digit.";
    return "";
}

std::string CodeLabelFromFileName(const std::string& fileName) {
    std::string base = StripFileExt(fileName);
    const size_t slash = base.find_last_of('/');
    if (slash != std::string::npos)
        base.erase(0, slash + 1);
    std::string label;
    for (unsigned char c : base)
        label += std::isalnum(c) && c < 128 ? static_cast<char>(c) : '_';
    if (label.empty() || std::isdigit(static_cast<unsigned char>(label.front())))
        label.insert(0, "_");
    return label;
}

std::string AttributeFileName(const std::string& fileName) {
    const std::string stem = StripFileExt(fileName);
    return stem + "_attr" + fileName.substr(stem.size());
}

TOptionTake TakeCodeExportOption(const std::vector<std::string>& args, size_t& index,
                                 TCodeExportOptions& options, std::string& error) {
    const std::string& name = args[index];
    if (name == "--zigzag" || name == "--decimal") {
        if (name == "--zigzag")
            options.zigzag = true;
        else
            options.base = TNumberBase::Decimal;
        ++index;
        return TOptionTake::Taken;
    }
    TCodeByteOrder order{};
    struct TValueRow {
        const char* name;
        std::string form;
        std::function<bool(const std::string&)> take;
    };
    const TValueRow rows[] = {
        {"--order", Words(CodeByteOrderChoices()),
         [&](const std::string& v) {
             const bool ok = TakeWord(CodeByteOrderChoices(), v, order);
             if (ok)
                 options.order = order;
             return ok;
         }},
        {"--attributes", Words(CodeAttributeChoices()),
         [&](const std::string& v) {
             return TakeWord(CodeAttributeChoices(), v, options.attributes);
         }},
        {"--mask", Words(CodeMaskChoices()),
         [&](const std::string& v) { return TakeWord(CodeMaskChoices(), v, options.mask); }},
        {"--directive", Words(AsmDirectiveChoices()),
         [&](const std::string& v) {
             return TakeWord(AsmDirectiveChoices(), v, options.directive);
         }},
        {"--label", "a name of letters, digits and '_'",
         [&](const std::string& v) {
             options.label = v;
             return IsValidLabel(v);
         }},
    };
    for (const TValueRow& row : rows) {
        if (name != row.name)
            continue;
        if (index + 1 >= args.size() || !row.take(args[index + 1])) {
            error = name + " needs " + row.form;
            return TOptionTake::Bad;
        }
        index += 2;
        return TOptionTake::Taken;
    }
    return TOptionTake::NotMine;
}

} // namespace tessera
