#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GamesService.h"

namespace platform {

// The games service of this machine: one local player, who signs in unless the settings say that
// sign-in fails, and leaderboards kept in leaderboards.json of the private directory. A board
// keeps each player's best score; it is read back best first, a tie going to whoever reached the
// score first. Main thread only; answers come through MainThread.
class GamesServiceLocal : public GamesService {
public:
    struct Settings {
        std::string playerName = "Player";
        bool signInFails = false;

        // Applies the members of a JSON object ("playerName": a text, "signInFails": true or false).
        // A bad member is logged and skipped; false when the text is not an object at all.
        bool Apply(std::string_view json, std::string_view source);
    };

    GamesServiceLocal() = default;
    explicit GamesServiceLocal(const Settings& settings) : settings_(settings) {}
    GamesServiceLocal(const GamesServiceLocal&) = delete;
    GamesServiceLocal& operator=(const GamesServiceLocal&) = delete;

    // The first call after the private directory is set up also applies its games_service.json.
    void Activate() override;
    bool IsSignedIn() const override { return signedIn_; }
    // Sign-ins asked for while one is under way share its answer.
    void SignIn(Done done) override;
    void SignOut() { signedIn_ = false; }
    void ReportScore(std::string_view leaderboardId, int64_t score, Done done) override;
    void LoadScores(std::string_view leaderboardId, Scores done) override;
    bool ShowLeaderboardUI(std::string_view leaderboardId) override;
    void SetLeaderboardView(LeaderboardView* view) override { view_ = view; }
    LeaderboardView* leaderboardView() const override { return view_; }

    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }
    bool activated() const { return activated_; }
    // A board as it stands, best first (the file is read on first use).
    std::vector<LeaderboardEntry> Standings(std::string_view leaderboardId);
    // Forgets what was read; the next use reads the file again.
    void Unload();

    static constexpr std::string_view kSettingsFileName = "games_service.json";
    static constexpr std::string_view kFileName = "leaderboards.json";

private:
    struct Row {
        std::string player;
        int64_t score = 0;
        int64_t reached = 0;  // order in which the players reached their scores
    };
    struct Board {
        std::string id;
        std::vector<Row> rows;
    };

    std::vector<Board>& Boards();
    void Load();
    bool Persist(const std::vector<Board>& boards);
    std::string PlayerName() const;

    Settings settings_;
    bool activated_ = false;
    bool settingsFileRead_ = false;
    bool signedIn_ = false;
    bool signingIn_ = false;
    std::vector<Done> waitingForSignIn_;
    LeaderboardView* view_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // queued answers check it
    bool loaded_ = false;
    std::vector<Board> boards_;
};

}  // namespace platform
