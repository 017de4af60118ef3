// The links the menus hand to the desktop: the publisher's pages, the
// invitation mail and the world high-score page.
#pragma once

#include <string>
#include <string_view>

namespace gw {

class GameContext;

// Percent-encodes every byte but the unreserved characters (RFC 3986).
std::string PercentEncode(std::string_view utf8);
// "https://host/path" -> "host/path"; an address without a scheme is kept.
std::string WithoutScheme(std::string_view address);

std::string WebSiteLink(const GameContext& game);
std::string SubscribeLink(const GameContext& game);
// A mailto: link (RFC 6068) with no recipient, a subject and a body.
std::string TellAFriendLink(const GameContext& game);

// Gets the game out of the way (minimised in a window; the engine given up
// in full screen) and hands the link to the desktop.
void OpenLink(GameContext& game, const std::string& link);

// Closes every panel that is open behind the main menu, options first (which
// saves the settings), then help, start-game and the high scores.
void CloseMenuPanels(GameContext& game);

}  // namespace gw
