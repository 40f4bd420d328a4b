// The sending end of the messages between sibling programs. Sending blocks the caller until the
// receiver has answered, as the receiver handles the message before it answers.
#pragma once
#include "shell/sibling_message.h"
#include "shell/sibling_programs.h"

#include <QString>
#include <optional>
#include <span>
#include <string>

namespace tessera {

struct TSendOutcome {
    bool sent = false;              // a receiver was found and took every byte
    std::optional<uint32_t> result; // its answer, when it came in time
};

// How long a receiver may take to answer; a user answering a question there counts too.
constexpr int SiblingAnswerTimeoutMs = 60000;

// serverName is the receiver's name ("Tmainform.Inkwell") in the private socket folder.
TSendOutcome SendSiblingMessage(const QString& serverName, const TCopyData& message,
                                int answerTimeoutMs = SiblingAnswerTimeoutMs);

// Sends the name text and data as kind 2, command 1 to the sibling of the table.
TSendOutcome SendToSibling(TSiblingIndex index, const std::string& name,
                           std::span<const uint8_t> data);

} // namespace tessera
