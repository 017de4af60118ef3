// The options panel: display mode, music, sound, the player's country and
// the Keep Key, each change saved at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "menus/panel_fade.h"
#include "menus/screen.h"
#include "sprites/mesh_button.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class MenuHost;

class TOptMenu final : public Screen {
public:
    // The six buttons, in the order they are made: each pair sets one item.
    enum ButtonIndex : std::uint8_t { kWindow, kFullScreen, kMusicOn, kMusicOff, kSoundOn, kSoundOff };

    explicit TOptMenu(MenuHost& host) : host_(host) { text_.reserve(kTextCapacity); }

    void Construct();
    void CreateResources();
    void Open();
    void Close();  // saves the settings
    void Show() override { Open(); }
    void Hide() override { Close(); }
    void Leave();
    void MoveFocus(bool up);
    void Update();

    // Input in gsOptions, gsOptionsCountry and gsBossKeyCapture.
    void Keys() override;
    void Hover(const PointerPosition& p) override;
    void Click(const PointerPosition& p) override;

    bool Shown() const { return Panel.Shown; }

    std::uint8_t Focus = 1;  // 1 display, 2 music, 3 sound, 4 country, 5 Keep Key
    PanelFade Panel;
    bool CaretOn = false;
    double CaretTime = 0;
    double CaretPeriod = 0.5;

    TMeshSprite Background;
    TMeshSprite Heading;
    std::array<TMeshButton, 6> Buttons;
    // Items 1 to 5, then the second quads of items 4 and 5.
    std::array<TMeshSprite, 7> FocusQuads;

private:
    // The longest text printed: "CTRL+ALT+SHIFT+BACKSPACE".
    static constexpr std::size_t kTextCapacity = 32;

    void PanelKeys();
    void CountryKeys();
    void CaptureKeys();
    void ToggleItem(std::uint8_t item);
    void ChooseButton(int button);
    void StepFocus(int step);
    void SetOpacity(float alpha) const;
    void GlowChoices();
    void DrawCountry();
    void DrawKeepKey();
    void Print(float x, float y, float factor) const;

    MenuHost& host_;
    std::string text_;  // the text being printed, reused every frame
};

}  // namespace gw
