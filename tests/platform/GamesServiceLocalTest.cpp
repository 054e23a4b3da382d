// The local games service: sign-in by its setting, scores kept per player in the private
// directory, read back best first after a restart, and a bad or unwritable file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/FaultyFileOps.h"
#include "platform/GamesServiceLocal.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Storage.h"
#include "support/StorageFixture.h"

namespace {

using platform::GamesServiceLocal;
using platform::LeaderboardEntry;
using platform::MainThread;

// The JSON texts further down spell this id out literally, so a change here has to be made there
// too.
constexpr const char* kBoard = "sizzlora_total_coins";

// The main-thread queue is static and outlives a test. It is cleared on both sides because a
// leftover callback could write to local variables of a test that has already returned.
class GamesLocal : public ::testing::Test {
protected:
    GamesLocal() { MainThread::Clear(); }
    ~GamesLocal() override { MainThread::Clear(); }

    // Signs in and runs the queue until the answer has arrived. The callback captures a local by
    // reference, so the drain must happen before the return. An empty result means that no answer
    // came, which differs from an answer of false.
    static std::optional<bool> SignIn(GamesServiceLocal& g) {
        std::optional<bool> answer;
        g.SignIn([&](bool ok) { answer = ok; });
        MainThread::Drain();
        return answer;
    }
    // Works like SignIn above: comparing the result with false also fails when the callback never
    // ran, so a refused report still has to be answered.
    static std::optional<bool> Report(GamesServiceLocal& g, int64_t score, const char* board = kBoard) {
        std::optional<bool> answer;
        g.ReportScore(board, score, [&](bool ok) { answer = ok; });
        MainThread::Drain();
        return answer;
    }
    // Builds a service for a named player directly from settings, without Activate and so without
    // the settings file.
    static GamesServiceLocal As(const std::string& name) {
        GamesServiceLocal::Settings s;
        s.playerName = name;
        return GamesServiceLocal(s);
    }
    // Turns entries into short texts such as "4 Cy 300 *", where the star marks the local player,
    // so one comparison covers rank, name, score and ownership.
    static std::vector<std::string> Rows(const std::vector<LeaderboardEntry>& board) {
        std::vector<std::string> out;
        for (auto& e : board)
            out.push_back(std::to_string(e.rank) + " " + e.playerName + " " + std::to_string(e.score) +
                          (e.isLocalPlayer ? " *" : ""));
        return out;
    }

    testutil::StorageFixture fx;
};

TEST_F(GamesLocal, SignInAnswersThroughTheQueueAndFollowsItsSetting) {
    for (bool fails : {false, true}) {
        GamesServiceLocal::Settings s;
        s.signInFails = fails;
        GamesServiceLocal g(s);
        g.Activate();
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never runs cannot pass
        // for a correct one.
        bool result = !fails;
        g.SignIn([&](bool ok) { ++answers, result = ok; });
        g.SignIn([&](bool ok) { ++answers, result = ok; });  // a second ask shares the first's answer
        EXPECT_EQ(answers, 0);
        // Two requests made one queued task, and that single task calls both callbacks.
        EXPECT_EQ(MainThread::Drain(), 1u);
        EXPECT_EQ(answers, 2);
        EXPECT_EQ(result, !fails);
        EXPECT_EQ(g.IsSignedIn(), !fails);
    }
}

TEST_F(GamesLocal, AReportNeedsASignedInPlayer) {
    GamesServiceLocal g;
    EXPECT_EQ(Report(g, 100), false);
    // A refused report must not even create the score file.
    EXPECT_FALSE(platform::Storage::Exists(GamesServiceLocal::kFileName));
    ASSERT_EQ(SignIn(g), true);
    EXPECT_EQ(Report(g, 100), true);
    EXPECT_EQ(Report(g, 100, ""), false) << "a board needs an id";
}

TEST_F(GamesLocal, ScoresSurviveARestartBestFirst) {
    struct Step {
        const char* player;
        int64_t score;
    };
    const Step steps[] = {{"Ana", 300}, {"Ben", 500}, {"Cy", 300}, {"Ana", 200}, {"Ben", 900}, {"Di", 900}};
    for (const Step& s : steps) {
        // A new service for each step stands in for a restart: the steps share nothing but the
        // stored file, so each one has to read what the earlier ones wrote. The service is also
        // bound to one player name, which changes from step to step.
        GamesServiceLocal g = As(s.player);
        ASSERT_EQ(SignIn(g), true);
        ASSERT_EQ(Report(g, s.score), true) << s.player;  // a lower score is answered, not kept
    }
    // This service never signs in: reading a board needs no sign-in, unlike reporting a score.
    // Cy's row is still marked as local, because his name is in the settings.
    GamesServiceLocal later = As("Cy");
    std::vector<LeaderboardEntry> board;
    later.LoadScores(kBoard, [&](std::vector<LeaderboardEntry> b) { board = std::move(b); });
    EXPECT_TRUE(board.empty()) << "answered through the queue";
    MainThread::Drain();
    // Ben reached 900 before Di did; Ana reached 300 before Cy did; Ana's 200 changed nothing.
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"1 Ben 900", "2 Di 900", "3 Ana 300", "4 Cy 300 *"}));
    EXPECT_TRUE(later.Standings("another board").empty());
}

