// The name entry: after a result that earns a place, the player's name and
// country, then OK (enter and ask to send) or Cancel.
#pragma once

#include <cstdint>

#include "menus/screen.h"
#include "sprites/mesh_button.h"
#include "sprites/mesh_sprite.h"
#include "storage/short_string.h"

namespace gw {

class MenuHost;

class TRecordInputMenu final : public Screen {
public:
    explicit TRecordInputMenu(MenuHost& host) : host_(host) {}

    void Construct();
    void CreateResources();
    void Show() override;  // the caller has set RecordPlace and PlayerCountry
    void Hide() override;
    void ShowPanel();  // the panel and its buttons, the state left as it is
    void Reopen() override { ShowPanel(); }
    void Update();
    // Up from the name field goes round to Cancel, down from Cancel to the name.
    void MoveFocus(bool up);

    // Input in gsNameEntry, gsNameEntryName and gsNameEntryCountry.
    void Keys() override;
    void Hover(const PointerPosition& p) override;
    void Click(const PointerPosition& p) override;

    std::uint8_t Focus = 1;  // 1 name, 2 country, 3 OK, 4 Cancel
    TShortString<10> PlayerName;
    TShortString<10> PlayerCountry;

    // One caret serves whichever field is being typed into.
    bool CaretOn = true;
    double CaretTime = 0;
    double CaretPeriod = 0.5;

    TMeshSprite Panel;
    TMeshButton OkButton;
    TMeshButton CancelButton;
    TMeshSprite CountryFrame;
    TMeshSprite NameFrame;

private:
    void Type(TShortString<10>& field);
    void PrintField(const TShortString<10>& field, float y, bool focused, bool typing);

    MenuHost& host_;
};

// OK: the result enters the table, the records are written and the player
// is asked whether to send it.
void AcceptRecord(MenuHost& host);
// A result with a place: the name entry over the frozen level, the saved
// country filled in.
void OpenNameEntry(MenuHost& host, int place);
// Cancel: the result is dropped and the main menu comes back.
void CancelRecord(MenuHost& host);

}  // namespace gw
