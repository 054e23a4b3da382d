/*
 * Stands in for a games service in tests: sign-ins and score reports wait in lists until the test
 * answers them, while scores come from `board` through the main-thread queue.
 */
#include "platform/GamesServiceFake.h"

#include "platform/MainThread.h"

namespace platform {
namespace {

// The list is emptied before the callbacks run, so one that asks again waits for the next answer.
bool AnswerAll(std::vector<GamesService::Done>& waiting, bool success) {
    if (waiting.empty()) return false;
    auto batch = std::move(waiting);
    waiting.clear();
    for (auto& d : batch)
        if (d) d(success);
    return true;
}

}  // namespace

void GamesServiceFake::SignIn(Done done) {
    ++signInRequests;
    signIns_.push_back(std::move(done));
}

void GamesServiceFake::ReportScore(std::string_view leaderboardId, int64_t score, Done done) {
    reports.push_back(Report{std::string(leaderboardId), score});
    reports_.push_back(std::move(done));
}

void GamesServiceFake::LoadScores(std::string_view, Scores done) {
    if (done) MainThread::Post([done, entries = board] { done(entries); });
}

bool GamesServiceFake::ShowLeaderboardUI(std::string_view leaderboardId) {
    shownLeaderboards.emplace_back(leaderboardId);
    if (view) view->ShowLeaderboard(leaderboardId);
    return true;
}

bool GamesServiceFake::AnswerSignIn(bool success) {
    // Set before the callbacks run, so they already see the player signed in.
    if (success) signedIn = true;
    return AnswerAll(signIns_, success);
}

bool GamesServiceFake::AnswerReports(bool success) { return AnswerAll(reports_, success); }

}  // namespace platform
