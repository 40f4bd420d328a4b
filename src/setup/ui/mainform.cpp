/*
 * Builds the setup window as five stacked pages beside a drawn picture, and forwards every button,
 * field and checkbox event to a TSetupSession, which holds all decisions. The constructor builds
 * all widgets, loads the session, copies its texts and options into the widgets, then shows the
 * session's start page. TakeOptions copies the option widgets back into the session before tasks
 * are built or run. The to-do list is redrawn from tasks_ after each session call. Closing the
 * window after an uninstallation schedules removal of the uninstaller.
 */
#include "setup/ui/mainform.h"
#include "common/korvane.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <unistd.h>

namespace tessera::setup {

namespace {

// Size of the left picture. BuildWindow fixes the label to it, and FillFromSession adds it to the
// welcome picture's width when widening the window.
constexpr int LeftPictureWidth = 139;
constexpr int LeftPictureHeight = 259;

// Each %s in these lines is filled with the program's name by FilledLines; a line may carry it
// twice, as the first options line does.
const char* const InstallDirLines[] = {
    "1. Setup will install %s in the below displayed directory.",
    "2. To install to this directory, click Next.",
    "3. To install to a different directory, click Browse and select another directory.",
    "4. You can choose not to install %s , by clicking Cancel to exit setup."};
const char* const OptionsLines[] = {
    "1. Setup will create shortcuts for %s. It also associates the below listed extensions for "
    "auto-start with %s.",
    "2. To continue, click Next. Click Back to go to the previous screen.",
    "3. You can choose not to install %s, by clicking Cancel to exit setup."};
const char* const InstallationLines[] = {
    "1. Click Go! to start the installation!",
    "2. If you activated shortcut creation, you can use shortcuts to start %s with an empty "
    "file.",
    "3. If you activated extension association, use right-click on your Desktop and 'New...' to "
    "create an empty file for %s.",
    "4. You can choose not to install %s, by clicking Cancel to exit setup."};
const char* const UninstallationLines[] = {
    "1. Click Go! to start the uninstallation!",
    "2. If you once installed shortcuts, they will be erased together with the program files.",
    "3. If you once installed extension association, the association will be erased.",
    "4. You can choose not to uninstall %s, by clicking Cancel to exit."};

// Headings use the label's own font in bold at 1.3 times its point size.
QLabel* Heading(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    return label;
}

// Read-only text that wraps at the widget's width, so the page texts need no line breaks of their
// own.
QPlainTextEdit* Memo(const QString& name) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return memo;
}

// N is taken from the array, so each text table is passed whole; its lines are joined with
// newlines into one memo text.
template <size_t N> QString FilledLines(const char* const (&lines)[N], const std::string& name) {
    QStringList out;
    for (const char* line : lines)
        out << QString::fromStdString(FillNameMarks(line, name));
    return out.join('\n');
}

// The fixed picture on the left: four colour bands across a dark field.
QPixmap LeftPicture() {
    QPixmap pixmap(LeftPictureWidth, LeftPictureHeight);
    pixmap.fill(QColor(24, 24, 40));
    QPainter painter(&pixmap);
    const QColor bands[] = {QColor(215, 0, 0), QColor(215, 215, 0), QColor(0, 215, 0),
                            QColor(0, 215, 215)};
    // Each band is a 10-pixel line from the bottom edge to the top edge, shifted 12 pixels right
    // per band: the last runs from (16, 259) to (136, 0).
    for (int i = 0; i < 4; ++i) {
        painter.setPen(QPen(bands[i], 10));
        painter.drawLine(-20 + i * 12, LeftPictureHeight, 100 + i * 12, 0);
    }
    return pixmap;
}

QListWidgetItem* CheckItem(QListWidget* list, const QString& text, bool checked) {
    auto* item = new QListWidgetItem(text, list);
    // Items are user-checkable. The same helper shows task lines, where the check mark is the
    // line's done flag.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

Tmainform::Tmainform(const TSystemFolders& folders, TInstallRegistry& registry,
                     const TProgramFile& file, const std::string& temporaryFolder, QWidget* parent)
    : QWidget(parent) {
    setObjectName("mainform");
    // Shows text in an information box titled like the window; the session's callback converts its
    // text and goes through this member.
    showMessage = [this](const QString& text) {
        QMessageBox::information(this, windowTitle(), text);
    };
    session_ = std::make_unique<TSetupSession>(folders, registry, [this](const std::string& text) {
        showMessage(QString::fromStdString(text));
    });
    // The widgets must exist before ShowPage and FillFromSession touch them. ShowPage(NoPage)
    // hides every page and disables Back and Next while loading runs.
    BuildWindow();
    ShowPage(NoPage);
    session_->Load(file, temporaryFolder);
    FillFromSession();
    // StartPage picks the page from the loaded mode; NoPage leaves all pages hidden.
    ShowPage(session_->StartPage());
    if (!session_->LoadError().empty()) {
        // Said once the window is up, so that the reason shows over it and a test may answer.
        Finish();
        // A zero timeout runs the message from the event loop, after the constructor has returned.
        QTimer::singleShot(0, this,
                           [this] { showMessage(QString::fromStdString(session_->LoadError())); });
    }
}

Tmainform::~Tmainform() = default;

void Tmainform::BuildWindow() {
    setWindowTitle(SetupApplicationTitle);
    resize(640, 480);
    // The page's right margin and the gap to the picture add up to the 10 pixels that the
    // window keeps beside a welcome picture.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 6, 6, 6);
    title_ = new QLabel;
    title_->setObjectName("StaticText1");
    title_->setAlignment(Qt::AlignCenter);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    outer->addWidget(title_);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    auto* left = new QLabel;
    left->setPixmap(LeftPicture());
    left->setFixedSize(LeftPictureWidth, LeftPictureHeight);
    left->setAlignment(Qt::AlignTop);
    middle->addWidget(left, 0, Qt::AlignTop);
    pages_[PageWelcome] = BuildWelcomePage();
    pages_[PageInstallDir] = BuildInstallDirPage();
    pages_[PageOptions] = BuildOptionsPage();
    pages_[PageInstallation] = BuildInstallationPage();
    pages_[PageUninstallation] = BuildUninstallationPage();
    // All pages share one row with stretch 1, and only ShowPage's visibility decides which one
    // shows. Their own margins are cleared so the outer layout alone sets the spacing.
    for (QWidget* page : pages_) {
        page->layout()->setContentsMargins(0, 0, 0, 0);
        middle->addWidget(page, 1);
    }
    outer->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    backButton_ = new QPushButton("Back");
    backButton_->setObjectName("Backbutton");
    nextButton_ = new QPushButton("Next");
    nextButton_->setObjectName("NextButton");
    nextButton_->setLayoutDirection(Qt::RightToLeft); // the glyph on the right
    cancelButton_ = new QPushButton("Cancel");
    cancelButton_->setObjectName("CancelButton");
    for (QPushButton* button : {backButton_, nextButton_, cancelButton_})
        buttons->addWidget(button);
    outer->addLayout(buttons);
    connect(backButton_, &QPushButton::clicked, this, &Tmainform::BackbuttonClick);
    connect(nextButton_, &QPushButton::clicked, this, &Tmainform::NextButtonClick);
    // Cancel closes the window, which goes through closeEvent; after Finish the same button reads
    // Close.
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);
}

QWidget* Tmainform::BuildWelcomePage() {
    auto* page = new QWidget;
    page->setObjectName("Panel_WelcomeInstall");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading("Welcome..."));
    picture_ = new QLabel;
    picture_->setObjectName("WelcomePicture");
    picture_->hide();
    // The picture label stays hidden until FillFromSession decodes a picture.
    layout->addWidget(picture_, 0, Qt::AlignLeft);
    memos_[PageWelcome] = Memo("Memo_Welcome");
    layout->addWidget(memos_[PageWelcome], 1);
    return page;
}

