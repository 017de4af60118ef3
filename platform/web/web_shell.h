// Opens a link of the game in a new tab of the browser.
#pragma once

#include "platform/shell.h"

namespace gw {

class WebShell final : public Shell {
public:
    bool Open(const std::string& target) override;
};

}  // namespace gw
