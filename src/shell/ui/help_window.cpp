#include "shell/ui/help_window.h"

#include "common/korvane.h"
#include "common/side_files.h"
#include "common/ui/tool_window.h"
#include "shell/ui/settings_store.h"

#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tessera {

namespace {

constexpr const char* HelpFileName = "tessera-help.html";
const char* const GeometryKey = "Layout/Help";

QPointer<Thelpform>& ApplicationHelp() {
    static QPointer<Thelpform> help;
    return help;
}

bool DocumentHasAnchor(const QTextDocument& document, const QString& anchor) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return true;
    return false;
}

} // namespace

QString HelpFilePath() {
    return QString::fromStdString(SideFilePath(HelpFileName));
}

QString HelpAnchor(int helpContext) {
    return QStringLiteral("hc%1").arg(helpContext);
}

Thelpform::Thelpform(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpform"));
    setWindowTitle(QStringLiteral("Tessera Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("help_Browser"));
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    resize(640, 560);
}

bool Thelpform::Load(const QString& fileName) {
    if (fileName == loadedFile_)
        return true;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    browser_->setHtml(QString::fromUtf8(file.readAll()));
    loadedFile_ = fileName;
    return true;
}

bool Thelpform::HasTopic(int helpContext) const {
    return !loadedFile_.isEmpty() &&
           DocumentHasAnchor(*browser_->document(), HelpAnchor(helpContext));
}

bool Thelpform::ShowTopic(int helpContext) {
    if (!HasTopic(helpContext))
        return false;
    if (!isVisible())
        Place();
    show();
    raise();
    activateWindow();
    browser_->scrollToAnchor(HelpAnchor(helpContext));
    return true;
}

void Thelpform::Place() {
    if (!placed_) {
        placed_ = true;
        const QByteArray saved = OpenNativeStore()->value(GeometryKey).toByteArray();
        if ((saved.isEmpty() || !restoreGeometry(saved)) && parentWidget()) {
            const QWidget* main = parentWidget()->window();
            move(main->frameGeometry().center() - rect().center());
        }
    }
    KeepOnScreen(this);
}

void Thelpform::hideEvent(QHideEvent* event) {
    // A failed write loses no work: the window opens in the middle again next time.
    OpenNativeStore()->setValue(GeometryKey, saveGeometry());
    QWidget::hideEvent(event);
}

void SetApplicationHelp(Thelpform* help) {
    ApplicationHelp() = help;
}

bool ShowHelpTopic(int helpContext) {
    Thelpform* help = ApplicationHelp();
    return help && help->Load(HelpFilePath()) && help->ShowTopic(helpContext);
}

} // namespace tessera
