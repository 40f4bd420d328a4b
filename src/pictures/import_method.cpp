#include "pictures/import_method.h"

namespace tessera {

std::optional<TImportMethod> ImportMethodFromName(std::string_view name) {
    for (const TImportMethodName& entry : ImportMethodNames)
        if (entry.name == name)
            return entry.method;
    return std::nullopt;
}

std::string_view ImportMethodName(TImportMethod method) {
    for (const TImportMethodName& entry : ImportMethodNames)
        if (entry.method == method)
            return entry.name;
    return {};
}

std::optional<TBrightPreference> BrightPreferenceFromName(std::string_view name) {
    for (size_t i = 0; i < BrightPreferenceNames.size(); ++i)
        if (BrightPreferenceNames[i] == name)
            return static_cast<TBrightPreference>(i);
    return std::nullopt;
}

} // namespace tessera
