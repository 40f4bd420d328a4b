#include "../setup_test_support.h"
#include "common/korvane.h"
#include "setup/ui/mainform.h"
#include "setup/ui/settings_install_registry.h"
#include "visible_layout.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::setup;
using namespace tessera::test;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

class MainformTest : public ::testing::Test {
protected:
    TScratchDir dir{"mainform"};
    TSystemFolders folders = [this] {
        TSystemFolders f;
        f.programs = dir / "opt/";
        f.configHome = dir / "config/";
        return f;
    }();
    TSettingsInstallRegistry registry{folders.configHome};

    std::unique_ptr<Tmainform> Window(const TProgramFile& file) {
        auto window = std::make_unique<Tmainform>(folders, registry, file, dir.Path().string());
        window->showMessage = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        window->show();
        return window;
    }
    template <typename T> static T* Child(QWidget& window, const char* name) {
        T* child = window.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
};

} // namespace

TEST_F(MainformTest, FirstPageShowsTheWelcomeTextAndPicture) {
    TInstallPayload payload = ProductPayload();
    payload.picture = Jpeg(300, 60);
    auto window = Window(InstallerFile(payload));
    EXPECT_EQ(window->CurrentPage(), PageWelcome);
    EXPECT_TRUE(Child<QWidget>(*window, "Panel_WelcomeInstall")->isVisible());
    EXPECT_FALSE(Child<QWidget>(*window, "Panel_InstallDir")->isVisible());
    EXPECT_EQ(Child<QPlainTextEdit>(*window, "Memo_Welcome")->toPlainText(),
              "Welcome to Tessera.\n\nClick Next.");
    EXPECT_EQ(window->windowTitle(), "Setup for Tessera v1.2.0.2");
    EXPECT_EQ(Child<QLabel>(*window, "StaticText1")->text(), "Tessera v1.2.0.2");
    EXPECT_EQ(Child<QLabel>(*window, "WelcomePicture")->size(), QSize(300, 60));
    EXPECT_EQ(window->width(), 139 + 300 + 10);
    EXPECT_FALSE(Child<QPushButton>(*window, "Backbutton")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(*window, "NextButton")->text(), "Next");
}

TEST_F(MainformTest, NoPayloadShowsNoPage) {
    auto window = Window(TProgramFile{});
    EXPECT_EQ(window->CurrentPage(), NoPage);
    for (const char* page : {"Panel_WelcomeInstall", "Panel_InstallDir", "Panel_Options",
                             "Panel_Installation", "Panel_Uninstallation"})
        EXPECT_FALSE(Child<QWidget>(*window, page)->isVisible()) << page;
    EXPECT_FALSE(Child<QPushButton>(*window, "NextButton")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(*window, "CancelButton")->isEnabled());
}

// A temporary folder that cannot take the archive: the reason is said over an empty window
// that can only be closed.
TEST_F(MainformTest, ArchiveThatCannotBeWrittenIsSaidAndStopsSetup) {
    const std::string missing = dir / "no/such/folder";
    Tmainform window(folders, registry, InstallerFile(), missing);
    std::vector<QString> messages;
    window.showMessage = [&](const QString& text) { messages.push_back(text); };
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QString::fromStdString(missing)));
    EXPECT_TRUE(messages[0].contains("No such file or directory"));
    EXPECT_EQ(window.CurrentPage(), NoPage);
    EXPECT_FALSE(Child<QPushButton>(window, "NextButton")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(window, "CancelButton")->text(), "Close");
}

// Next walks the pages; the options reach the to-do list; the association box restores the
// payload's check states.
TEST_F(MainformTest, PagesOptionsAndToDoList) {
    auto window = Window(InstallerFile());
    EXPECT_EQ(window->width(), 640) << "without a picture the window keeps its width";
    auto* next = Child<QPushButton>(*window, "NextButton");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), PageInstallDir);
    EXPECT_EQ(Child<QLineEdit>(*window, "Edit_InstallDir")->text().toStdString(),
              dir / "opt/Tessera/");
    EXPECT_TRUE(
        Child<QLabel>(*window, "AvailableSpaceLabel")->text().startsWith("Space Required: 2 K"));
    EXPECT_TRUE(Child<QPlainTextEdit>(*window, "Memo_InstallDir")
                    ->toPlainText()
                    .startsWith("1. Setup will install Tessera in the below displayed directory."));
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), PageOptions);
    auto* list = Child<QListWidget>(*window, "Extensionslist");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
    auto* associate = Child<QCheckBox>(*window, "AssociateExtensions");
    QTest::mouseClick(associate, Qt::LeftButton);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    QTest::mouseClick(associate, Qt::LeftButton);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    list->item(1)->setCheckState(Qt::Unchecked);
    Child<QCheckBox>(*window, "CreateLinkDesktop")->setChecked(false);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), PageInstallation);
    EXPECT_EQ(next->text(), "Go!");
    auto* tasks = Child<QListWidget>(*window, "InstallationList");
    QStringList lines;
    for (int i = 0; i < tasks->count(); ++i)
        lines << tasks->item(i)->text();
    EXPECT_TRUE(lines.contains("Register extension .tes (Tessera pictures) ..."));
    EXPECT_FALSE(lines.contains("Register extension .chr (Raster font file 8x8) ..."));
    EXPECT_FALSE(lines.contains("Create shortcut on Desktop ..."));
    EXPECT_TRUE(lines.contains("Create shortcut in Start menu ..."));
    QTest::mouseClick(Child<QPushButton>(*window, "Backbutton"), Qt::LeftButton);
    EXPECT_EQ(window->CurrentPage(), PageOptions);
}

