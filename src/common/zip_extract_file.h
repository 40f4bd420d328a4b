// Extracting archive entries into a folder as files, never outside that folder.
#pragma once
#include "common/zip_reader.h"

#include <string>

namespace tessera {

// Results beyond the reader's own codes.
constexpr int ZipUnsafeName = 10;      // absolute, or with a ".." part: would leave the folder
constexpr int ZipImplausibleSize = 11; // more than the compressed size can hold: not allocated
constexpr int ZipWriteError = 12;      // the file or its folder could not be created

// The entry's name (as the reader reports it, "\" separated) as a relative path with "/";
// false for an empty name, an absolute name (leading separator or drive letter) or one with
// a ".." part.
bool ZipRelativePath(const std::string& entryName, std::string& relative);

// Creates the entry's folder, or extracts its file into folder, creating the folders it
// needs. The file streams to disk (nothing the size of the entry is held in memory) and takes
// its name only when it extracted with result 0. path receives the full path. Returns ZipOk
// or the first failure's code.
int ZipExtractToFolder(const std::string& archiveName, const TZipEntry& entry,
                       const std::string& folder, std::string& path);

} // namespace tessera
