/*
 * Keeps leaderboards in one JSON file and plays out sign-in on this machine. Boards loads the file
 * on first need; ReportScore edits a copy, writes it with Persist and only then adopts it, while
 * Standings turns the stored rows into ranked entries. Answers go through MainThread::Post, so a
 * caller's callback never runs inside its own request.
 */
#include "platform/GamesServiceLocal.h"

#include <algorithm>

#include "platform/Counters.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Storage.h"

namespace platform {
namespace {

const std::string kFile(GamesServiceLocal::kFileName);

// The callback is copied into the posted task, so it outlives the caller's reference; an empty one
// posts nothing.
void Answer(const GamesService::Done& done, bool success) {
    if (done) MainThread::Post([done, success] { done(success); });
}

// Moving the file away keeps its content from being overwritten by the next Persist, which writes
// to the same name.
void Unreadable(const std::string& why) {
    std::string aside = Storage::MoveAside(kFile, why);
    Log::Error("GamesService: " + kFile + " " + why + "; " +
               (aside.empty() ? std::string("it could not be moved aside") : "moved aside to " + aside) +
               "; the leaderboards start empty");
}

}  // namespace

// Only a text that is not a JSON object gives false, which makes Activate move the file aside. A
// bad member is logged and skipped while the others still apply; an empty playerName counts as
// bad.
bool GamesServiceLocal::Settings::Apply(std::string_view json, std::string_view source) {
    std::string error;
    auto root = Json::Parse(json, &error);
    const std::string from(source);
    UnknownKeys unknown;
    if (!root || !root->IsObject()) {
        Log::Error("GamesService: " + from + " is not a JSON object" +
                   (error.empty() ? std::string() : " (" + error + ")") + "; its values are not used");
        return false;
    }
    for (auto& m : root->members()) {
        if (m.key == "playerName") {
            if (m.value.IsString() && !m.value.text().empty())
                playerName = m.value.text();
            else
                Log::Error("GamesService: " + from + ": \"playerName\" is not a text; it keeps its value");
        } else if (m.key == "signInFails") {
            if (auto b = m.value.ToBool())
                signInFails = *b;
            else
                Log::Error("GamesService: " + from +
                           ": \"signInFails\" is not true or false; it keeps its value");
        } else {
            unknown.Add(m.key);
        }
    }
    unknown.Report("GamesService", source);
    return true;
}

void GamesServiceLocal::Activate() {
    activated_ = true;
    // The flag is set only once Storage is ready, so an early Activate can be repeated later and
    // will still read the file. After that the file is not read again.
    if (settingsFileRead_ || !Storage::IsInitialized()) return;
    settingsFileRead_ = true;
    if (auto text = Storage::ReadSettings(kSettingsFileName, "GamesService");
        text && !settings_.Apply(*text, std::string(kSettingsFileName) + " in the data directory"))
        Storage::MoveAside(kSettingsFileName, "GamesService: it is not a JSON object");
}

// Requests made while a sign-in is pending join its queue and share its one result.
void GamesServiceLocal::SignIn(Done done) {
    if (done) waitingForSignIn_.push_back(std::move(done));
    if (signingIn_) return;
    signingIn_ = true;
    // The task may run after this object is gone; the weak pointer tells it so before any member
    // is touched.
    MainThread::Post([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        signingIn_ = false;
        signedIn_ = !settings_.signInFails;
        if (!signedIn_)
            Log::Warning("GamesService: sign-in of the local player failed (set so in the settings)");
        // The queue is emptied before the callbacks run, because one of them may call SignIn
        // again. That request then starts a new round instead of growing the list being looped
        // over.
        auto waiting = std::move(waitingForSignIn_);
        waitingForSignIn_.clear();
        for (auto& d : waiting) d(signedIn_);
    });
}

void GamesServiceLocal::ReportScore(std::string_view leaderboardId, int64_t score, Done done) {
    // An empty id is refused here because Load would skip such a board when reading it back.
    if (!signedIn_ || leaderboardId.empty()) return Answer(done, false);
    std::vector<Board> boards = Boards();  // changed on a copy, kept only once it is on disk
    auto board =
        std::find_if(boards.begin(), boards.end(), [&](const Board& b) { return b.id == leaderboardId; });
    if (board == boards.end()) board = boards.insert(boards.end(), Board{std::string(leaderboardId), {}});
    const std::string player = PlayerName();
    auto row = std::find_if(board->rows.begin(), board->rows.end(),
                            [&](const Row& r) { return r.player == player; });
    // An equal score also stops here, so the row keeps its earlier place among ties and nothing is
    // written.
    if (row != board->rows.end() && row->score >= score) return Answer(done, true);  // not a new best
    // The new row's order number is one above the highest on any board: with 4 and 7 stored it
    // becomes 8. At the type's maximum it stays there instead of wrapping.
    int64_t next = 1;
    for (auto& b : boards)
        for (auto& r : b.rows) next = std::max(next, SumSaturating<int64_t>(r.reached, 1));
    if (row == board->rows.end())
        board->rows.push_back(Row{player, score, next});
    else
        *row = Row{player, score, next};
    // After a failed write boards_ still holds the old rows, so reporting the same score again is
    // not mistaken for one already kept.
    if (!Persist(boards)) return Answer(done, false);
    boards_ = std::move(boards);
    Answer(done, true);
}

void GamesServiceLocal::LoadScores(std::string_view leaderboardId, Scores done) {
    if (!done) return;
    // The standings are taken now, not when the task runs, so a score reported in between does not
    // show up in this answer.
    MainThread::Post([done, entries = Standings(leaderboardId)]() mutable { done(std::move(entries)); });
}

bool GamesServiceLocal::ShowLeaderboardUI(std::string_view leaderboardId) {
    if (!signedIn_) {
        Log::Warning("GamesService: the leaderboard is shown to a signed-in player only");
        return false;
    }
    if (!view_) {
        Log::Warning("GamesService: there is no leaderboard screen in the game to show " +
                     std::string(leaderboardId));
        return false;
    }
    view_->ShowLeaderboard(leaderboardId);
    return true;
}

// Sorts a copy by falling score, ties by who got there first. Ranks are plain positions: 50
// (reached 3), 80 (reached 2) and 50 (reached 1) come out as 80, 50 (reached 1), 50 (reached 3)
// with ranks 1, 2 and 3. An unknown id gives an empty list.
std::vector<LeaderboardEntry> GamesServiceLocal::Standings(std::string_view leaderboardId) {
    std::vector<LeaderboardEntry> out;
    for (auto& b : Boards()) {
        if (b.id != leaderboardId) continue;
        std::vector<Row> rows = b.rows;
        std::sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
            return x.score != y.score ? x.score > y.score : x.reached < y.reached;
        });
        const std::string me = PlayerName();
        for (auto& r : rows)
            out.push_back(
                LeaderboardEntry{static_cast<int>(out.size()) + 1, r.player, r.score, r.player == me});
    }
    return out;
}