// Every page as the user sees it: each control inside the window with a size, each button
// with a text, no label or caption cut.
TEST_F(MainformTest, EveryPageShowsAllItsControls) {
    TInstallPayload payload = ProductPayload();
    payload.picture = Jpeg(300, 240);
    auto window = Window(InstallerFile(payload));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (int page :
         {PageWelcome, PageInstallDir, PageOptions, PageInstallation, PageUninstallation}) {
        window->ShowPage(page);
        const std::vector<std::string> faults = LayoutFaults(window.get());
        EXPECT_TRUE(faults.empty()) << "page " << page << FaultText(faults);
        SaveScreen(window.get(), QStringLiteral("setup_page%1").arg(page));
    }
}

// A whole installation and uninstallation into a temporary home: the folders come from the
// session's XDG settings as in the real program, the entries go to the settings files.
TEST(SetupWholeRun, InstallAndUninstallLeaveNothingBehind) {
    TScratchDir home("home");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.Path().string().c_str());
    qputenv("XDG_CONFIG_HOME", (home / ".config").c_str());
    qputenv("XDG_DATA_HOME", (home / ".local/share").c_str());
    TSystemFolders folders = SystemFoldersOfSession();
    folders.programs = home / ".local/opt/"; // root's would be /opt/
    for (const std::string* folder : {&folders.desktop, &folders.startMenu, &folders.templates,
                                      &folders.dataHome, &folders.configHome})
        ASSERT_TRUE(folder->starts_with(home.Path().string())) << *folder;
    TSettingsInstallRegistry registry(folders.configHome);
    std::vector<QString> messages;
    const std::string installDir = home / ".local/opt/Tessera/";
    {
        Tmainform installer(folders, registry, InstallerFile(), home.Path().string());
        installer.showMessage = [&](const QString& text) { messages.push_back(text); };
        installer.ShowPage(PageInstallation);
        QTest::mouseClick(installer.findChild<QPushButton*>("NextButton"), Qt::LeftButton);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(installer.findChild<QPushButton*>("CancelButton")->text(), "Close");
    }
    EXPECT_TRUE(fs::exists(installDir + "tessera"));
    EXPECT_TRUE(fs::exists(installDir + "docs/help.html"));
    EXPECT_TRUE(fs::exists(folders.desktop + "Tessera.desktop"));
    EXPECT_TRUE(fs::exists(folders.startMenu + "Tessera.desktop"));
    EXPECT_TRUE(fs::exists(folders.dataHome + "mime/packages/tilework-tes.xml"));
    EXPECT_TRUE(fs::exists(folders.dataHome + "applications/tilework-chrfile-open.desktop"));
    EXPECT_TRUE(fs::exists(folders.templates + BlanksToHardSpaces("Tessera pictures") + ".tes"));
    {
        QSettings program(registry.ProgramFile("Tessera"), QSettings::NativeFormat);
        EXPECT_EQ(program.value("InstallDir").toString().toStdString(), installDir);
        EXPECT_EQ(program.value("Version").toString(), "1.2.0.2");
        QSettings uninstall(registry.UninstallFile(), QSettings::NativeFormat);
        EXPECT_EQ(uninstall.value("Tessera/UninstallString").toString().toStdString(),
                  installDir + "uninstall");
    }
    WriteText(installDir + "made-by-the-editor.tes", "kept");

    TProgramFile uninstallerFile;
    ASSERT_TRUE(ReadProgramFile(installDir + "uninstall", uninstallerFile));
    EXPECT_EQ(uninstallerFile.image, PlainImage);
    {
        Tmainform uninstaller(folders, registry, uninstallerFile, home.Path().string());
        uninstaller.showMessage = [&](const QString& text) { messages.push_back(text); };
        EXPECT_EQ(uninstaller.CurrentPage(), PageUninstallation);
        QTest::mouseClick(uninstaller.findChild<QPushButton*>("NextButton"), Qt::LeftButton);
        EXPECT_TRUE(uninstaller.Session().Uninstalled());
        SetProgramDir(installDir + "uninstall");
        uninstaller.close();
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(fs::exists(installDir + "tessera"));
    EXPECT_FALSE(fs::exists(installDir + "docs/help.html"));
    EXPECT_TRUE(fs::is_directory(installDir + "docs")) << "folders stay";
    EXPECT_TRUE(fs::exists(installDir + "made-by-the-editor.tes"));
    EXPECT_FALSE(fs::exists(folders.desktop + "Tessera.desktop"));
    EXPECT_FALSE(fs::exists(folders.startMenu + "Tessera.desktop"));
    EXPECT_FALSE(fs::exists(folders.dataHome + "mime/packages/tilework-tes.xml"));
    EXPECT_FALSE(fs::exists(folders.dataHome + "applications/tilework-chrfile-open.desktop"));
    EXPECT_FALSE(fs::exists(folders.templates + BlanksToHardSpaces("Tessera pictures") + ".tes"));
    EXPECT_FALSE(fs::exists(registry.ProgramFile("Tessera").toStdString()));
    EXPECT_FALSE(fs::exists(registry.UninstallFile().toStdString()));
    // The uninstaller is removed by the script once this process has ended.
    EXPECT_TRUE(fs::exists(installDir + "delinst.sh"));
    qputenv("HOME", oldHome);
}
