#include "tools/document_edit.h"

#include "tools/stroke_attributes.h"

namespace tessera {

TEdit::TEdit(TDocument& document) : document_(&document) {
    ++document_->paintLock;
}

TEdit::TEdit(TEdit&& other) noexcept
    : document_(std::exchange(other.document_, nullptr)), strokeMaskUsed_(other.strokeMaskUsed_) {}

TMonoBitmap& TEdit::StrokeMask() {
    strokeMaskUsed_ = true;
    return document_->strokeMask_;
}

void TEdit::Commit() {
    TDocument* document = std::exchange(document_, nullptr);
    if (!document)
        return;
    if (strokeMaskUsed_)
        ApplyStrokeAttributes(document->picture_, document->strokeMask_, document->stroke.colours);
    --document->paintLock;
    document->RenderPicture();
}

} // namespace tessera