// Makes the next Boards call read the file again. Reported scores are not lost, as ReportScore
// adopts them only after they are written.
void GamesServiceLocal::Unload() {
    loaded_ = false;
    boards_.clear();
}

// Rows are matched by this name, so changing it starts a new row and leaves the old one on the
// board as another player's.
std::string GamesServiceLocal::PlayerName() const {
    return settings_.playerName.empty() ? std::string("Player") : settings_.playerName;
}

std::vector<GamesServiceLocal::Board>& GamesServiceLocal::Boards() {
    if (!loaded_) Load();
    return boards_;
}

void GamesServiceLocal::Load() {
    // Set before reading, so a missing or unreadable file counts as loaded and is not tried again
    // until Unload.
    loaded_ = true;
    boards_.clear();
    if (!Storage::IsInitialized() || !Storage::Exists(kFile)) return;
    auto text = Storage::Read(kFile);
    if (!text) return Unreadable("could not be read");
    std::string error;
    auto root = Json::Parse(*text, &error);
    const Json* list = root && root->IsObject() ? root->Find("leaderboards") : nullptr;
    if (!list || !list->IsArray())
        return Unreadable("is not a list of leaderboards" + (error.empty() ? "" : " (" + error + ")"));
    // Counts whole boards and single rows alike; a bad row costs only itself, and the rest of its
    // board is kept.
    int skipped = 0;
    for (auto& item : list->items()) {
        const Json* id = item.Find("id");
        const Json* scores = item.Find("scores");
        if (!id || !id->IsString() || id->text().empty() || !scores || !scores->IsArray()) {
            ++skipped;
            continue;
        }
        Board board{id->text(), {}};
        for (auto& s : scores->items()) {
            const Json* player = s.Find("player");
            const Json* score = s.Find("score");
            const Json* reached = s.Find("reached");
            auto value = score ? score->ToInt64() : std::nullopt;
            if (!player || !player->IsString() || !value) {
                ++skipped;
                continue;
            }
            // A row without a usable "reached" gets 0 and so wins ties against rows stamped by
            // ReportScore, whose numbers start at 1.
            board.rows.push_back(Row{player->text(), *value, reached ? reached->ToInt64().value_or(0) : 0});
        }
        boards_.push_back(std::move(board));
    }
    if (skipped > 0)
        Log::Warning("GamesService: ignored " + std::to_string(skipped) + " unreadable entries in " + kFile);
}

// Takes the boards as a parameter so that ReportScore can write its changed copy before adopting
// it. The whole set is written each time, and the keys must match those Load looks up.
bool GamesServiceLocal::Persist(const std::vector<Board>& boards) {
    Json list = Json::Array();
    for (auto& b : boards) {
        Json scores = Json::Array();
        for (auto& r : b.rows) {
            Json row = Json::Object();
            row.Set("player", Json::String(r.player));
            row.Set("score", Json::Int(r.score));
            row.Set("reached", Json::Int(r.reached));
            scores.Push(std::move(row));
        }
        Json board = Json::Object();
        board.Set("id", Json::String(b.id));
        board.Set("scores", std::move(scores));
        list.Push(std::move(board));
    }
    Json root = Json::Object();
    root.Set("leaderboards", std::move(list));
    return Storage::Write(kFile, root.Dump(true));  // a failure is logged there
}

}  // namespace platform
