// How a picture is written as data for a program: the text form (assembler source, C header or
// raw bytes), the order of the pixel bytes, where the attributes and an optional sprite mask go.
// The save-options dialog and tessera-cli's convert fill one of these.
#pragma once
#include "pictures/image_convert_options.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessera {

enum class TCodeFormat { Assembler, CHeader, Binary };

enum class TCodeByteOrder {
    Screen, // the display file's order (as in SCR); 256 x 192 only
    Linear, // pixel rows top to bottom, each row left to right
    Cells,  // 8 bytes per character cell, cells row by row (fonts, tiles, sprites)
};

enum class TCodeAttributes {
    After,       // all attributes, row by row, after the pixels
    Interleaved, // each cell's attribute after its 8 bytes (cell order only)
    Separate,    // row by row in a file of their own
    None,
};

// The mask byte has a 1 bit for every paper pixel: AND it onto the screen, then OR the pixels.
enum class TCodeMask {
    None,
    Interleaved, // each mask byte just before its pixel byte
    After,       // all mask bytes, in the pixels' order, after the pixels
};

enum class TAsmDirective { Defb, Db };
enum class TNumberBase { Hex, Decimal };

struct TCodeExportOptions {
    // Unset: screen order for a 256 x 192 picture, else linear.
    std::optional<TCodeByteOrder> order;
    // Odd rows (pixel rows in linear order, cell rows in cell order) run right to left.
    bool zigzag = false;
    TCodeAttributes attributes = TCodeAttributes::After;
    TCodeMask mask = TCodeMask::None;
    TAsmDirective directive = TAsmDirective::Defb;
    TNumberBase base = TNumberBase::Hex;
    // The symbol of the data; empty: made from the file name when saved.
    std::string label;
};

// One value of an option with its command-line word and the dialog's text.
template <typename E> struct TNamedChoice {
    E value;
    const char* word;
    const char* caption;
};

// The word is the file extension.
std::span<const TNamedChoice<TCodeFormat>> CodeFormatChoices();
std::span<const TNamedChoice<TCodeByteOrder>> CodeByteOrderChoices();
std::span<const TNamedChoice<TCodeAttributes>> CodeAttributeChoices();
std::span<const TNamedChoice<TCodeMask>> CodeMaskChoices();
std::span<const TNamedChoice<TAsmDirective>> AsmDirectiveChoices();

template <typename E>
std::optional<E> ChoiceOfWord(std::span<const TNamedChoice<E>> choices, const std::string& word) {
    for (const TNamedChoice<E>& choice : choices)
        if (word == choice.word)
            return choice.value;
    return std::nullopt;
}

template <typename E> const char* ChoiceCaption(std::span<const TNamedChoice<E>> choices, E value) {
    for (const TNamedChoice<E>& choice : choices)
        if (choice.value == value)
            return choice.caption;
    return "";
}

// The order used for a picture of width x height.
TCodeByteOrder EffectiveByteOrder(const TCodeExportOptions& options, int width, int height);
// An empty text when a picture of width x height can be written so, else why not.
std::string CheckCodeExport(const TCodeExportOptions& options, int width, int height);
// A C and assembler symbol from a file name: its base name, other characters made '_'.
std::string CodeLabelFromFileName(const std::string& fileName);
// Where the attributes go when they have a file of their own: "pic.asm" -> "pic_attr.asm".
std::string AttributeFileName(const std::string& fileName);

// Looks at args[index]: when it is one of --order, --zigzag, --attributes, --mask,
// --directive, --decimal, --label, takes it with its value or says why the value is bad.
TOptionTake TakeCodeExportOption(const std::vector<std::string>& args, size_t& index,
                                 TCodeExportOptions& options, std::string& error);

} // namespace tessera
