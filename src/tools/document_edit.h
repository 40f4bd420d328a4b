// One change of the document, taken from TDocument::BeginEdit: the only way to the picture's
// pixels and attributes, the floating overlay and the stroke mask. While it lives the document
// does not render; when it ends it colours the cells the stroke mask marks (when the mask was
// used) and renders once.
#pragma once
#include "tools/document.h"

namespace tessera {

class TEdit {
public:
    TEdit(TEdit&& other) noexcept;
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;
    TEdit& operator=(TEdit&&) = delete;
    ~TEdit() { Commit(); }

    TSpectrumPicture& Picture() { return document_->picture_; }
    TMonoBitmap& Pixels() { return document_->picture_.Pixels; }
    // Taking the mask means the edit colours cells by it at the end.
    TMonoBitmap& StrokeMask();
    TPictureOverlay& Overlay() { return document_->overlay_; }
    const TDocument& Document() const { return *document_; }

    // Ends the edit now: stroke colours applied, rendered. Later calls do nothing.
    void Commit();

private:
    friend class TDocument;
    explicit TEdit(TDocument& document);

    TDocument* document_;
    bool strokeMaskUsed_ = false;
};

} // namespace tessera