QWidget* Tmainform::BuildInstallDirPage() {
    auto* page = new QWidget;
    page->setObjectName("Panel_InstallDir");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading("Select Installation Directory..."));
    memos_[PageInstallDir] = Memo("Memo_InstallDir");
    layout->addWidget(memos_[PageInstallDir], 1);
    auto* group = new QGroupBox("&Destination Directory");
    auto* row = new QHBoxLayout(group);
    installDirEdit_ = new QLineEdit;
    installDirEdit_->setObjectName("Edit_InstallDir");
    auto* browse = new QPushButton("B&rowse");
    browse->setObjectName("BrowseInstallDirButton");
    row->addWidget(installDirEdit_, 1);
    row->addWidget(browse);
    layout->addWidget(group);
    spaceLabel_ = new QLabel;
    spaceLabel_->setObjectName("AvailableSpaceLabel");
    layout->addWidget(spaceLabel_);
    connect(browse, &QPushButton::clicked, this, &Tmainform::BrowseInstallDirButtonClick);
    // editingFinished fires on Return or when the field loses focus; the session then normalises
    // the text.
    connect(installDirEdit_, &QLineEdit::editingFinished, this, &Tmainform::Edit_InstallDirExit);
    return page;
}

QWidget* Tmainform::BuildOptionsPage() {
    auto* page = new QWidget;
    page->setObjectName("Panel_Options");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading("Select Options..."));
    memos_[PageOptions] = Memo("Memo_Options");
    layout->addWidget(memos_[PageOptions], 1);
    auto* links = new QGroupBox("Shortcut options:");
    auto* linkLayout = new QVBoxLayout(links);
    linkStartMenu_ = new QCheckBox("Create shortcut in the Start menu");
    linkStartMenu_->setObjectName("CreateLinkStartMenu");
    linkDesktop_ = new QCheckBox("Create shortcut on the Desktop");
    linkDesktop_->setObjectName("CreateLinkDesktop");
    linkLayout->addWidget(linkStartMenu_);
    linkLayout->addWidget(linkDesktop_);
    layout->addWidget(links);
    auto* extensions = new QGroupBox("Extension options:");
    auto* extensionLayout = new QVBoxLayout(extensions);
    associate_ = new QCheckBox("Associate extensions with the program");
    associate_->setObjectName("AssociateExtensions");
    extensionsList_ = new QListWidget;
    extensionsList_->setObjectName("Extensionslist");
    extensionLayout->addWidget(associate_);
    extensionLayout->addWidget(extensionsList_, 1);
    layout->addWidget(extensions, 1);
    // All three boxes start checked, matching the session's default of true for these options.
    for (QCheckBox* box : {linkStartMenu_, linkDesktop_, associate_})
        box->setChecked(true);
    // clicked fires only for user activation, not for setChecked in FillFromSession, so loading
    // does not reset the extension items.
    connect(associate_, &QCheckBox::clicked, this, &Tmainform::AssociateExtensionsClick);
    return page;
}

