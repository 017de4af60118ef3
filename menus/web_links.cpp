#include "menus/web_links.h"

#include <cstdio>

#include "menus/menus.h"
#include "scene/game_context.h"

namespace gw {

std::string PercentEncode(std::string_view utf8) {
    std::string out;
    for (const char ch : utf8) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string WithoutScheme(std::string_view address) {
    const std::size_t at = address.find("://");
    return std::string(at == std::string_view::npos ? address : address.substr(at + 3));
}

std::string WebSiteLink(const GameContext& game) {
    return game.Addresses.Publisher;
}

std::string SubscribeLink(const GameContext& game) {
    return game.Addresses.Publisher + "/subscribe";
}

std::string TellAFriendLink(const GameContext& game) {
    // The dash between the two halves of the subject is U+2013.
    const std::string subject = " The Best Free Games \u2013 Try it now!";
    const std::string body =
        "Hello, take a look at the real free games: " + WithoutScheme(game.Addresses.Publisher);
    return "mailto:?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

void OpenLink(GameContext& game, const std::string& link) {
    if (game.Data.Settings.Windowed == 1) {
        game.windows.SendMinimize(game.Loop.Window);
    } else {
        // Full screen gives the display up while the browser has it.
        game.Loop.Ask(LoopRequest::MinimisedWait);
        game.windows.SendMinimize(game.Loop.Window);
    }
    game.shell.Open(link);
}

void CloseMenuPanels(GameContext& game) {
    TMenus& menus = Menus(game);
    if (menus.OptMenu.Shown()) menus.OptMenu.Close();
    if (menus.HelpMenu.Shown()) menus.HelpMenu.Close();
    if (menus.StartGameMenu.Shown()) menus.StartGameMenu.Close();
    if (menus.RecordsMenu.Shown()) menus.RecordsMenu.Close();
}

}  // namespace gw
