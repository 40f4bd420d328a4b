#include "tools/attribute_replace.h"

#include "model/attribute.h"
#include "tools/area_target.h"

namespace tessera {

namespace {

bool PartMatches(int wanted, int actual) {
    return wanted == -1 || wanted == actual;
}

uint8_t WithPart(uint8_t a, int value, int shift, uint8_t mask) {
    if (value == -1)
        return a;
    return static_cast<uint8_t>((a & ~(mask << shift)) | ((value & mask) << shift));
}

} // namespace

bool MatchesPattern(uint8_t a, const TAttributePattern& source) {
    return PartMatches(source.ink, InkOf(a)) && PartMatches(source.paper, PaperOf(a)) &&
           PartMatches(source.bright, BrightOf(a)) && PartMatches(source.flash, FlashOf(a));
}

uint8_t ApplyPattern(uint8_t a, const TAttributePattern& destination) {
    a = WithPart(a, destination.ink, 0, 7);
    a = WithPart(a, destination.paper, 3, 7);
    a = WithPart(a, destination.bright, 6, 1);
    return WithPart(a, destination.flash, 7, 1);
}

void ReplaceAttributes(TDocument& document, const TAttributePattern& source,
                       const TAttributePattern& destination) {
    TEdit edit = document.BeginEdit("Change Attributes");
    const TAttributeTarget target = AttributeTarget(edit);
    if (!target.Empty())
        for (int cy = target.cy0; cy <= target.cy1; ++cy)
            for (int cx = target.cx0; cx <= target.cx1; ++cx) {
                uint8_t& a = target.At(cx, cy);
                if (MatchesPattern(a, source))
                    a = ApplyPattern(a, destination);
            }
}

} // namespace tessera