TEST_F(GamesLocal, BoardsAreKeptApart) {
    GamesServiceLocal g;
    ASSERT_EQ(SignIn(g), true);
    Report(g, 10, "a");
    Report(g, 20, "b");
    // Drops the boards held in memory, so the checks below read them back from the file.
    g.Unload();
    EXPECT_EQ(Rows(g.Standings("a")), std::vector<std::string>{"1 Player 10 *"});
    EXPECT_EQ(Rows(g.Standings("b")), std::vector<std::string>{"1 Player 20 *"});
}

TEST_F(GamesLocal, AnUnreadableFileIsMovedAsideAndTheBoardStartsEmpty) {
    // Three ways to be unusable: text that is not JSON, an object whose list has the wrong type,
    // and valid JSON whose top level is not an object.
    const char* bad[] = {"{not json", R"({"leaderboards": 3})", "[]"};
    for (const char* text : bad) {
        platform::LogCapture log;
        ASSERT_TRUE(platform::Storage::Write(GamesServiceLocal::kFileName, text));
        GamesServiceLocal g;
        // No load call is needed first: after this query the bad file must be gone from its usual
        // name, which leaves room for the report below to write a new one.
        EXPECT_TRUE(g.Standings(kBoard).empty()) << text;
        EXPECT_FALSE(platform::Storage::Exists(GamesServiceLocal::kFileName)) << text;
        EXPECT_TRUE(log.Contains("the leaderboards start empty")) << text;
        ASSERT_EQ(SignIn(g), true);
        EXPECT_EQ(Report(g, 7), true);
        g.Unload();
        EXPECT_EQ(Rows(g.Standings(kBoard)), std::vector<std::string>{"1 Player 7 *"});
        // Removes the good file that the report wrote, so the next round again begins without one.
        ASSERT_TRUE(platform::Storage::Delete(GamesServiceLocal::kFileName));
    }
}

TEST_F(GamesLocal, UnreadableEntriesAreSkipped) {
    platform::LogCapture log;
    // The three entries to skip are Ben's score, which is text, a score with no player, and a
    // board with no id. Ana's entry sits in the same list as two of them and must survive.
    ASSERT_TRUE(platform::Storage::Write(GamesServiceLocal::kFileName, R"({"leaderboards": [
        {"id": "sizzlora_total_coins", "scores": [{"player": "Ana", "score": 40, "reached": 1},
                                                  {"player": "Ben", "score": "lots"},
                                                  {"score": 99}]},
        {"scores": []}]})"));
    GamesServiceLocal g;
    // Ana has no star because the service runs under its default name, Player.
    EXPECT_EQ(Rows(g.Standings(kBoard)), std::vector<std::string>{"1 Ana 40"});
    EXPECT_TRUE(log.Contains("ignored 3 unreadable entries"));
}

// A file that says a score was reached last of all at the very end of the count: the next score is
// still placed after it (the count stops at its limit instead of wrapping to the front).
TEST_F(GamesLocal, AnOrderAtItsLimitStaysLast) {
    ASSERT_TRUE(platform::Storage::Write(GamesServiceLocal::kFileName, R"({"leaderboards": [
        {"id": "sizzlora_total_coins", "scores": [{"player": "Ana", "score": 40,
                                                   "reached": 9223372036854775807}]}]})"));
    GamesServiceLocal g = As("Ben");
    ASSERT_EQ(SignIn(g), true);
    ASSERT_EQ(Report(g, 40), true);
    g.Unload();
    // Both scores are 40, so only the order in which they were reached can decide. Ana's order is
    // already the largest 64-bit signed value; adding one would wrap to a negative number and put
    // Ben first. Unload makes the check cover the order as stored in the file.
    EXPECT_EQ(Rows(g.Standings(kBoard)), (std::vector<std::string>{"1 Ana 40", "2 Ben 40 *"}));
}

