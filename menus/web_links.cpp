/*
 * Builds the web and mail links from the configured publisher address, and closes whichever menu
 * panels are open. The mail link passes its subject and body through PercentEncode, so their text
 * cannot be taken for link syntax.
 */
#include "menus/web_links.h"

#include <cstdio>

#include "menus/menus.h"
#include "platform/web_addresses.h"

namespace gw {

std::string PercentEncode(std::string_view utf8) {
    std::string out;
    for (const char ch : utf8) {
        // Unsigned so that a byte above 0x7F is not sign-extended: E2 must print as %E2, not
        // %FFFFFFE2. U+2013, in UTF-8 E2 80 93, becomes %E2%80%93.
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            // Room for the percent sign, two digits and the terminating zero.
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

std::string WebSiteLink(const WebAddresses& addresses) {
    return addresses.Publisher;
}

std::string SubscribeLink(const WebAddresses& addresses) {
    return addresses.Publisher + "/subscribe";
}

std::string TellAFriendLink(const WebAddresses& addresses) {
    // The dash between the two halves of the subject is U+2013.
    const std::string subject = " The Best Free Games \u2013 Try it now!";
    const std::string body =
        "Hello, take a look at the real free games: " + WithoutScheme(addresses.Publisher);
    return "mailto:?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

void CloseMenuPanels(TMenus& menus) {
    // Close is called on shown panels only, so closed options do not save the settings again.
    if (menus.OptMenu.Shown()) menus.OptMenu.Close();
    if (menus.HelpMenu.Shown()) menus.HelpMenu.Close();
    if (menus.StartGameMenu.Shown()) menus.StartGameMenu.Close();
    if (menus.RecordsMenu.Shown()) menus.RecordsMenu.Close();
}

}  // namespace gw
