// The installer's own program file: the trailer that splits it, then the install or uninstall
// payload behind it with its lists and folder template as the setup window reads them. The
// archive inside is the ZIP target's concern.
#include "setup/extension_items.h"
#include "setup/payload.h"
#include "setup/system_folders.h"

#include <cstddef>
#include <cstdint>

namespace {

void ReadPayload(std::span<const uint8_t> payload) {
    using namespace tessera::setup;
    TPayloadReader reader(payload);
    const int32_t mode = reader.ReadMode();
    if (mode == PayloadInstall) {
        TInstallPayload install = ReadInstallPayload(reader);
        const TSystemFolders folders{"/p/", "/w/", "/w/s/", "/d/", "/m/", "/t/", "/h/", "/c/"};
        ExpandPlaceholders(install.folderTemplate, "/u/", folders);
        for (const TExtensionItem& item :
             ParseExtensionItems(install.extensionList, InstallListSeparator, true)) {
            item.Extension();
            item.Description();
        }
    } else if (mode == PayloadUninstall) {
        TUninstallPayload uninstall = ReadUninstallPayload(reader);
        ParseExtensionItems(uninstall.extensionList, UninstallListSeparator, false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tessera::setup::TProgramFile parts;
    if (tessera::setup::SplitProgramFile({data, size}, parts))
        ReadPayload(parts.payload);
    // A payload on its own reaches the readers too, without the trailer having to add up.
    ReadPayload({data, size});
    return 0;
}
