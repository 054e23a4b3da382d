/*
 * Shows the games service's leaderboard in a fixed set of scene rows. While enabled, the component
 * is registered as the service's view. ShowLeaderboard stores the id, opens the panel and calls
 * Refresh, whose answer arrives in a callback that hands the board to Fill.
 */
#include "services/LeaderboardPanel.h"

#include "engine/Object.h"
#include "engine/PanelAnimationHandler.h"

namespace game {

void LeaderboardPanel::OnEnable() { platform::GamesService::Current().SetLeaderboardView(this); }

void LeaderboardPanel::OnDisable() {
    platform::GamesService& games = platform::GamesService::Current();
    // Another panel may have registered itself since, and its registration must survive this one
    // being switched off.
    if (games.leaderboardView() == this) games.SetLeaderboardView(nullptr);
}

void LeaderboardPanel::ShowLeaderboard(std::string_view leaderboardId) {
    leaderboardId_ = std::string(leaderboardId);
    if (panel) engine::PanelAnimationHandler::PanelOnOff(panel, true, 0);
    Refresh();
}

void LeaderboardPanel::Refresh() {
    engine::Ref<LeaderboardPanel> self(this);  // the answer may come after the map has gone
    platform::GamesService::Current().LoadScores(leaderboardId_,
                                                 [self](std::vector<platform::LeaderboardEntry> board) {
                                                     if (LeaderboardPanel* p = self.get()) p->Fill(board);
                                                 });
}

void LeaderboardPanel::Fill(const std::vector<platform::LeaderboardEntry>& bestFirst) {
    // With 10 rows and 3 entries, rows 0 to 2 are filled and 3 to 9 hidden; entries beyond the
    // last row are not shown.
    for (size_t i = 0; i < rows.size(); ++i) {
        const LeaderboardRow& r = rows[i];
        const bool used = i < bestFirst.size();
        if (r.row) r.row->SetActive(used);
        if (!used) continue;
        const platform::LeaderboardEntry& e = bestFirst[i];
        // Set on every fill, because a row that held the local player may hold someone else next
        // time.
        const engine::Color color = e.isLocalPlayer ? localPlayerColor : rowColor;
        for (engine::Text* t : {r.rank, r.name, r.score})
            if (t) t->color = color;
        if (r.rank) r.rank->text = std::to_string(e.rank);
        if (r.name) {
            r.name->translate = false;  // the service's name of the player
            r.name->text = e.playerName;
        }
        if (r.score) r.score->text = std::to_string(e.score);
    }
    if (emptyText) {
        emptyText->text = std::string(kEmptyText);
        emptyText->node()->SetActive(bestFirst.empty());
    }
}

void LeaderboardPanel::Close() {
    // A second press on a closed panel must not start the closing animation again.
    if (panel && panel->activeSelf()) engine::PanelAnimationHandler::PanelOnOff(panel, false, 0);
}

}  // namespace game
