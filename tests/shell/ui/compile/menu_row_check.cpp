// Compiled, never linked, by the menu_row_* tests: a menu row compiles only with a real,
// non-null handler. ROW_BOUND must compile, so the other two fail for their handler alone.
#include "shell/ui/main_menu_items.h"

namespace tessera::editor {

// Stands in for the main window: only the handler the bound row names.
class Tmainform {
public:
    void openfile_buttonClick() {}
};

#if defined(ROW_MISSING_HANDLER)
#define ROW_HANDLER &Tmainform::Menu_NoSuchCommandClick
#elif defined(ROW_NULL_HANDLER)
#define ROW_HANDLER static_cast<TMenuHandler::TPlain>(nullptr)
#else
#define ROW_HANDLER &Tmainform::openfile_buttonClick
#endif

constexpr TMenuItem Row{TMenuCommand::Open, "&File",     "&Open", "Ctrl+O",
                        "openfile_action",  ROW_HANDLER, 2000};

} // namespace tessera::editor
