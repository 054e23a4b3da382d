// The games service as the game uses it: sign-in before what needs it, the prefixed log lines,
// score reports, and the leaderboard screen filled from the local service's saved board.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "platform/GamesServiceFake.h"
#include "platform/GamesServiceLocal.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Storage.h"
#include "services/GoogleGameCenter.h"
#include "services/LeaderboardPanel.h"
#include "support/HeadlessTest.h"

namespace services_test {
namespace {

using game::GoogleGameCenter;
using platform::MainThread;

constexpr const char* kBoard = "sizzlora_total_coins";

// Counts lines equal to the whole text, prefix included. It is used where a message must appear
// exactly once, which a mere search for the text could not show.
int Count(const platform::LogCapture& log, const std::string& line) {
    int n = 0;
    for (auto& l : log.lines()) n += l == line;
    return n;
}

// The fake service holds each request until the test answers it. This makes the time between
// request and answer visible, so a test can check what must not have happened yet.
class GameCenterFake : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEchoToStderr(false);
        platform::GamesService::SetCurrent(&fake);
    }
    void TearDown() override {
        // The fake is a member and is destroyed after TearDown, so the service pointer is cleared
        // while it is still valid.
        platform::GamesService::SetCurrent(nullptr);
        platform::Log::SetEchoToStderr(true);
    }
    platform::GamesServiceFake fake;
    platform::LogCapture log;
};

