/*
 * Hands the link to the page; a nonzero answer counts as opened.
 */
#include "platform/web/web_shell.h"

#include "platform/web/page_calls.h"

namespace gw {

bool WebShell::Open(const std::string& target) {
    return gw_open_link(target.c_str()) != 0;
}

}  // namespace gw
