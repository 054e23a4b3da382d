#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "platform/GamesService.h"

namespace game {

// One line of the board: its node and its three texts.
struct LeaderboardRow {
    engine::Node* row = nullptr;
    engine::Text* rank = nullptr;
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
};

// The leaderboard screen of the local games service: rows of rank, name and score, best first,
// the local player's row picked out.
// Scene layout: this component sits on a node that stays on (it is the games service's screen
// while it is enabled); `panel` is its child that opens and closes with the shared panel
// animation, holding `rows` (top to bottom), `emptyText` and a close button that the builder
// binds to Close().
class LeaderboardPanel : public engine::Component, public platform::LeaderboardView {
public:
    // Scene references and values.
    engine::Node* panel = nullptr;
    std::vector<LeaderboardRow> rows;
    engine::Text* emptyText = nullptr;
    engine::Color rowColor = engine::Color::White();
    engine::Color localPlayerColor{1.0f, 0.85f, 0.3f, 1.0f};

    // Opens the panel and fills it with the board as the service has it.
    void ShowLeaderboard(std::string_view leaderboardId) override;
    // Asks the service for the board; the rows fill when it answers.
    void Refresh();
    // Fills the rows from the first entries; rows left over are hidden.
    void Fill(const std::vector<platform::LeaderboardEntry>& bestFirst);
    // Button handler of the close button.
    void Close();

    const std::string& leaderboardId() const { return leaderboardId_; }
    static constexpr std::string_view kEmptyText = "No scores yet";

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string leaderboardId_;
};

}  // namespace game
