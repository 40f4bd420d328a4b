// Fixtures change the document's picture as a loaded file would: outside the undo history and
// leaving the modified flag as it was.
#pragma once
#include "tools/document_edit.h"

#include <functional>

namespace tessera::test {

inline void ChangePicture(TDocument& doc, const std::function<void(TSpectrumPicture&)>& change) {
    const bool modified = doc.file.modified;
    {
        TEdit edit = doc.BeginEdit("Fixture");
        change(edit.Picture());
    }
    doc.StartNewHistory();
    doc.SetModified(modified);
}

} // namespace tessera::test
