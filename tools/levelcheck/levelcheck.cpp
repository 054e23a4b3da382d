// levelcheck: plays every shipped level with the level bot, at the upgrades the earlier levels
// recommend, in worker processes (one headless game each): on fitting seeds with a long clock to
// measure what the clock is sized from, and on other, judged seeds at a perfect and three reacting
// paces on the level's own clock with its mission and tutorial. Writes the level report (README.md and
// one plot per restaurant) and the table of measured needs that the generator sizes the clocks with.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Report.h"
#include "app/Bootstrap.h"
#include "app/LevelBot.h"
#include "backend/headless/HeadlessBackend.h"
#include "content/DefaultContent.h"
#include "content/KitchenPlan.h"
#include "data/GameDataManager.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

// The highest level number --levels accepts and the default end of the range. The error text for
// --levels spells 60 out by hand, so change the two together.
constexpr int kLevels = 60;
// The clock a level is measured with, so that a level whose shipped clock is too short still shows
// how long it takes.
constexpr float kMeasureClock = 900;

// Goes to stdout for --help and to stderr after a bad argument. The defaults named in it are typed
// by hand and must follow those in Arguments.
const char* const kUsage =
    "usage: levelcheck [--jobs N] [--seeds N] [--restaurants 1,2,..] [--levels FIRST-LAST] [--out DIR]\n"
    "                  [--needs FILE] [--fit-only]\n"
    "Plays every shipped level on two fitting seeds and on N judged seeds (default 5) at every pace,\n"
    "writes DIR/README.md and DIR/restaurantR.png (default docs/levels; not with --fit-only, which\n"
    "plays only the fitting runs) and FILE, the measured needs (default src/content/LevelNeeds.inc).\n";

// The seeds the clocks are fitted on; the judged seeds are 1..N, so never these.
constexpr std::uint64_t kFitSeeds[] = {1001, 1002};

// The values here hold for options that are not given. A `jobs` of 0 means one worker per hardware
// thread, which main works out; the option itself refuses 0.
struct Arguments {
    int jobs = 0;
    int seeds = 5;
    int firstLevel = 1, lastLevel = kLevels;
    bool fitOnly = false;  // only the fitting runs: the needs table, no report
    std::vector<int> restaurants{1, 2, 3, 4, 5};
    std::string out = "docs/levels";
    std::string needs = "src/content/LevelNeeds.inc";
};

