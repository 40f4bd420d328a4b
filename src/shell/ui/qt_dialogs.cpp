#include "shell/ui/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace tessera {

namespace {

QString Title() {
    return QApplication::applicationName();
}

} // namespace

QStringList ConvertFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        filters << parts[i] + QStringLiteral(" (") + patterns.join(' ') + ')';
    }
    return filters;
}

void TQtDialogs::ShowMessage(const std::string& text) {
    QMessageBox::information(parent_, Title(), QString::fromStdString(text));
}

TAnswer TQtDialogs::Ask(const std::string& text, bool withCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto answer = QMessageBox::question(parent_, Title(), QString::fromStdString(text),
                                              buttons, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return TAnswer::Yes;
    // Closing the box counts as Cancel where Cancel is offered, else as No.
    return answer == QMessageBox::No || !withCancel ? TAnswer::No : TAnswer::Cancel;
}

bool TQtDialogs::InputQuery(const std::string& caption, const std::string& prompt,
                            std::string& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, QString::fromStdString(caption),
                                               QString::fromStdString(prompt), QLineEdit::Normal,
                                               QString::fromStdString(value), &ok);
    if (ok)
        value = text.toStdString();
    return ok;
}

bool TQtDialogs::TapeHeaderQuery(const std::string& caption, const std::string& prompt,
                                 std::string& name, bool& withLoader) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromStdString(prompt)));
    auto* edit = new QLineEdit(QString::fromStdString(name));
    edit->setObjectName("tapeName_Edit");
    layout->addWidget(edit);
    auto* loader = new QCheckBox(QObject::tr("With BASIC &loader (shows the screen when run)"));
    loader->setObjectName("loader_CheckBox");
    loader->setChecked(withLoader);
    layout->addWidget(loader);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = edit->text().toStdString();
    withLoader = loader->isChecked();
    return true;
}

bool TQtDialogs::ChooseFile(bool save, const std::string& filter, int& filterIndex,
                            std::string& fileName) {
    const QStringList filters = ConvertFileFilter(filter);
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The labels already name their patterns where it helps.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters[filterIndex - 1]);
    if (!fileName.empty()) {
        const QFileInfo info(QString::fromStdString(fileName));
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().front().toStdString();
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool TQtDialogs::ChooseFileToOpen(const std::string& filter, int& filterIndex,
                                  std::string& fileName) {
    return ChooseFile(false, filter, filterIndex, fileName);
}

bool TQtDialogs::ChooseFileToSave(const std::string& filter, int& filterIndex,
                                  std::string& fileName) {
    return ChooseFile(true, filter, filterIndex, fileName);
}

} // namespace tessera
