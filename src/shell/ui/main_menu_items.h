// The main menu as one table: every item with its command, place, caption, shortcut, objectName,
// help topic and handler. A handler is a member function of the main window named in the row
// itself, so a row whose handler is missing or misspelt does not compile, and a null handler is
// refused while the table is compiled.
#pragma once
#include <cstddef>
#include <span>

namespace tessera::editor {

class Tmainform;

// One value per menu item, in the order of the table.
enum class TMenuCommand {
    NewFile,
    Open,
    SendToCassetta,
    SendToInkwell,
    Save,
    SaveAs,
    Exit,
    Undo,
    Redo,
    Copy,
    Cut,
    PasteSpectrumGraphic,
    PasteImage,
    InvertPixels,
    InvertAttributes,
    ErasePixels,
    EraseAttributes,
    FlipHorizontalPixels,
    FlipHorizontalAttributes,
    FlipVerticalPixels,
    FlipVerticalAttributes,
    Options,
    ColourGrid,
    Colours,
    FlashingEffect,
    ZoomIn,
    ZoomOut,
    FitToWindow,
    TracingPicture,
    ShowTracingPicture,
    DisplayPaletteTessera,
    DisplayPaletteSaturated,
    DisplayPaletteFuse,
    DisplayPaletteGrey,
    DisplayPaletteFile,
    Ink0,
    Ink1,
    Ink2,
    Ink3,
    Ink4,
    Ink5,
    Ink6,
    Ink7,
    Ink8,
    Paper0,
    Paper1,
    Paper2,
    Paper3,
    Paper4,
    Paper5,
    Paper6,
    Paper7,
    Paper8,
    Bright0,
    Bright1,
    Bright8,
    Flash0,
    Flash1,
    Flash8,
    InverseMode,
    Pixels,
    Filling,
    CellHeight8,
    CellHeight4,
    CellHeight2,
    CellHeight1,
    StandardColours,
    UlaPlusColours,
    TimexHiRes,
    UlaPlusPalette,
    SelectAll,
    ToggleSelection,
    AdjustSelection,
    CreateOverlay,
    MergeOverlay,
    DeleteOverlay,
    FixBottomRightCorner,
    RotateOverlay90,
    RotateOverlay180,
    RotateOverlay270,
    SaveSelection,
    NewFromSelection,
    HelpContents,
    About,
};

inline constexpr std::size_t MenuCommandCount = std::size_t(TMenuCommand::About) + 1;

// What an item runs: a member function of the main window, given the item's value where one
// function serves several items (the colour values). Made only at compile time and only from a
// member function that is not null.
class TMenuHandler {
public:
    using TPlain = void (Tmainform::*)();
    using TValued = void (Tmainform::*)(int);

    consteval TMenuHandler(TPlain plain) : plain_(plain) { Require(plain != nullptr); }
    consteval TMenuHandler(TValued valued, int value) : valued_(valued), value_(value) {
        Require(valued != nullptr);
    }

    void Run(Tmainform& form) const;
    bool Runs(TPlain plain) const { return plain_ == plain; }
    bool Runs(TValued valued, int value) const { return valued_ == valued && value_ == value; }

private:
    // Not a constant expression when false, so the table holding the row does not compile.
    static consteval void Require(bool bound) {
        if (!bound)
            throw "a menu item needs a handler";
    }

    TPlain plain_ = nullptr;
    TValued valued_ = nullptr;
    int value_ = 0;
};

enum class TMenuItemKind { Plain, Check };

struct TMenuItem {
    TMenuCommand command;
    // Top-level caption, then submenu captions, separated by "|"; empty for the menu bar itself.
    const char* menu;
    const char* caption;
    const char* shortcut;
    // The action's objectName, which the help and the tests know it by.
    const char* name;
    TMenuHandler handler;
    int helpContext;
    TMenuItemKind kind = TMenuItemKind::Plain;
    // A separator above the item, or above its submenu when the item is the submenu's first.
    bool lineAbove = false;
};

// Every item of the main menu, in menu order, one row per TMenuCommand.
std::span<const TMenuItem> MainMenuItems();

} // namespace tessera::editor
