#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GamesService.h"

namespace platform {

// A games service for tests: it records what the game asks and answers when the test says so.
class GamesServiceFake : public GamesService {
public:
    struct Report {
        std::string leaderboardId;
        int64_t score = 0;
    };

    void Activate() override { ++activations; }
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(Done done) override;
    // Recorded when it is made; answered by AnswerReports.
    void ReportScore(std::string_view leaderboardId, int64_t score, Done done) override;
    // Answers with `board`, through MainThread like a real service.
    void LoadScores(std::string_view leaderboardId, Scores done) override;
    bool ShowLeaderboardUI(std::string_view leaderboardId) override;
    void SetLeaderboardView(LeaderboardView* v) override { view = v; }
    LeaderboardView* leaderboardView() const override { return view; }

    // Answers every sign-in waiting so far (signed in on success); false when none was waiting.
    bool AnswerSignIn(bool success);
    bool AnswerReports(bool success);
    size_t waitingSignIns() const { return signIns_.size(); }
    size_t waitingReports() const { return reports_.size(); }

    bool signedIn = false;
    int activations = 0;
    int signInRequests = 0;
    std::vector<Report> reports;
    std::vector<std::string> shownLeaderboards;
    std::vector<LeaderboardEntry> board;
    LeaderboardView* view = nullptr;

private:
    std::vector<Done> signIns_;
    std::vector<Done> reports_;
};

}  // namespace platform