// True only when the whole text is one number that fits an int: "12" passes, while "", "12x", "
// 12" and "+12" fail. A minus sign is accepted, so callers check the range themselves. After a
// failure `out` may already have changed, as with "12x", which leaves 12 in it.
bool ParseInt(std::string_view text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Goes through the options from left to right, so a repeated option overrides the earlier one. On
// false `error` is set and `a` may hold the options read so far.
bool ParseArguments(int argc, char** argv, Arguments& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--fit-only") {
            a.fitOnly = true;
            continue;
        }
        // Options from here on take the next argument as their value, whatever it looks like. An
        // unknown option in last place is therefore reported as lacking a value.
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        const std::string_view value = argv[++i];
        if (arg == "--jobs") {
            if (!ParseInt(value, a.jobs) || a.jobs < 1) {
                error = "--jobs takes a whole number above 0";
                return false;
            }
        } else if (arg == "--seeds") {
            // The upper limit also keeps the judged seeds, 1 to 100 at most, apart from the
            // fitting seeds 1001 and 1002.
            if (!ParseInt(value, a.seeds) || a.seeds < 1 || a.seeds > 100) {
                error = "--seeds takes a whole number from 1 to 100";
                return false;
            }
        } else if (arg == "--levels") {
            const std::string text(value);
            // Without a dash `find` gives npos, `substr(0, npos)` is the whole text, and both ends
            // become the same: "12" means 12 to 12, "10-20" means 10 to 20. A leading dash leaves
            // the first part empty, which ParseInt refuses.
            const std::size_t dash = text.find('-');
            const std::string a1 = text.substr(0, dash),
                              a2 = dash == std::string::npos ? a1 : text.substr(dash + 1);
            if (!ParseInt(a1, a.firstLevel) || !ParseInt(a2, a.lastLevel) || a.firstLevel < 1 ||
                a.lastLevel > kLevels || a.firstLevel > a.lastLevel) {
                error = "--levels takes FIRST-LAST within 1-60";
                return false;
            }
        } else if (arg == "--restaurants") {
            // The list replaces the default of all five instead of adding to it. An empty item
            // between commas, as in "1,,2", fails in ParseInt.
            a.restaurants.clear();
            std::string list(value);
            std::stringstream in(list);
            for (std::string item; std::getline(in, item, ',');) {
                int r = 0;
                if (!ParseInt(item, r) || r < 1 || r > 5) {
                    error = "--restaurants takes numbers 1 to 5, not '" + item + "'";
                    return false;
                }
                a.restaurants.push_back(r);
            }
        } else if (arg == "--out") {
            a.out = value;
        } else if (arg == "--needs") {
            a.needs = value;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    return true;
}

// Both numbers count from 1, as on the command line.
struct Job {
    int restorent;
    int level;
};

// Fields of the level the report shows, read from the save the worker plays.
void Describe(const game::GameData& data, const Job& job, levelcheck::LevelResult& out) {
    // Job numbers count from 1 and the containers from 0. The indexes are not checked here, so the
    // job must name a level that the loaded data holds.
    const auto& levels = data.restorent[job.restorent - 1].eprisode;
    const game::Eprisode& e = levels[job.level - 1];
    out.restorent = job.restorent;
    out.level = job.level;
    out.custmers = static_cast<int>(e.custmer.size());
    // Counts orders, not customers: three customers with 2, 1 and 3 orders make 6 dishes.
    out.dishes = 0;
    for (const auto& c : e.custmer) out.dishes += static_cast<int>(c.orders.size());
    out.clock = e.eprisodeTime;
    out.target = e.targetCoins;
    out.mission = std::string(game::LevelExtaraMissionName(e.levelExtraMission));
    out.hurry = e.HurryCustomerCount;
    out.isNew = e.isNewItemUnlocked;
    // Without a plan for the restaurant, both the peak and the rest flag stay false.
    const game::KitchenPlan* plan = game::FindKitchenPlan(job.restorent);
    out.isPeak = plan && game::IsPeakLevel(*plan, job.level);
    out.isRest = plan && game::IsRestLevel(*plan, job.level);
    out.content = game::ContentFingerprint(levels, job.level);
}

levelcheck::RunResult Play(const Job& job, float pace, std::uint64_t seed, bool fit) {
    app::LevelRunOptions options;
    options.restorent = job.restorent;
    options.level = job.level;
    options.reactionSeconds = pace;
    options.seed = seed;
    // Fitting: how long serving everyone takes, as a returning player plays it; judged: the level as
    // it ships, as on a first play.
    options.clockSeconds = fit ? kMeasureClock : 0;
    options.extraMission = !fit;
    options.firstPlay = !fit;
    const app::LevelRun run = app::PlayShippedLevel(options);
    // Copied field by field, because the report has its own result type. A new figure has to be
    // added here and also to the worker line, since only text passes from a worker to the parent.
    levelcheck::RunResult p;
    p.played = run.played;
    p.error = run.error;
    p.ended = run.ended;
    p.won = run.won;
    p.stars = run.stars;
    p.allServed = run.allServed;
    p.needed = run.needed;
    p.served = run.served;
    p.angry = run.angry;
    p.burned = run.burned;
    p.coins = run.coins;
    p.taps = run.taps;
    p.missionFailed = run.missionFailed;
    p.tutorial = run.tutorial;
    p.tutorialFinished = run.tutorialFinished;
    p.problems = run.problems;
    return p;
}

// One worker: its own headless game in its own folder, every `stride`-th job from `first`.
int Work(const std::vector<Job>& jobs, int seeds, std::size_t first, std::size_t stride, const fs::path& dir,
         const fs::path& results) {
    platform::Log::SetEchoToStderr(false);
    engine::HeadlessBackend backend;
    app::BootOptions boot;
    boot.dataDir = dir.string();
    boot.seed = 7;
    std::string error;
    // The results file is opened only after a successful start. A worker that fails here leaves
    // none, and its levels are then missing when the parent counts them.
    if (!app::Bootstrap::Start(boot, backend, error)) {
        std::cerr << "levelcheck: worker cannot start the game: " << error << "\n";
        return 1;
    }
    std::ofstream out(results, std::ios::binary | std::ios::trunc);
    using levelcheck::WriteRunLine;
    // Workers share the list without talking to each other: of 4 workers, number 1 takes jobs 1,
    // 5, 9 and so on. As the list is sorted by level, each gets a similar mix of high and low
    // levels.
    for (std::size_t i = first; i < jobs.size(); i += stride) {
        const Job& job = jobs[i];
        levelcheck::LevelResult level;
        auto* store = game::GameDataManager::Instance();
        // Loaded afresh for each job, so that the description comes from the default data and not
        // from what the runs of the previous job left in the store.
        store->LoadDefaultJson();
        Describe(store->data, job, level);
        out << levelcheck::WriteLevelLine(level) << "\n";
        // The perfect player's need only bounds the clock: one fitting seed is enough for it.
        out << WriteRunLine(job.restorent, job.level, 'f', 0, Play(job, 0, kFitSeeds[0], true)) << "\n";
        // A casual player: whether slow play alone angers a customer or burns something.
        for (std::uint64_t seed : kFitSeeds)
            out << WriteRunLine(job.restorent, job.level, 'f', levelcheck::kCasual,
                                Play(job, levelcheck::kPaceSeconds[levelcheck::kCasual], seed, true))
                << "\n";
        for (std::uint64_t seed : kFitSeeds)
            out << WriteRunLine(job.restorent, job.level, 'f', levelcheck::kFair,
                                Play(job, levelcheck::kPaceSeconds[levelcheck::kFair], seed, true))
                << "\n";
        // With `seeds` at 0, as for --fit-only, no judged run is played. With 5 seeds a level gets
        // 4 x 5 = 20 judged runs besides its 5 fitting runs.
        for (int pace = 0; pace < levelcheck::kPaces && seeds > 0; ++pace)
            for (int seed = 1; seed <= seeds; ++seed)
                out << WriteRunLine(
                           job.restorent, job.level, 'j', pace,
                           Play(job, levelcheck::kPaceSeconds[pace], static_cast<std::uint64_t>(seed), false))
                    << "\n";
        // Puts the finished level in the file even if a later one brings the process down, and
        // makes a failed write show in the stream state before the return below tests it.
        out.flush();
    }
    app::Bootstrap::Shutdown();
    // A stream error sticks, so this one test covers every line written above.
    return out ? 0 : 1;
}

}  // namespace

