// The main window's Recent files submenu and its file drops.
#include "common/ui/help_context.h"
#include "model/ui/picture_canvas.h"
#include "shell/ui/file_drops.h"
#include "shell/ui/main_form.h"
#include "shell/ui/recent_files_menu.h"

#include <QAction>
#include <QMenu>

namespace tessera::editor {

namespace {
// Opening a file names the recent files and drops too.
constexpr int OpenHelpContext = 2000;
} // namespace

void Tmainform::CreateFileExtras() {
    QMenu* fileMenu = fileMenu_;
    // Above the separator that sets Exit apart.
    const QList<QAction*> items = fileMenu->actions();
    const qsizetype exit = items.indexOf(Action(TMenuCommand::Exit));
    QAction* before = exit > 0 ? items[exit - 1] : nullptr;
    auto* menu = new QMenu(QStringLiteral("Recent &files"), fileMenu);
    fileMenu->insertMenu(before, menu);
    SetHelpContext(menu->menuAction(), OpenHelpContext);
    recentFiles_ = new TRecentFilesMenu(
        menu, [this](const std::string& name) { flows_->OpenFile(name); },
        [this]() -> TDialogs& { return *dialogs_; }, this);
    recentFiles_->FileNamed(document_.file.name);
    new TFileDrops(*this, canvas_);
}

} // namespace tessera::editor
