// Replacing the attributes that match a source pattern by a destination pattern, in the
// attribute target of the selection mode. A pattern part of -1 matches anything (source) or
// keeps the part (destination).
#pragma once
#include "tools/document.h"

#include <cstdint>

namespace tessera {

struct TAttributePattern {
    int ink = -1;
    int paper = -1;
    int bright = -1;
    int flash = -1;
};

bool MatchesPattern(uint8_t attribute, const TAttributePattern& source);
uint8_t ApplyPattern(uint8_t attribute, const TAttributePattern& destination);
// Takes the undo snapshot, sets the modified flag and renders.
void ReplaceAttributes(TDocument& document, const TAttributePattern& source,
                       const TAttributePattern& destination);

} // namespace tessera
