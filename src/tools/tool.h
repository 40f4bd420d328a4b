// A drawing tool: what happens to the document on a press, a move with a button held and a
// release (positions already snapped), and the preview it draws on the display image.
#pragma once
#include "model/display_region.h"
#include "model/display_state.h"

namespace tessera {

class TDocument;

class TTool {
public:
    virtual ~TTool() = default;
    // The document has taken the stroke's values (TDocument::stroke) before a press; it
    // renders after every handler.
    virtual void Press(TDocument& document, TPoint p) = 0;
    virtual void Move(TDocument& /*document*/, TPoint /*p*/) {}
    virtual void Release(TDocument& /*document*/, TPoint /*p*/) {}
    // Drawn on the display image from the tool point list, with the inverting dotted pen.
    virtual void DrawPreview(const TDocument& /*document*/, TDisplayRegion& /*display*/) const {}
};

} // namespace tessera
