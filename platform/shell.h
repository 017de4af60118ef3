// Hands a file, a URL or a mailto: link to the user's default program.
#pragma once

#include <string>
#include <vector>

namespace gw {

class Shell {
public:
    virtual ~Shell() = default;
    // True when the opener was started; the result of the opening is not known.
    virtual bool Open(const std::string& target) = 0;
};

// Runs xdg-open with an argument vector, never through a shell.
class XdgShell final : public Shell {
public:
    bool Open(const std::string& target) override;
};

class RecordingShell final : public Shell {
public:
    bool Open(const std::string& target) override {
        opened.push_back(target);
        return result;
    }
    std::vector<std::string> opened;
    bool result = true;
};

}  // namespace gw
