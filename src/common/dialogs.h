// Every dialog a flow opens goes through this interface: the main window answers with real
// message boxes and file choosers, tests answer with scripted replies. No test ever blocks on
// a modal window.
#pragma once
#include <string>

namespace tessera {

enum class TAnswer { Yes, No, Cancel };

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // A message with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A question with Yes and No, plus Cancel when withCancel is set.
    virtual TAnswer Ask(const std::string& text, bool withCancel) = 0;
    // An input box; false when cancelled.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt,
                            std::string& value) = 0;
    // The tape header name box with a check box for the BASIC loader that makes the tape show
    // the screen when run; withLoader goes in as the box's state and comes back as chosen.
    // Dialogs without the check box ask for the name alone.
    virtual bool TapeHeaderQuery(const std::string& caption, const std::string& prompt,
                                 std::string& name, bool& withLoader) {
        (void)withLoader;
        return InputQuery(caption, prompt, name);
    }
    // File choosers. filter is "Label|*.ext;*.ext|Label|*.ext"; filterIndex is 1-based and
    // comes back as the entry chosen. false when cancelled.
    virtual bool ChooseFileToOpen(const std::string& filter, int& filterIndex,
                                  std::string& fileName) = 0;
    virtual bool ChooseFileToSave(const std::string& filter, int& filterIndex,
                                  std::string& fileName) = 0;
};

} // namespace tessera
