// tessera-cli zip: lists an archive's directory as the reader walks it and optionally
// extracts every entry into a folder (never outside it).
#include "cli_commands.h"
#include "common/zip_extract_file.h"
#include "common/zip_reader.h"

#include <cstdio>
#include <iostream>

namespace tessera::cli {

namespace {

std::string EntryLine(const TZipEntry& entry) {
    char attributes[3];
    std::snprintf(attributes, sizeof attributes, "%02X", entry.attributes & 0xFF);
    return Shown(entry.name) + "\t" + std::to_string(entry.size) + "\t" +
           std::to_string(entry.compressedSize) + "\t" + std::to_string(entry.method) + "\t" +
           attributes;
}

int RunZip(const std::vector<std::string>& args) {
    std::string archive, folder;
    bool extract = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--extract" && i + 1 < args.size()) {
            extract = true;
            folder = args[++i];
        } else if (archive.empty() && !args[i].starts_with("--")) {
            archive = args[i];
        } else {
            std::cerr << "tessera-cli zip: unexpected argument '" << args[i] << "'\n";
            return ExitUsage;
        }
    }
    if (archive.empty()) {
        std::cerr << "usage: tessera-cli zip ARCHIVE [--extract DIR]\n";
        return ExitUsage;
    }
    TZipEntry entry;
    int walk = ZipFindFirst(archive, entry);
    if (walk < 0) {
        std::cerr << "tessera-cli zip: " << archive
                  << (walk == -1 ? ": cannot be read or is not a ZIP archive\n"
                                 : ": the archive holds no entries\n");
        return ExitFailure;
    }
    bool allExtracted = true;
    for (; walk == 0; walk = ZipFindNext(entry)) {
        std::string line = EntryLine(entry);
        if (extract) {
            std::string path;
            int result = ZipExtractToFolder(archive, entry, folder, path);
            allExtracted = allExtracted && result == ZipOk;
            line += "\t" + std::to_string(result);
        }
        std::cout << line << "\n";
    }
    ZipFindClose(entry);
    if (!allExtracted) {
        std::cerr << "tessera-cli zip: not every entry could be extracted\n";
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

TCommand MakeZipCommand() {
    return {"zip", "zip ARCHIVE [--extract DIR]",
            "walk a ZIP archive's directory: name, size, compressed size, method, attributes;\n"
            "      with --extract also extract every entry into DIR and add its result code",
            RunZip};
}

} // namespace tessera::cli
