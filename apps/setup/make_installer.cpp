// tessera-make-installer: builds the distributable installer by appending an install payload
// and its trailer to the plain setup program.
//
//   tessera-make-installer SETUP ARCHIVE OUTPUT NAME TEMPLATE WELCOME_FILE EXTENSIONS VERSION
//
// WELCOME_FILE holds the welcome text, one line per line; EXTENSIONS separates its items with
// "|". The welcome picture is drawn here and stored as JPEG.
#include "common/file_io.h"
#include "common/korvane.h"
#include "setup/payload.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <iostream>

namespace {

std::vector<uint8_t> WelcomePicture() {
    QImage image(320, 96, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 215));
    QPainter painter(&image);
    const QColor cells[] = {
        Qt::black,           QColor(215, 0, 0),   QColor(215, 0, 215),  QColor(0, 215, 0),
        QColor(0, 215, 215), QColor(215, 215, 0), QColor(215, 215, 215)};
    for (int x = 0; x < 320 / 16; ++x)
        for (int y = 0; y < 96 / 16; ++y)
            painter.fillRect(x * 16, y * 16, 16, 16, cells[(x * 3 + y * 5) % 7]);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 85))
        return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool ReadFile(const std::string& name, std::vector<uint8_t>& bytes) {
    std::string error;
    if (tessera::ReadWholeFile(name, bytes, error))
        return true;
    std::cerr << "tessera-make-installer: " << name << ": " << error << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 9) {
        std::cerr << "usage: tessera-make-installer SETUP ARCHIVE OUTPUT NAME TEMPLATE "
                     "WELCOME_FILE EXTENSIONS VERSION\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<uint8_t> setup, archive, welcome;
    if (!ReadFile(argv[1], setup) || !ReadFile(argv[2], archive) || !ReadFile(argv[6], welcome))
        return 1;
    tessera::setup::TInstallPayload payload;
    payload.name = argv[4];
    payload.folderTemplate = argv[5];
    payload.picture = WelcomePicture();
    std::string welcomeText(welcome.begin(), welcome.end());
    while (!welcomeText.empty() && welcomeText.back() == '\n')
        welcomeText.pop_back();
    tessera::SplitToStrings(payload.welcomeLines, welcomeText, '\n');
    payload.archive = archive;
    payload.extensionList = argv[7];
    std::replace(payload.extensionList.begin(), payload.extensionList.end(), '|',
                 tessera::setup::InstallListSeparator);
    payload.version = argv[8];
    std::string error;
    if (!tessera::WriteFileSafely(
            argv[3],
            tessera::setup::JoinProgramFile(setup, tessera::setup::BuildInstallPayload(payload)),
            error)) {
        std::cerr << "tessera-make-installer: " << argv[3] << ": " << error << "\n";
        return 1;
    }
    std::filesystem::permissions(argv[3],
                                 std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    return 0;
}