QWidget* Tmainform::BuildInstallationPage() {
    auto* page = new QWidget;
    page->setObjectName("Panel_Installation");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading("Start Installation..."));
    memos_[PageInstallation] = Memo("Memo_Installation");
    layout->addWidget(memos_[PageInstallation]);
    layout->addWidget(new QLabel("To-do-list:"));
    installationList_ = new QListWidget;
    installationList_->setObjectName("InstallationList");
    layout->addWidget(installationList_, 1);
    return page;
}

QWidget* Tmainform::BuildUninstallationPage() {
    auto* page = new QWidget;
    page->setObjectName("Panel_Uninstallation");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading("Start Uninstallation..."));
    memos_[PageUninstallation] = Memo("Memo_Uninstallation");
    layout->addWidget(memos_[PageUninstallation]);
    layout->addWidget(new QLabel("To-do-list:"));
    uninstallationList_ = new QListWidget;
    uninstallationList_->setObjectName("Uninstallationlist");
    layout->addWidget(uninstallationList_, 1);
    return page;
}

void Tmainform::FillFromSession() {
    const TSetupSession& session = *session_;
    const std::string& name = session.Name();
    memos_[PageInstallDir]->setPlainText(FilledLines(InstallDirLines, name));
    memos_[PageOptions]->setPlainText(FilledLines(OptionsLines, name));
    memos_[PageInstallation]->setPlainText(FilledLines(InstallationLines, name));
    memos_[PageUninstallation]->setPlainText(FilledLines(UninstallationLines, name));
    // The instruction memos are filled in every mode; the rest needs a loaded install or uninstall
    // payload.
    if (session.Mode() != PayloadInstall && session.Mode() != PayloadUninstall)
        return;
    QStringList welcome;
    for (const std::string& line : session.WelcomeLines())
        welcome << QString::fromStdString(line);
    memos_[PageWelcome]->setPlainText(welcome.join('\n'));
    // The picture bytes are decoded as JPEG. Empty or undecodable bytes give a null image, and the
    // label stays hidden.
    QImage picture = QImage::fromData(session.Picture().data(),
                                      static_cast<int>(session.Picture().size()), "JPEG");
    if (!picture.isNull()) {
        picture_->setPixmap(QPixmap::fromImage(picture));
        picture_->setFixedSize(picture.size());
        picture_->show();
        // Widens the window to the left picture, the welcome picture and 10 pixels of gaps: a
        // picture 300 pixels wide gives 139 + 300 + 10 = 449.
        resize(LeftPictureWidth + picture.width() + 10, height());
    }
    // Only an installation sets the title with name and version; an uninstallation keeps the plain
    // setup title.
    if (session.Mode() == PayloadInstall) {
        const QString caption = QString::fromStdString(name + " v" + session.Version());
        setWindowTitle("Setup for " + caption);
        title_->setText(caption);
    }
    ShowInstallDir();
    // The list is rebuilt in the session's order, because TakeOptions and AssociateExtensionsClick
    // match items to extensions by index.
    extensionsList_->clear();
    for (const TExtensionItem& item : session.extensions)
        CheckItem(extensionsList_, QString::fromStdString(item.shown), item.checked);
    associate_->setChecked(session.associateExtensions);
    extensionsList_->setEnabled(session.associateExtensions);
}