TEST_F(GamesLocal, ShowingTheBoardNeedsASignedInPlayerAndAScreen) {
    // Records the board ids it is asked to show. It is declared before the service, so it is
    // destroyed after it and the pointer handed over stays valid for the service's whole life.
    struct View : platform::LeaderboardView {
        void ShowLeaderboard(std::string_view id) override { shown.emplace_back(id); }
        std::vector<std::string> shown;
    } view;
    GamesServiceLocal g;
    g.SetLeaderboardView(&view);
    // The view is set by now, so it is the missing sign-in that causes the refusal; the last check
    // is the reverse, signed in but with no view.
    EXPECT_FALSE(g.ShowLeaderboardUI(kBoard));
    ASSERT_EQ(SignIn(g), true);
    EXPECT_TRUE(g.ShowLeaderboardUI(kBoard));
    EXPECT_EQ(view.shown, std::vector<std::string>{kBoard});
    g.SetLeaderboardView(nullptr);
    EXPECT_FALSE(g.ShowLeaderboardUI(kBoard));
}

TEST_F(GamesLocal, TheSettingsFileIsReadWhenActivated) {
    platform::LogCapture log;
    // One bad value does not spoil the file: the name is applied, while signInFails holds a text
    // instead of a boolean and keeps its default of false.
    ASSERT_TRUE(platform::Storage::Write(GamesServiceLocal::kSettingsFileName,
                                         R"({"playerName": "Chef Mo", "signInFails": "yes"})"));
    GamesServiceLocal g;
    g.Activate();
    EXPECT_EQ(g.settings().playerName, "Chef Mo");
    EXPECT_FALSE(g.settings().signInFails);
    EXPECT_TRUE(log.Contains("\"signInFails\" is not true or false"));
    ASSERT_TRUE(platform::Storage::Write(GamesServiceLocal::kSettingsFileName, R"({"signInFails": true})"));
    g.Activate();
    EXPECT_FALSE(g.settings().signInFails) << "read once";
    // Only a new service picks up the changed file, and its failing sign-in shows that the setting
    // takes effect.
    GamesServiceLocal fresh;
    fresh.Activate();
    EXPECT_EQ(SignIn(fresh), false);
}

TEST_F(GamesLocal, AnswersQueuedForAServiceThatIsGoneAreDropped) {
    // Held by pointer so that it can be destroyed while its answer is still in the queue. The
    // drain then has to skip the callback rather than reach into a dead service.
    auto g = std::make_unique<GamesServiceLocal>();
    bool answered = false;
    g->SignIn([&](bool) { answered = true; });
    g.reset();
    MainThread::Drain();
    EXPECT_FALSE(answered);
}

class GamesLocalFaulty : public ::testing::Test {
protected:
    // The storage fixture keeps using the file operations it is given here, so ops is declared
    // first: it is built before fx and destroyed after it.
    GamesLocalFaulty() : fx(&ops) { MainThread::Clear(); }
    ~GamesLocalFaulty() override { MainThread::Clear(); }
    testutil::FaultyFileOps ops;
    testutil::StorageFixture fx;
};

TEST_F(GamesLocalFaulty, AFailedWriteFailsTheReportAndKeepsTheOldBoard) {
    GamesServiceLocal g;
    // A caller that does not want the answer may pass a null callback.
    g.SignIn(nullptr);
    MainThread::Drain();
    std::optional<bool> first, second;
    g.ReportScore(kBoard, 50, [&](bool ok) { first = ok; });
    // Armed between the two reports, so 50 is stored and the write of 80 fails. This works because
    // a report writes during the call and only its answer waits for the drain.
    ops.FailNth(testutil::FaultyFileOps::Step::Rename, 1, EIO);
    g.ReportScore(kBoard, 80, [&](bool ok) { second = ok; });
    MainThread::Drain();
    EXPECT_EQ(first, true);
    EXPECT_EQ(second, false);
    // The failed score must not linger in memory either, or the board would show 80 until the next
    // restart.
    ASSERT_EQ(g.Standings(kBoard).size(), 1u);
    EXPECT_EQ(g.Standings(kBoard)[0].score, 50);
    g.Unload();
    // After Unload the board comes from the file, which the failed rename left with the old score.
    EXPECT_EQ(g.Standings(kBoard)[0].score, 50);
}

}  // namespace
