#include "shell/ui/qt_dialogs.h"

#include "common/ui/tool_window.h"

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

// The 1-based entry the dialog reports; 0 when none. With the pattern details hidden the dialog
// may report the label alone (the filter without its trailing " (patterns)").
int ChosenFilterIndex(const QStringList& filters, const QString& chosen) {
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& filter = filters[i];
        if (filter == chosen || filter.left(filter.lastIndexOf(QStringLiteral(" ("))) == chosen)
            return int(i) + 1;
    }
    return 0;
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

// Every message of the flows reports something that went wrong or was refused.
void TQtDialogs::ShowMessage(const std::string& text) {
    QMessageBox::warning(parent_, Title(), QString::fromStdString(text));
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
    QInputDialog box(parent_);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(value));
    // The caption ("Enter TAP header name...") is longer than the box would be; the box takes
    // its width from the edit field.
    if (auto* edit = box.findChild<QLineEdit*>())
        edit->setMinimumWidth(CaptionWidth(box.windowTitle()));
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue().toStdString();
    return true;
}

bool TQtDialogs::TapeHeaderQuery(const std::string& caption, const std::string& prompt,
                                 std::string& name, bool& withLoader) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromStdString(prompt)));
    auto* edit = new QLineEdit(QString::fromStdString(name));
    edit->setObjectName("tapeName_Edit");
    // As in the plain name box: wide enough that the caption is not cut.
    edit->setMinimumWidth(CaptionWidth(dialog.windowTitle()));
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
    filterIndex = ChosenFilterIndex(filters, dialog.selectedNameFilter());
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
