#include "shell/sibling_programs.h"

namespace tessera {

namespace {

struct TSiblingProgram {
    const char* name;
    const char* caption;
};

const TSiblingProgram Programs[SiblingCount] = {
    {"Rambler", "Rambler    "}, {"Cassetta", "Cassetta    "}, {"Glimpse", "Glimpse    "},
    {"Tessera", "Tessera    "}, {"Inkwell", "Inkwell    "},
};

} // namespace

const char* SiblingProgramName(TSiblingIndex index) {
    return Programs[index].name;
}

const char* SiblingCaption(TSiblingIndex index) {
    return Programs[index].caption;
}

std::string SiblingServerName(const std::string& className, const std::string& caption) {
    const size_t end = caption.find_last_not_of(' ');
    return className + "." +
           (end == std::string::npos ? std::string() : caption.substr(0, end + 1));
}

std::string SiblingServerName(TSiblingIndex index) {
    return SiblingServerName(SiblingClassName, SiblingCaption(index));
}

std::string SiblingNotFoundText(const std::string& displayName) {
    return displayName + " not found. Please open it and try again!";
}

} // namespace tessera