TEST_F(GameCenterFake, BeginSignInActivatesAndSignsInOnlyWhenSignedOut) {
    // `answer` has two uses: it is what the service replies, and also the signed-in state expected
    // at the end.
    struct Case {
        bool signedInBefore;
        bool answer;
        int signIns;
        const char* line;  // logged when the service answers
    };
    const Case cases[] = {
        {false, true, 1, "GoogleGameCenter::Signed In..."},
        {false, false, 1, "GoogleGameCenter::Failed to In..."},
        {true, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        // A new fake for each case starts its counters at 0, so the activations and sign-ins
        // belong to that case alone.
        platform::GamesServiceFake f;
        f.signedIn = c.signedInBefore;
        platform::GamesService::SetCurrent(&f);
        platform::LogCapture lines;
        GoogleGameCenter::beginSignIn();
        EXPECT_EQ(lines.lines().front(), "GoogleGameCenter::Trying to SignIn...");
        // Activation is expected in all three cases, even for a player who is already signed in;
        // only the sign-in request is skipped then.
        EXPECT_EQ(f.activations, 1);
        EXPECT_EQ(f.signInRequests, c.signIns);
        f.AnswerSignIn(c.answer);
        if (c.line) {
            EXPECT_TRUE(lines.Contains(c.line)) << c.line;
        }
        EXPECT_EQ(GoogleGameCenter::isSignedIn(), c.answer);
    }
}

TEST_F(GameCenterFake, ASubmitWhileSignedOutWaitsForTheSignIn) {
    GoogleGameCenter::SubmitScore(kBoard, 1200);
    // Submitting starts the sign-in by itself, and the score waits until the answer comes.
    EXPECT_EQ(fake.signInRequests, 1);
    EXPECT_TRUE(fake.reports.empty()) << "nothing is reported before the player is in";
    fake.AnswerSignIn(true);
    ASSERT_EQ(fake.reports.size(), 1u);
    EXPECT_EQ(fake.reports[0].leaderboardId, kBoard);
    EXPECT_EQ(fake.reports[0].score, 1200);
    // A report that was sent is not yet a success: the line may appear only after the service has
    // confirmed it.
    EXPECT_FALSE(log.Contains("Score Submit Success."));
    fake.AnswerReports(true);
    EXPECT_EQ(Count(log, "GoogleGameCenter::Score Submit Success."), 1);
}

TEST_F(GameCenterFake, ASubmitWhoseSignInFailsReportsNothing) {
    GoogleGameCenter::SubmitScore(kBoard, 50);
    fake.AnswerSignIn(false);
    EXPECT_TRUE(fake.reports.empty());
    // The caller asked for a submit, so a refused sign-in is logged as a failed submit, and only
    // once.
    EXPECT_EQ(Count(log, "GoogleGameCenter::Score Submit Failed."), 1);
}

TEST_F(GameCenterFake, AFailedReportIsLoggedAsAFailure) {
    fake.signedIn = true;
    GoogleGameCenter::SubmitScore(kBoard, 50);
    // A signed-in player goes straight to the report, without another sign-in.
    EXPECT_EQ(fake.signInRequests, 0);
    fake.AnswerReports(false);
    EXPECT_EQ(Count(log, "GoogleGameCenter::Score Submit Failed."), 1);
    EXPECT_FALSE(log.Contains("Score Submit Success."));
}

TEST_F(GameCenterFake, TheLeaderboardOpensForASignedInPlayerOnly) {
    fake.signedIn = true;
    GoogleGameCenter::showLeaderboard(kBoard);
    EXPECT_EQ(fake.shownLeaderboards, std::vector<std::string>{kBoard});

    // The second service is signed out: the board must wait for the sign-in and then open with the
    // id that was asked for.
    platform::GamesServiceFake out;
    platform::GamesService::SetCurrent(&out);
    GoogleGameCenter::showLeaderboard(kBoard);
    EXPECT_TRUE(out.shownLeaderboards.empty());
    out.AnswerSignIn(true);
    EXPECT_EQ(out.shownLeaderboards, std::vector<std::string>{kBoard});

    platform::GamesServiceFake refused;
    platform::GamesService::SetCurrent(&refused);
    GoogleGameCenter::showLeaderboard(kBoard);
    refused.AnswerSignIn(false);
    EXPECT_TRUE(refused.shownLeaderboards.empty());
    // The log has been collecting for all three services, so a count of 1 also proves that the
    // first two logged no failure.
    EXPECT_EQ(Count(log, "GoogleGameCenter::Failed to Show LeaderBoard"), 1);
}

// The local service with a leaderboard screen in a map-like scene.
class GameCenterLocal : public testutil::HeadlessTest {
protected:
    // Fewer rows than the tests submit scores, so the board has to leave some out.
    static constexpr int kRows = 3;

    GameCenterLocal()
        : HeadlessTest(
              {.tag = "games", .flushDelay = std::chrono::hours(1), .quietLog = true, .mainThread = true}) {}

    void SetUp() override {
        HeadlessTest::SetUp();
        // The service comes before the scene, so it is already current when the leaderboard panel
        // is built.
        UseService("Player");
        engine::SceneManager::Register("MapScene", [this](engine::Scene& s) { Build(s); });
        engine::SceneManager::LoadScene("MapScene");
        Frame();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        platform::GamesService::SetCurrent(nullptr);
    }
    // A fresh service, as after a restart of the app, for the player of that name.
    void UseService(const std::string& player, bool signInFails = false) {
        platform::GamesServiceLocal::Settings s;
        s.playerName = player;
        s.signInFails = signInFails;
        auto next = std::make_unique<platform::GamesServiceLocal>(s);
        // The scene and its panel stay when the service is replaced, so the new service has to be
        // given the same view. Without a view it could not open the board.
        if (service) next->SetLeaderboardView(service->leaderboardView());
        // The move below hands over ownership but leaves the object where it is, so this pointer
        // stays valid.
        platform::GamesService::SetCurrent(next.get());
        // Replaced services are kept until the fixture ends, so an answer still queued for one of
        // them finds it alive. The first call stores a null pointer, as there is no earlier
        // service.
        old_.push_back(std::move(service));
        service = std::move(next);
    }
    void Build(engine::Scene& s) {
        engine::Node* holder = s.root()->CreateChild("Canvas")->CreateChild("leaderboard");
        // The component sits on the holder and not on the panel node it shows and hides, so it
        // stays active while the board is closed.
        panel = holder->AddComponent<game::LeaderboardPanel>();
        engine::Node* p = holder->CreateChild("leaderboardPanel");
        panel->panel = p;
        engine::Node* content = p->CreateChild("content");
        for (int i = 0; i < kRows; ++i) {
            game::LeaderboardRow r;
            r.row = content->CreateChild("row" + std::to_string(i));
            r.rank = r.row->CreateChild("rank")->AddComponent<engine::Text>();
            r.name = r.row->CreateChild("name")->AddComponent<engine::Text>();
            r.score = r.row->CreateChild("score")->AddComponent<engine::Text>();
            panel->rows.push_back(r);
        }
        panel->emptyText = content->CreateChild("emptyText")->AddComponent<engine::Text>();
        p->SetActive(false);
    }
    void Frame() {
        // Answers queued for the main thread are delivered before the frame is stepped, so a frame
        // already sees their effect.
        MainThread::Drain();
        engine::Engine::Get().Step(0.05f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // What the map's leaderboard button does.
    void TapLeaderboardButton() {
        // A tap does one thing or the other: while signed out it only signs in and does not
        // remember to open the board.
        if (GoogleGameCenter::isSignedIn())
            GoogleGameCenter::showLeaderboard(kBoard);
        else
            GoogleGameCenter::beginSignIn();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        // Reads each row's own active flag, so filled rows are listed even while the panel around
        // them is closed. A row appears as rank, name and score, for example "1 Cy 2000".
        for (auto& r : panel->rows)
            if (r.row->activeSelf()) out.push_back(r.rank->text + " " + r.name->text + " " + r.score->text);
        return out;
    }

    platform::LogCapture log;
    std::unique_ptr<platform::GamesServiceLocal> service;
    std::vector<std::unique_ptr<platform::GamesServiceLocal>> old_;
    game::LeaderboardPanel* panel = nullptr;
};

TEST_F(GameCenterLocal, TheButtonSignsInFirstAndOpensTheBoardOnTheNextTap) {
    TapLeaderboardButton();
    Frames(2);
    EXPECT_TRUE(log.Contains("GoogleGameCenter::Signed In..."));
    EXPECT_FALSE(panel->panel->activeSelf()) << "the first tap only signs in";
    TapLeaderboardButton();
    // The panel opens within the tap, before any frame has passed; the board's content follows in
    // the frames after it.
    EXPECT_TRUE(panel->panel->activeSelf());
    Frames(2);
    // Nobody has submitted a score, so all rows are hidden and the text takes their place.
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(panel->emptyText->node()->activeSelf());
    EXPECT_EQ(panel->emptyText->text, "No scores yet");
}

TEST_F(GameCenterLocal, SubmittedScoresAreSavedAndShownBestFirstAfterARestart) {
    const std::pair<const char*, int64_t> submits[] = {
        {"Ana", 800}, {"Player", 1500}, {"Ben", 300}, {"Cy", 2000}};
    for (auto& [player, score] : submits) {
        // Each player gets a new service, so the scores can only come together through the saved
        // file.
        UseService(player);
        GoogleGameCenter::SubmitScore(kBoard, score);
        // These frames let the sign-in and then the report be answered before the next service
        // takes over.
        Frames(2);
    }
    EXPECT_EQ(Count(log, "GoogleGameCenter::Score Submit Success."), 4);
    EXPECT_TRUE(platform::Storage::Exists(platform::GamesServiceLocal::kFileName));

    UseService("Player");  // the app starts again
    GoogleGameCenter::beginSignIn();
    Frames(2);
    TapLeaderboardButton();
    Frames(2);
    // Four scores meet three rows: Ben's 300 is the lowest and falls off. The order comes from the
    // scores and not from the order of submitting.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 Cy 2000", "2 Player 1500", "3 Ana 800"}));
    EXPECT_FALSE(panel->emptyText->node()->activeSelf());
    // The service was last opened for "Player", who stands second, so row index 1 has the local
    // colour and the others keep the normal one.
    EXPECT_EQ(panel->rows[1].name->color, panel->localPlayerColor);
    EXPECT_EQ(panel->rows[0].name->color, panel->rowColor);
    panel->Close();
    // The board need not vanish within Close; 20 frames of 0.05 s give it one second.
    Frames(20);
    EXPECT_FALSE(panel->panel->activeSelf());
}

TEST_F(GameCenterLocal, ASignInThatFailsLeavesTheBoardClosedAndScoresUnsent) {
    UseService("Player", /*signInFails=*/true);
    // The three requests are made before any frame passes, so none of them has its answer when the
    // next begins. Each must log its own kind of failure once, and the plain sign-in line must
    // come from the button alone.
    GoogleGameCenter::SubmitScore(kBoard, 999);
    TapLeaderboardButton();
    GoogleGameCenter::showLeaderboard(kBoard);
    Frames(2);
    EXPECT_EQ(Count(log, "GoogleGameCenter::Score Submit Failed."), 1);
    EXPECT_EQ(Count(log, "GoogleGameCenter::Failed to In..."), 1);
    EXPECT_EQ(Count(log, "GoogleGameCenter::Failed to Show LeaderBoard"), 1);
    EXPECT_FALSE(panel->panel->activeSelf());
    // The file is missing because a score is saved only after a successful sign-in.
    EXPECT_FALSE(platform::Storage::Exists(platform::GamesServiceLocal::kFileName));
}

TEST_F(GameCenterLocal, WithoutAScreenTheBoardCannotOpen) {
    engine::Engine::Get().Reset();  // the map and its screen are gone
    GoogleGameCenter::beginSignIn();
    Frame();
    // The player is signed in here, so the failure can only come from the missing screen. It is
    // logged within the call, without waiting for a frame.
    GoogleGameCenter::showLeaderboard(kBoard);
    EXPECT_EQ(Count(log, "GoogleGameCenter::Failed to Show LeaderBoard"), 1);
}

TEST_F(GameCenterLocal, ABoardThatArrivesAfterTheScreenHasGoneIsDropped) {
    GoogleGameCenter::beginSignIn();
    Frame();
    GoogleGameCenter::showLeaderboard(kBoard);  // asks the service for the board
    // The scene is destroyed between the request and its answer, so the panel that asked no longer
    // exists when the answer runs.
    engine::Engine::Get().Reset();
    // At least one job must have run, which shows that an answer was really waiting and that the
    // case was reached.
    EXPECT_GE(MainThread::Drain(), 1u);  // answers into nothing, without touching freed memory
}

TEST_F(GameCenterLocal, MoreScoresThanRowsShowTheBest) {
    for (int i = 0; i < kRows + 2; ++i) {
        UseService("p" + std::to_string(i));
        // The scores are 100, 200, 300, 400 and 500 for p0 to p4, submitted from worst to best, so
        // showing the first three saved would give the wrong rows.
        GoogleGameCenter::SubmitScore(kBoard, 100 * (i + 1));
        Frames(2);
    }
    // The panel is filled directly from the standings, without opening the board, so only the
    // sorting and the cut to three rows are tested.
    panel->Fill(service->Standings(kBoard));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 p4 500", "2 p3 400", "3 p2 300"}));
    // Filling with nothing must also hide the rows left from the fill before.
    panel->Fill({});
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(panel->emptyText->node()->activeSelf());
}

}  // namespace
}  // namespace services_test