void Tmainform::ShowInstallDir() {
    installDirEdit_->setText(QString::fromStdString(session_->InstallDir()));
    spaceLabel_->setText(QString::fromStdString(session_->SpaceText()));
}

void Tmainform::ShowPage(int page) {
    currentPage_ = page;
    // There are five real pages. NoPage is 5, so every page is hidden for it.
    for (int i = 0; i < 5; ++i)
        pages_[i]->setVisible(i == page);
    const bool onPage = page >= PageWelcome && page <= PageUninstallation;
    // Back is offered on InstallDir, Options and Installation. Welcome has nothing before it, and
    // Next never leads to Uninstallation, so there is nothing to go back to.
    backButton_->setEnabled(onPage && page != PageWelcome && page != PageUninstallation);
    nextButton_->setEnabled(onPage);
    const bool go = page == PageInstallation || page == PageUninstallation;
    nextButton_->setText(go ? "Go!" : "Next");
    nextButton_->setIcon(
        style()->standardIcon(go ? QStyle::SP_DialogApplyButton : QStyle::SP_ArrowForward));
    // Entering Installation copies the options into the session first, so the rebuilt to-do list
    // reflects the current boxes; each visit rebuilds it.
    if (page == PageInstallation) {
        TakeOptions();
        session_->BuildInstallTasks(tasks_);
        ShowTasks(installationList_);
    } else if (page == PageUninstallation) {
        session_->BuildUninstallTasks(tasks_);
        ShowTasks(uninstallationList_);
    }
}

