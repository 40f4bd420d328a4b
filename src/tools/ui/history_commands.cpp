#include "tools/ui/history_commands.h"

#include "tools/document.h"

#include <QAction>

namespace tessera {

namespace {

QString Caption(const QString& verb, const std::string& step) {
    return step.empty() ? verb : verb + QLatin1Char(' ') + QString::fromStdString(step);
}

} // namespace

THistoryCommands::THistoryCommands(TDocument& document, QAction* undo, QAction* redo,
                                   QObject* parent)
    : QObject(parent), document_(document), undo_(undo), redo_(redo) {
    // The first key of each is the one the menu shows; the others are the usual alternatives.
    undo_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Z")), QKeySequence(QStringLiteral("Shift+Backspace"))});
    redo_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    listener_ = document_.historyChanged.Add([this] { Show(); });
    Show();
}

THistoryCommands::~THistoryCommands() {
    document_.historyChanged.Remove(listener_);
}

void THistoryCommands::Show() {
    const TUndoHistory& history = document_.History();
    undo_->setText(Caption(QStringLiteral("&Undo"), history.UndoName()));
    redo_->setText(Caption(QStringLiteral("&Redo"), history.RedoName()));
    undo_->setEnabled(history.CanUndo());
    redo_->setEnabled(history.CanRedo());
}

} // namespace tessera
