// The setup window: five pages (welcome, folder, options, installation, uninstallation), a
// row of Back, Next/Go! and Cancel buttons, a fixed picture on the left and a title line.
// It shows what TSetupSession decides and forwards the user's choices to it.
#pragma once
#include "setup/setup_session.h"

#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tessera::setup {

class Tmainform : public QWidget {
    Q_OBJECT
public:
    Tmainform(const TSystemFolders& folders, TInstallRegistry& registry, const TProgramFile& file,
              const std::string& temporaryFolder, QWidget* parent = nullptr);
    ~Tmainform() override;

    TSetupSession& Session() { return *session_; }
    int CurrentPage() const { return currentPage_; }
    // Message boxes go through here; a test may answer them.
    std::function<void(const QString&)> showMessage;

    void ShowPage(int page);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    QWidget* BuildWelcomePage();
    QWidget* BuildInstallDirPage();
    QWidget* BuildOptionsPage();
    QWidget* BuildInstallationPage();
    QWidget* BuildUninstallationPage();
    void FillFromSession();
    void ShowInstallDir();
    void TakeOptions();
    void ShowTasks(QListWidget* list);
    void Finish();

    void NextButtonClick();
    void BackbuttonClick();
    void BrowseInstallDirButtonClick();
    void Edit_InstallDirExit();
    void AssociateExtensionsClick();

    std::unique_ptr<TSetupSession> session_;
    TTaskList tasks_;
    int currentPage_ = NoPage;
    QWidget* pages_[5] = {};
    QLabel* title_ = nullptr;
    QLabel* picture_ = nullptr;
    QPlainTextEdit* memos_[5] = {};
    QLineEdit* installDirEdit_ = nullptr;
    QLabel* spaceLabel_ = nullptr;
    QCheckBox* linkStartMenu_ = nullptr;
    QCheckBox* linkDesktop_ = nullptr;
    QCheckBox* associate_ = nullptr;
    QListWidget* extensionsList_ = nullptr;
    QListWidget* installationList_ = nullptr;
    QListWidget* uninstallationList_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// The application title of setup.
inline const char* SetupApplicationTitle = "Setup for Tilework Application";

} // namespace tessera::setup
