// The programs of the family, found by their main window's class name and caption. Each main
// window listens under a name built from both, so a sibling is found by the same two texts.
#pragma once
#include <string>

namespace tessera {

enum TSiblingIndex {
    SiblingRambler = 0,
    SiblingCassetta,
    SiblingGlimpse,
    SiblingTessera,
    SiblingInkwell,
    SiblingCount
};

constexpr const char* SiblingClassName = "Tmainform";

// The program's name ("Inkwell") and its window caption ("Inkwell    ").
const char* SiblingProgramName(TSiblingIndex index);
const char* SiblingCaption(TSiblingIndex index);

// className + "." + caption without its trailing blanks: "Tmainform.Tessera".
std::string SiblingServerName(const std::string& className, const std::string& caption);
std::string SiblingServerName(TSiblingIndex index);

// The message shown when a sibling is not running.
std::string SiblingNotFoundText(const std::string& displayName);

} // namespace tessera