void Tmainform::TakeOptions() {
    TSetupSession& session = *session_;
    session.createLinkStartMenu = linkStartMenu_->isChecked();
    session.createLinkDesktop = linkDesktop_->isChecked();
    session.associateExtensions = associate_->isChecked();
    // The loop is bounded by both counts, so a list and session of different lengths never index
    // past either.
    for (int i = 0; i < extensionsList_->count() && i < int(session.extensions.size()); ++i)
        session.extensions[i].checked = extensionsList_->item(i)->checkState() == Qt::Checked;
}

void Tmainform::ShowTasks(QListWidget* list) {
    list->clear();
    for (const TTaskLine& line : tasks_.Lines())
        CheckItem(list, QString::fromStdString(line.text), line.done);
    // The row marked last is selected, which points at the step reached most recently.
    if (tasks_.LastMarked() >= 0 && tasks_.LastMarked() < list->count())
        list->setCurrentRow(tasks_.LastMarked());
}

void Tmainform::Finish() {
    backButton_->setEnabled(false);
    nextButton_->setEnabled(false);
    // Back and Next stay disabled from here on; only Close remains.
    cancelButton_->setText("Close");
}

void Tmainform::NextButtonClick() {
    // The options are taken once more before the run, and the list is redrawn whatever the
    // outcome. Only a complete run finishes the window; otherwise Go! stays enabled for another
    // try.
    if (currentPage_ == PageInstallation) {
        TakeOptions();
        bool complete = session_->RunInstallation(tasks_);
        ShowTasks(installationList_);
        if (complete)
            Finish();
    } else if (currentPage_ == PageUninstallation) {
        // An uninstallation finishes the window after one run, whatever RunUninstallation did.
        session_->RunUninstallation(tasks_);
        ShowTasks(uninstallationList_);
        Finish();
    } else if (currentPage_ < PageInstallation) {
        ShowPage(currentPage_ + 1);
    }
}

void Tmainform::BackbuttonClick() {
    // Back leaves Installation for Options and so on down to Welcome; from Uninstallation or
    // NoPage it does nothing.
    if (currentPage_ > PageWelcome && currentPage_ <= PageInstallation)
        ShowPage(currentPage_ - 1);
}

void Tmainform::BrowseInstallDirButtonClick() {
    QString chosen = QFileDialog::getExistingDirectory(this);
    // An empty result means the dialog was cancelled, and the installation folder stays as it was.
    if (chosen.isEmpty())
        return;
    session_->BrowseTo(chosen.toStdString());
    // Redraws the field and space label from the session, which may have changed the folder text.
    ShowInstallDir();
}

void Tmainform::Edit_InstallDirExit() {
    // The field is rewritten from the session, so the appended "/" and the new free space show at
    // once.
    session_->EditInstallDir(installDirEdit_->text().toStdString());
    ShowInstallDir();
}

void Tmainform::AssociateExtensionsClick() {
    // The current item boxes go into the session first. SetAssociateExtensions then resets every
    // item, and the list is redrawn from the result.
    TakeOptions();
    session_->SetAssociateExtensions(associate_->isChecked());
    for (int i = 0; i < extensionsList_->count() && i < int(session_->extensions.size()); ++i)
        extensionsList_->item(i)->setCheckState(session_->extensions[i].checked ? Qt::Checked
                                                                                : Qt::Unchecked);
    // Items can be changed only while association is on.
    extensionsList_->setEnabled(associate_->isChecked());
}

void Tmainform::closeEvent(QCloseEvent* event) {
    if (session_->Uninstalled()) {
        // The uninstaller is deleted by a detached script that waits for this process's id to
        // vanish, so the file goes only after the program has ended.
        const std::string uninstaller = ProgramDir() + UninstallerName;
        DeleteSelfLater(uninstaller, ProgramDir(), ::getpid());
    }
    // The window closes whether or not the script could be started.
    event->accept();
}

} // namespace tessera::setup
