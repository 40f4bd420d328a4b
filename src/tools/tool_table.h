// Which tool object handles each tool code. The document fills it with the drawing tools;
// other subsystems register theirs (the text tools) or replace one with Register.
#pragma once
#include "tools/tool.h"
#include "tools/tool_codes.h"

#include <array>
#include <memory>

namespace tessera {

class TToolTable {
public:
    // Every drawing tool except the text tools.
    TToolTable();

    void Register(int code, std::unique_ptr<TTool> tool);
    // Nullptr for a code without a tool.
    TTool* Find(int code) const;

private:
    std::array<std::unique_ptr<TTool>, ToolCodeCount> tools_;
};

} // namespace tessera
