// Where the sockets of sibling programs live: the user's runtime folder ($XDG_RUNTIME_DIR) when
// it is the user's own and closed to others, else a folder "tessera-UID" in the temporary
// folder that this user made and nobody else may enter. A name in a shared folder could be
// taken first by another user, who would then receive what this user sends.
#pragma once
#include <string>

namespace tessera {

// The folder, ending with "/"; false with the reason in error when no private folder exists
// or can be made.
bool SiblingSocketFolder(std::string& folder, std::string& error);

// The socket of the server called serverName ("Tmainform.Tessera"); empty with the reason in
// error when there is no private folder for it.
std::string SiblingSocketPath(const std::string& serverName, std::string& error);

} // namespace tessera
