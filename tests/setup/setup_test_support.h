// Helpers of the setup tests: a product archive with the editor, a side file, a folder and
// two hostile names, and a program file carrying an install payload for it.
#pragma once
#include "../common/zip_test_support.h"
#include "setup/payload.h"

namespace tessera::test {

inline std::vector<uint8_t> ProductArchive() {
    TBuiltEntry folder = StoredEntry("docs/", "");
    folder.attributes = 0x10;
    return BuildArchive({StoredEntry("tessera", "#!/bin/sh\necho editor\n"),
                         StoredEntry("tessera.ch8", std::string(2048, '\x55')), folder,
                         StoredEntry("docs/help.html", "<html></html>"),
                         StoredEntry("../escape.txt", "out"), StoredEntry("/tmp/abs.txt", "out")});
}

inline const std::string ShippedExtensions = "TES (Tessera pictures) +\x01"
                                             "CHR (Raster font file 8x8) +\x01"
                                             "SCR (Spectrum screens file)";

inline setup::TInstallPayload ProductPayload(std::vector<uint8_t> archive = ProductArchive()) {
    setup::TInstallPayload payload;
    payload.name = "Tessera";
    payload.folderTemplate = "<PROGRAMS>Tessera";
    payload.welcomeLines = {"Welcome to Tessera.", "", "Click Next."};
    payload.archive = std::move(archive);
    payload.extensionList = ShippedExtensions;
    payload.version = "1.2.0.2";
    return payload;
}

// The plain program image that the tests' installers carry.
inline const std::vector<uint8_t> PlainImage = {'\x7f', 'E', 'L', 'F', 's', 'e', 't', 'u', 'p'};

inline setup::TProgramFile InstallerFile(const setup::TInstallPayload& payload = ProductPayload()) {
    setup::TProgramFile file;
    setup::SplitProgramFile(setup::JoinProgramFile(PlainImage, setup::BuildInstallPayload(payload)),
                            file);
    return file;
}

} // namespace tessera::test
