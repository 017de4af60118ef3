// The links the menus hand to the desktop: the publisher's pages, the
// invitation mail and the world high-score page.
#pragma once

#include <string>
#include <string_view>

namespace gw {

struct TMenus;
struct WebAddresses;

// Percent-encodes every byte but the unreserved characters (RFC 3986).
std::string PercentEncode(std::string_view utf8);
// "https://host/path" -> "host/path"; an address without a scheme is kept.
std::string WithoutScheme(std::string_view address);

std::string WebSiteLink(const WebAddresses& addresses);
std::string SubscribeLink(const WebAddresses& addresses);
// A mailto: link (RFC 6068) with no recipient, a subject and a body.
std::string TellAFriendLink(const WebAddresses& addresses);

// Closes every panel that is open behind the main menu, options first (which
// saves the settings), then help, start-game and the high scores.
void CloseMenuPanels(TMenus& menus);

}  // namespace gw
