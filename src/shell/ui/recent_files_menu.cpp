#include "shell/ui/recent_files_menu.h"

#include "common/dialogs.h"
#include "shell/ui/settings_store.h"

#include <QMenu>
#include <QSettings>

namespace tessera {

namespace {

// Beside the "Settings" group, whose presence tells that the store holds settings.
const char* const RecentFilesKey = "RecentFiles/Files";

} // namespace

TRecentFilesMenu::TRecentFilesMenu(QMenu* menu, std::function<void(const std::string&)> open,
                                   std::function<TDialogs&()> dialogs, QObject* parent)
    : QObject(parent), menu_(menu), open_(std::move(open)), dialogs_(std::move(dialogs)) {
    menu_->setObjectName(QStringLiteral("RecentFiles_Menu"));
    Read();
    Rebuild();
}

void TRecentFilesMenu::FileNamed(const std::string& name) {
    if (!list_.Add(name))
        return;
    Write();
    Rebuild();
}

void TRecentFilesMenu::OpenEntry(const std::string& name) {
    if (!RecentFileExists(name)) {
        list_.Remove(name);
        Write();
        Rebuild();
        dialogs_().ShowMessage(MissingRecentFileMessage(name));
        return;
    }
    open_(name);
}

void TRecentFilesMenu::Read() {
    std::vector<std::string> names;
    for (const QString& name : OpenNativeStore()->value(RecentFilesKey).toStringList())
        names.push_back(name.toStdString());
    list_.SetNames(names);
}

void TRecentFilesMenu::Write() {
    QStringList names;
    for (const std::string& name : list_.Names())
        names << QString::fromStdString(name);
    const std::unique_ptr<QSettings> store = OpenNativeStore();
    store->setValue(RecentFilesKey, names);
    store->sync();
    // Said once: the list still works for this session.
    if (store->status() != QSettings::NoError && !writeFailureShown_) {
        writeFailureShown_ = true;
        dialogs_().ShowMessage("The list of recent files could not be written to the settings.");
    }
}

void TRecentFilesMenu::Rebuild() {
    menu_->clear();
    int number = 0;
    for (const std::string& name : list_.Names()) {
        const QString path = QString::fromStdString(name);
        // Numbered access keys 1..9, 0, and the whole path: two files may share a name.
        ++number;
        const QString caption = QStringLiteral("&%1  %2")
                                    .arg(number % MaxRecentFiles)
                                    .arg(QString(path).replace('&', QStringLiteral("&&")));
        QAction* action = menu_->addAction(caption);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(number));
        connect(action, &QAction::triggered, this, [this, name] { OpenEntry(name); });
    }
    menu_->menuAction()->setEnabled(!list_.Names().empty());
}

} // namespace tessera
