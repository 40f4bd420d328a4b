// The File menu's "Recent files" submenu: the last files opened or saved, newest first, kept in
// the settings store as soon as the list changes. Choosing an entry opens it through the open
// flow; an entry whose file is gone is taken out with a message naming it.
#pragma once
#include "shell/recent_files.h"

#include <QObject>
#include <functional>
#include <string>

class QMenu;

namespace tessera {

class TDialogs;

class TRecentFilesMenu : public QObject {
    Q_OBJECT
public:
    // open runs the open flow on a name; dialogs gives the current dialogs for the message.
    TRecentFilesMenu(QMenu* menu, std::function<void(const std::string&)> open,
                     std::function<TDialogs&()> dialogs, QObject* parent);

    QMenu* Menu() const { return menu_; }
    const std::vector<std::string>& Names() const { return list_.Names(); }
    // The document now has this file name (opened or saved); an empty name is ignored.
    void FileNamed(const std::string& name);
    // Opens an entry as its menu item does.
    void OpenEntry(const std::string& name);

private:
    void Read();
    void Write();
    void Rebuild();

    QMenu* menu_;
    std::function<void(const std::string&)> open_;
    std::function<TDialogs&()> dialogs_;
    TRecentFiles list_;
    bool writeFailureShown_ = false;
};

} // namespace tessera
