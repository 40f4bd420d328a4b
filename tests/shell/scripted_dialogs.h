// Dialogs answered from a script: each question takes the next prepared answer, and every
// message and question is recorded for the test to check. An unexpected question fails the test.
#pragma once
#include "common/dialogs.h"

#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tessera::test {

class TScriptedDialogs : public TDialogs {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<TAnswer> answers;
    // Input boxes: the text typed, or nullopt for Cancel. Captions and prompts are recorded.
    std::deque<std::optional<std::string>> inputs;
    std::vector<std::string> inputCaptions;
    std::vector<std::string> inputPrompts;
    // The tape header box's loader check box: ticked when true; unticked when the deque is empty.
    std::deque<bool> loaderChoices;
    // File choosers: the name chosen (nullopt for Cancel) and optionally the entry picked.
    std::deque<std::optional<std::string>> fileNames;
    std::optional<int> pickedIndex;
    std::vector<std::string> filters;
    std::vector<int> offeredIndices;
    std::vector<std::string> offeredNames;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    TAnswer Ask(const std::string& text, bool withCancel) override {
        questions.push_back(text);
        EXPECT_TRUE(withCancel);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return TAnswer::Cancel;
        }
        TAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override {
        inputCaptions.push_back(caption);
        inputPrompts.push_back(prompt);
        EXPECT_EQ(value, "") << "the box starts empty";
        if (inputs.empty()) {
            ADD_FAILURE() << "unexpected input box: " << caption;
            return false;
        }
        std::optional<std::string> answer = inputs.front();
        inputs.pop_front();
        if (answer)
            value = *answer;
        return answer.has_value();
    }
    bool TapeHeaderQuery(const std::string& caption, const std::string& prompt, std::string& name,
                         bool& withLoader) override {
        EXPECT_FALSE(withLoader) << "the check box starts clear";
        if (!loaderChoices.empty()) {
            withLoader = loaderChoices.front();
            loaderChoices.pop_front();
        }
        return InputQuery(caption, prompt, name);
    }
    bool ChooseFileToOpen(const std::string& filter, int& filterIndex,
                          std::string& fileName) override {
        return Choose(filter, filterIndex, fileName);
    }
    bool ChooseFileToSave(const std::string& filter, int& filterIndex,
                          std::string& fileName) override {
        return Choose(filter, filterIndex, fileName);
    }

private:
    bool Choose(const std::string& filter, int& filterIndex, std::string& fileName) {
        filters.push_back(filter);
        offeredIndices.push_back(filterIndex);
        offeredNames.push_back(fileName);
        if (fileNames.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return false;
        }
        std::optional<std::string> answer = fileNames.front();
        fileNames.pop_front();
        if (!answer)
            return false;
        fileName = *answer;
        if (pickedIndex)
            filterIndex = *pickedIndex;
        return true;
    }
};

} // namespace tessera::test