// Splits the jobs over forked workers, gathers their result files, and writes output only when
// every level is complete. Exits with 0 on success, 2 for bad arguments and 1 for any other
// failure.
int main(int argc, char** argv) {
    Arguments args;
    std::string error;
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (!ParseArguments(argc, argv, args, error)) {
        std::cerr << "levelcheck: " << error << "\n\n" << kUsage;
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    // After the sort below, restaurants 1 and 2 with levels 1-2 run as 1/2, 2/2, 1/1, 2/1: higher
    // levels first, restaurants in the given order within a level.
    std::vector<Job> jobs;
    for (int r : args.restaurants)
        for (int l = args.firstLevel; l <= args.lastLevel; ++l) jobs.push_back({r, l});
    // Long levels first across the workers: the end of a restaurant is its slowest part.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.level > b.level; });
    // `hardware_concurrency` may return 0 when the count is unknown; the floor of 1 keeps at least
    // one worker.
    const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Never more workers than jobs, so each one has at least one level to play.
    const int workers = std::min<int>(args.jobs > 0 ? args.jobs : hardware, static_cast<int>(jobs.size()));

    // The process id keeps two runs at the same time out of each other's folder. Leftovers under a
    // reused id are removed first; only the result of creating the folder is checked.
    const fs::path work = fs::temp_directory_path() / ("levelcheck-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    if (ec) {
        std::cerr << "levelcheck: cannot make " << work << ": " << ec.message() << "\n";
        return 1;
    }
    // A forked child gets a copy of whatever is still buffered and could print it a second time.
    std::cout.flush();
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const fs::path dir = work / ("worker" + std::to_string(w));
        const fs::path results = work / ("results" + std::to_string(w) + ".tsv");
        const pid_t pid = ::fork();
        // The levels of a worker that did not start are not handed to the others, because the
        // stride stays at `workers`. The completeness check further down then stops the output.
        if (pid < 0) {
            std::cerr << "levelcheck: cannot start a worker\n";
            break;
        }
        // `_exit` ends the child here, so it neither goes on with the parent's loop nor runs the
        // exit handlers and buffer flushes inherited from the parent.
        if (pid == 0)
            _exit(Work(jobs, args.fitOnly ? 0 : args.seeds, static_cast<std::size_t>(w),
                       static_cast<std::size_t>(workers), dir, results));
        children.push_back(pid);
    }
    bool workersOk = children.size() == static_cast<std::size_t>(workers);
    // All workers must have ended before their files are read. One killed by a signal counts as
    // failed too, since WIFEXITED is false for it.
    for (pid_t pid : children) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            workersOk = false;
    }

    std::vector<levelcheck::LevelResult> results;
    for (int w = 0; w < workers; ++w) {
        std::ifstream in(work / ("results" + std::to_string(w) + ".tsv"), std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (!levelcheck::ReadLine(line, results))
                std::cerr << "levelcheck: a worker wrote a line that cannot be read: " << line << "\n";
    }
    // Done before the checks below, so the folder goes away on failure as well; an error in
    // removing it is ignored.
    fs::remove_all(work, ec);
    // The results arrive grouped by worker, with levels interleaved. This brings them into order
    // by restaurant, then level: 1/60 comes before 2/1.
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.restorent, a.level) < std::make_pair(b.restorent, b.level);
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Demands the exact number of runs in each group, as Work plays them. `custmers` starts at 0,
    // so a level whose describing line did not arrive fails as well.
    const auto complete = [&](const levelcheck::LevelResult& r) {
        for (const auto& runs : r.judged)
            if (static_cast<int>(runs.size()) != (args.fitOnly ? 0 : args.seeds)) return false;
        return r.custmers > 0 && r.fitPerfect.size() == 1 && r.fitCasual.size() == std::size(kFitSeeds) &&
               r.fitFair.size() == std::size(kFitSeeds);
    };
    // The size test catches levels that sent nothing, `complete` those that sent only a part.
    // Stopping here leaves the existing report and needs table as they were.
    if (results.size() != jobs.size() || !std::all_of(results.begin(), results.end(), complete)) {
        std::cerr << "levelcheck: " << results.size() << " of " << jobs.size()
                  << " levels came back from the workers; nothing written\n";
        return 1;
    }
    // The report goes first, and if it fails the needs table is not touched.
    if ((!args.fitOnly && !levelcheck::WriteReport(results, args.out, seconds, workers, error)) ||
        !levelcheck::WriteNeeds(results, args.needs, error)) {
        std::cerr << "levelcheck: " << error << "\n";
        return 1;
    }
    if (!args.fitOnly) std::cout << levelcheck::Summary(results);
    std::printf("levelcheck: %zu levels at four paces in %.1f s on %d workers; wrote %s and %s\n",
                results.size(), seconds, workers, args.out.c_str(), args.needs.c_str());
    // Can be 1 although everything was written: a worker may deliver all its lines and still end
    // badly, for example during shutdown.
    return workersOk ? 0 : 1;
}
