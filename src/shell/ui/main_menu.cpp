// The main menu: one table of every item, and the menu bar built from it.
#include "common/ui/help_context.h"
#include "model/display_palette.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_menu_items.h"

#include <QMenuBar>
#include <QShortcutEvent>
#include <functional>
#include <map>

namespace tessera::editor {

namespace {

using C = TMenuCommand;
using F = Tmainform;
constexpr TMenuItemKind Check = TMenuItemKind::Check;
constexpr TMenuItemKind Plain = TMenuItemKind::Plain;
constexpr bool Line = true;

// The colour items: one handler per submenu, given the item's value.
consteval TMenuItem Ink(C command, const char* caption, const char* shortcut, const char* name,
                        int value) {
    return {command, "&Colours|&Ink", caption, shortcut, name, {&F::Menu_InkClick, value}, 2200};
}
consteval TMenuItem Paper(C command, const char* caption, const char* shortcut, const char* name,
                          int value) {
    return {command, "&Colours|&Paper", caption, shortcut, name, {&F::Menu_PaperClick, value},
            2210};
}
consteval TMenuItem Bright(C command, const char* caption, const char* name, int value) {
    return {command, "&Colours|&Bright", caption, "", name, {&F::Menu_BrightClick, value}, 2220};
}
consteval TMenuItem Flash(C command, const char* caption, const char* name, int value) {
    return {command, "&Colours|&Flash", caption, "", name, {&F::Menu_FlashClick, value}, 2230};
}

// The display palettes: one item per preset, given its place in the presets' table, and -1 for
// a palette file.
consteval TMenuItem DisplayPalette(C command, int preset, const char* name,
                                   bool lineAbove = false) {
    return {command,
            "&View|Display &Palette",
            preset < 0 ? "From &File ..." : DisplayPalettePresets[preset].caption.data(),
            "",
            name,
            {&F::Menu_DisplayPaletteClick, preset},
            2110,
            preset < 0 ? Plain : Check,
            lineAbove};
}

// Zoom keys stay clear of the colour keys Ctrl+0..7 and Alt+0..7. The colour items' value 8 is
// "transparent".
constexpr TMenuItem Items[] = {
    {C::NewFile, "&File", "&New ...", "Ctrl+N", "newfile_action", &F::newfile_buttonClick, 2010},
    {C::Open, "&File", "&Open", "Ctrl+O", "openfile_action", &F::openfile_buttonClick, 2000},
    {C::SendToCassetta, "&File|Send to...", "Cassetta's clipboard", "", "Menu_SendToCassetta",
     &F::Menu_SendToCassettaClick, 4000},
    {C::SendToInkwell, "&File|Send to...", "Inkwell", "", "Menu_SendToInkwell",
     &F::Menu_SendToInkwellClick, 4000},
    {C::Save, "&File", "&Save", "Ctrl+S", "savefile_action", &F::savefile_buttonClick, 2030},
    {C::SaveAs, "&File", "Save &As ...", "Ctrl+Shift+S", "saveasfile_action",
     &F::saveasfile_buttonClick, 2035},
    {C::Exit, "&File", "E&xit", "Ctrl+Q", "Menu_Exit", &F::Menu_ExitClick, 4010, Plain, Line},

    {C::Undo, "&Edit", "&Undo", "Ctrl+Z", "undo_action", &F::undo_buttonClick, 2040},
    {C::Redo, "&Edit", "&Redo", "Ctrl+Y", "redo_action", &F::redo_buttonClick, 2040},
    {C::Copy, "&Edit", "&Copy", "Ctrl+C", "copy_action", &F::copy_buttonClick, 2050, Plain, Line},
    {C::Cut, "&Edit", "Cu&t", "Ctrl+X", "cut_action", &F::cut_buttonClick, 2060},
    {C::PasteSpectrumGraphic, "&Edit", "&Paste Spectrum Graphic", "Ctrl+V", "internalpaste_action",
     &F::internalpaste_buttonClick, 2070},
    {C::PasteImage, "&Edit", "Paste &Image", "", "externalpaste_action",
     &F::externalpaste_buttonClick, 2080},
    {C::InvertPixels, "&Edit|&Invert", "Pixels", "", "invertarea_action",
     &F::invertarea_buttonClick, 3070, Plain, Line},
    {C::InvertAttributes, "&Edit|&Invert", "&Colour Attributes", "", "invertattrarea_action",
     &F::invertattrarea_buttonClick, 3110},
    {C::ErasePixels, "&Edit|&Delete", "&Pixels", "Ctrl+Del", "erasearea_action",
     &F::erasearea_buttonClick, 3080},
    {C::EraseAttributes, "&Edit|&Delete", "&Colour Attributes", "", "eraseattrarea_action",
     &F::eraseattrarea_buttonClick, 3120},
    {C::FlipHorizontalPixels, "&Edit|Flip &Horizontally", "&Pixels", "", "fliphorizontal_action",
     &F::fliphorizontal_buttonClick, 3090},
    {C::FlipHorizontalAttributes, "&Edit|Flip &Horizontally", "&Colour Attributes", "",
     "fliphorizontalattr_action", &F::fliphorizontalattr_buttonClick, 3130},
    {C::FlipVerticalPixels, "&Edit|Flip &Vertically", "&Pixels", "", "flipvertical_action",
     &F::flipvertical_buttonClick, 3100},
    {C::FlipVerticalAttributes, "&Edit|Flip &Vertically", "&Colour Attributes", "",
     "flipverticalattr_action", &F::flipverticalattr_buttonClick, 3140},
    {C::Options, "&Edit", "&Options ...", "Alt+O", "Menu_Options", &F::Menu_OptionsClick, 2090,
     Plain, Line},

    {C::ColourGrid, "&View", "Colour &Grid", "Ctrl+G", "Menu_ColourGrid", &F::Menu_ColourGridClick,
     2100, Check},
    {C::Colours, "&View", "&Colours", "", "Menu_Colours", &F::Menu_ColoursClick, 2110, Check},
    {C::FlashingEffect, "&View", "&Flashing Effect", "Ctrl+B", "Menu_FlashingEffect",
     &F::Menu_FlashingEffectClick, 2120, Check},
    {C::ZoomIn, "&View", "Zoom &In", "Ctrl++", "Menu_ZoomIn", &F::Menu_ZoomInClick, 2300, Plain,
     Line},
    {C::ZoomOut, "&View", "Zoom &Out", "Ctrl+-", "Menu_ZoomOut", &F::Menu_ZoomOutClick, 2300},
    {C::FitToWindow, "&View", "Fit to &Window", "Ctrl+Shift+F", "Menu_FitToWindow",
     &F::Menu_FitToWindowClick, 2300},
    {C::TracingPicture, "&View", "&Tracing Picture ...", "", "Menu_TracingPicture",
     &F::Menu_TracingPictureClick, 2130, Plain, Line},
    {C::ShowTracingPicture, "&View", "Show T&racing Picture", "Ctrl+Shift+T",
     "Menu_ShowTracingPicture", &F::Menu_ShowTracingPictureClick, 2130, Check},
    DisplayPalette(C::DisplayPaletteTessera, 0, "Menu_DisplayPaletteTessera", Line),
    DisplayPalette(C::DisplayPaletteSaturated, 1, "Menu_DisplayPaletteSaturated"),
    DisplayPalette(C::DisplayPaletteFuse, 2, "Menu_DisplayPaletteFuse"),
    DisplayPalette(C::DisplayPaletteGrey, 3, "Menu_DisplayPaletteGrey"),
    DisplayPalette(C::DisplayPaletteFile, -1, "Menu_DisplayPaletteFile", Line),

    Ink(C::Ink0, "Ink &0 (Black)", "Ctrl+0", "Menu_Ink0", 0),
    Ink(C::Ink1, "Ink &1 (Blue)", "Ctrl+1", "Menu_Ink1", 1),
    Ink(C::Ink2, "Ink &2 (Red)", "Ctrl+2", "Menu_Ink2", 2),
    Ink(C::Ink3, "Ink &3 (Magenta)", "Ctrl+3", "Menu_Ink3", 3),
    Ink(C::Ink4, "Ink &4 (Green)", "Ctrl+4", "Menu_Ink4", 4),
    Ink(C::Ink5, "Ink &5 (Cyan)", "Ctrl+5", "Menu_Ink5", 5),
    Ink(C::Ink6, "Ink &6 (Yellow)", "Ctrl+6", "Menu_Ink6", 6),
    Ink(C::Ink7, "Ink &7 (White)", "Ctrl+7", "Menu_Ink7", 7),
    Ink(C::Ink8, "Ink &8 (Transparent)", "", "Menu_Ink8", 8),
    Paper(C::Paper0, "Paper &0 (Black)", "Alt+0", "Menu_Paper0", 0),
    Paper(C::Paper1, "Paper &1 (Blue)", "Alt+1", "Menu_Paper1", 1),
    Paper(C::Paper2, "Paper &2 (Red)", "Alt+2", "Menu_Paper2", 2),
    Paper(C::Paper3, "Paper &3 (Magenta)", "Alt+3", "Menu_Paper3", 3),
    Paper(C::Paper4, "Paper &4 (Green)", "Alt+4", "Menu_Paper4", 4),
    Paper(C::Paper5, "Paper &5 (Cyan)", "Alt+5", "Menu_Paper5", 5),
    Paper(C::Paper6, "Paper &6 (Yellow)", "Alt+6", "Menu_Paper6", 6),
    Paper(C::Paper7, "Paper &7 (White)", "Alt+7", "Menu_Paper7", 7),
    Paper(C::Paper8, "Paper &8 (Transparent)", "", "Menu_Paper8", 8),
    Bright(C::Bright0, "Bright &0", "Menu_Bright0", 0),
    Bright(C::Bright1, "Bright &1", "Menu_Bright1", 1),
    Bright(C::Bright8, "Bright &8 (Transparent)", "Menu_Bright8", 8),
    Flash(C::Flash0, "Flash &0", "Menu_Flash0", 0),
    Flash(C::Flash1, "Flash &1", "Menu_Flash1", 1),
    Flash(C::Flash8, "Flash &8 (Transparent)", "Menu_Flash8", 8),
    {C::InverseMode, "&Colours", "In&verse mode", "Ctrl+I", "Menu_InverseMode",
     &F::Menu_DrawingModeClick, 2240, Check},
    {C::Pixels, "&Colours", "Pi&xels", "Ctrl+P", "Menu_Pixels", &F::Menu_DrawingModeClick, 2250,
     Check},
    {C::Filling, "&Colours", "&Filling", "Ctrl+F", "Menu_Filling", &F::Menu_DrawingModeClick, 2260,
     Check},
    {C::CellHeight8,
     "&Colours|Screen &Mode",
     "8x&8 cells",
     "",
     "Menu_CellHeight8",
     {&F::Menu_CellHeightClick, 8},
     2270,
     Plain,
     Line},
    {C::CellHeight4,
     "&Colours|Screen &Mode",
     "8x&4 cells",
     "",
     "Menu_CellHeight4",
     {&F::Menu_CellHeightClick, 4},
     2270},
    {C::CellHeight2,
     "&Colours|Screen &Mode",
     "8x&2 cells",
     "",
     "Menu_CellHeight2",
     {&F::Menu_CellHeightClick, 2},
     2270},
    {C::CellHeight1,
     "&Colours|Screen &Mode",
     "8x&1 cells",
     "",
     "Menu_CellHeight1",
     {&F::Menu_CellHeightClick, 1},
     2270},
    {C::StandardColours,
     "&Colours|Screen &Mode",
     "&Standard colours",
     "",
     "Menu_StandardColours",
     {&F::Menu_ColourModelClick, static_cast<int>(TColourModel::Standard)},
     2270,
     Plain,
     Line},
    {C::UlaPlusColours,
     "&Colours|Screen &Mode",
     "&ULAplus palette",
     "",
     "Menu_UlaPlusColours",
     {&F::Menu_ColourModelClick, static_cast<int>(TColourModel::UlaPlus)},
     2270},
    {C::TimexHiRes,
     "&Colours|Screen &Mode",
     "Timex &hi-res 512x192",
     "",
     "Menu_TimexHiRes",
     {&F::Menu_ColourModelClick, static_cast<int>(TColourModel::TimexHiRes)},
     2270},
    {C::UlaPlusPalette, "&Colours", "ULAplus P&alette ...", "", "Menu_UlaPlusPalette",
     &F::Menu_UlaPlusPaletteClick, 2280},

    {C::SelectAll, "&Selection", "Select &all", "Ctrl+A", "Menu_SelectAll", &F::Menu_SelectAllClick,
     3200},
    {C::ToggleSelection, "&Selection", "&Toggle Selection", "Ctrl+T", "Menu_ToggleSelection",
     &F::Menu_ToggleSelectionClick, 3210, Check},
    {C::AdjustSelection, "&Selection", "Ad&just Selection to 8x8 pixels", "Ctrl+J",
     "Menu_AdjustSelection", &F::Menu_AdjustSelectionClick, 3220},
    {C::CreateOverlay, "&Selection", "&Create Overlay", "Alt+C", "Menu_CreateOverlay",
     &F::Menu_CreateOverlayClick, 3230, Plain, Line},
    {C::MergeOverlay, "&Selection", "&Merge Overlay", "Alt+M", "Menu_MergeOverlay",
     &F::Menu_MergeOverlayClick, 3240},
    {C::DeleteOverlay, "&Selection", "De&lete Overlay", "Alt+D", "Menu_DeleteOverlay",
     &F::Menu_DeleteOverlayClick, 3250},
    {C::FixBottomRightCorner, "&Selection", "&Fix bottom-right corner", "",
     "Menu_FixBottomRightCorner", &F::Menu_FixBottomRightCornerClick, 3260, Check},
    {C::RotateOverlay90, "&Selection", "Rotate Overlay by &90° clockwise", "",
     "Menu_RotateOverlay90clockwize", &F::Menu_RotateOverlay90clockwizeClick, 3270, Plain, Line},
    {C::RotateOverlay180, "&Selection", "Rotate Overlay by &180°", "", "Menu_RotateOverlayby180",
     &F::Menu_RotateOverlayby180Click, 3280},
    {C::RotateOverlay270, "&Selection", "Rotate Overlay by 90° a&nticlockwise", "",
     "Menu_RotateOverlay270clockwize", &F::Menu_RotateOverlay270clockwizeClick, 3290},
    {C::SaveSelection, "&Selection", "&Save Selection", "Alt+S", "Menu_SaveSelection",
     &F::Menu_SaveSelectionClick, 3300, Plain, Line},
    {C::NewFromSelection, "&Selection", "&New File from Selection", "Alt+N",
     "Menu_NewFromSelection", &F::Menu_NewFromSelectionClick, 3310},

    {C::HelpContents, "&Help", "&Contents", "", "Menu_HelpContents", &F::Menu_HelpContentsClick,
     1000},
    {C::About, "&Help", "A&bout ...", "", "Menu_About", &F::Menu_AboutClick, 4020, Plain, Line},
};

// Row i is the item of command i, so a command's action is found by its value.
consteval bool OneRowPerCommand() {
    for (std::size_t i = 0; i < std::size(Items); ++i)
        if (Items[i].command != TMenuCommand(i))
            return false;
    return std::size(Items) == MenuCommandCount;
}
static_assert(OneRowPerCommand(), "one row per menu command, in command order");

// Submenus whose own entry has a help topic: F1 on a highlighted submenu shows it.
const std::pair<const char*, int> SubmenuHelpContexts[] = {
    {"&File|Send to...", 4000},      {"&Colours|&Ink", 2200},   {"&Colours|&Paper", 2210},
    {"&Colours|&Bright", 2220},      {"&Colours|&Flash", 2230}, {"&Colours", 2200},
    {"&Colours|Screen &Mode", 2270},
};

} // namespace

std::span<const TMenuItem> MainMenuItems() {
    return Items;
}

void TMenuHandler::Run(Tmainform& form) const {
    if (plain_)
        (form.*plain_)();
    else
        (form.*valued_)(value_);
}

void Tmainform::CreateMenus() {
    std::map<QString, QMenu*> menus;
    // The menu of a path, made with its parents when needed; a line above it when asked.
    std::function<QMenu*(const QString&, bool)> menuFor = [&](const QString& path, bool lineAbove) {
        QMenu*& menu = menus[path];
        if (menu)
            return menu;
        const qsizetype bar = path.lastIndexOf('|');
        const QString caption = path.mid(bar + 1);
        if (bar < 0) {
            menu = menuBar()->addMenu(caption);
        } else {
            QMenu* parent = menuFor(path.left(bar), false);
            if (lineAbove)
                parent->addSeparator();
            menu = parent->addMenu(caption);
        }
        menu->setObjectName(QString(caption).remove('&').remove(' ').remove('.') +
                            QStringLiteral("_Menu"));
        return menu;
    };
    for (const TMenuItem& item : MainMenuItems()) {
        const QString path = QString::fromUtf8(item.menu);
        const QString caption = QString::fromUtf8(item.caption);
        QAction* action = nullptr;
        if (path.isEmpty()) {
            action = menuBar()->addAction(caption);
        } else {
            const bool newMenu = !menus.contains(path);
            QMenu* menu = menuFor(path, item.lineAbove);
            if (item.lineAbove && !newMenu)
                menu->addSeparator();
            action = menu->addAction(caption);
        }
        BindMenuItem(item, action);
    }
    for (const auto& [path, helpContext] : SubmenuHelpContexts)
        SetHelpContext(menus.at(QString::fromUtf8(path))->menuAction(), helpContext);
    fileMenu_ = menus.at(QStringLiteral("&File"));

    // Hidden, before Help, as the last of the menus.
    controlMenu_ = new QMenu(QStringLiteral("control"), menuBar());
    controlMenu_->setObjectName(QStringLiteral("control_Menu"));
    menuBar()
        ->insertMenu(menus.at(QStringLiteral("&Help"))->menuAction(), controlMenu_)
        ->setVisible(false);
    menuBar()->installEventFilter(this);
}

void Tmainform::BindMenuItem(const TMenuItem& item, QAction* action) {
    actions_[std::size_t(item.command)] = action;
    action->setObjectName(QString::fromLatin1(item.name));
    action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    action->setCheckable(item.kind == TMenuItemKind::Check);
    SetHelpContext(action, item.helpContext);
    if (!action->shortcut().isEmpty())
        action->installEventFilter(this);
    connect(action, &QAction::triggered, this,
            [this, handler = item.handler] { handler.Run(*this); });
}

QAction* Tmainform::Action(TMenuCommand command) const {
    return actions_[std::size_t(command)];
}

QAction* Tmainform::ItemWithShortcut(const QKeySequence& key) const {
    for (QAction* action : actions_)
        if (action->isEnabled() && action->shortcut() == key)
            return action;
    return nullptr;
}

// Some item shortcuts are also access keys of top-level menus (Alt+C: "&Create Overlay" and
// "&Colours"). Qt treats the pair as ambiguous and does nothing; here an enabled item wins, as
// the user expects, and the menu opens only while the item is disabled.
bool Tmainform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (shortcut->isAmbiguous() || watched == menuBar()) {
            if (QAction* item = ItemWithShortcut(shortcut->key())) {
                item->trigger();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tessera::editor
