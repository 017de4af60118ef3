// The scene's side of what the menus see of the game.
#pragma once

#include "menus/menu_host.h"

namespace gw {

// Implements the MenuHost interface over one GameContext, so the menus reach the engine, settings,
// game flow and sounds without depending on the scene's own types. First scene construction hands
// the context's host to TMenus, which calls back through it.
class GameContext;

class SceneMenuHost final : public MenuHost {
public:
    explicit SceneMenuHost(GameContext& game) : game_(game) {}

    Engine& engine() override;
    const GamePaths& paths() const override;
    TMenus& Menus() override;
    TGameState State() const override;
    void SetGameState(TGameState state) override;
    void PrepareAttempt() override;
    void BeginGame(std::uint8_t type, std::int32_t level) override;
    void EndGame(GameEnd why) override;
    void ResumeLevel() override;
    void ShowBackdropForLevel() override;
    void SendResult() override;
    void KeepResultLocal() override;
    void BackToMainMenu() override;
    std::int32_t Score() const override;
    void HideDeathSplash() override;
    StoredData& Data() override;
    DataFiles& Files() override;
    bool SaveSettings() override;
    bool DisplayModeChanged() const override;
    void SetDisplayModeChanged(bool changed) override;
    void PlayHoverSound() override;
    void PlayClickSound() override;
    void StartHoverSound() override;
    std::int32_t TextFont() const override;
    const WebAddresses& Addresses() const override;
    void OpenLink(const std::string& link) override;

private:
    // Held by reference and not owned, so the context must outlive this host. Changes made through
    // Data() or Files() land in the context itself.
    GameContext& game_;
};

}  // namespace gw
