#include "Report.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace levelcheck {
namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::stringstream in(text);
    while (std::getline(in, item, sep)) out.push_back(item);
    if (!text.empty() && text.back() == sep) out.emplace_back();
    return out;
}

std::string Clean(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r' || c == '|') c = ' ';
    return text;
}

// Writes through a temporary file so a failed run leaves the previous file as it was.
bool WriteFile(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            error = "cannot write " + temp;
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string Fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string Percent(int part, int whole) { return whole == 0 ? "-" : Fixed(100.0 * part / whole, 0) + "%"; }

// What cost the judged runs stars or the win, per pace: angry customers, burnt items, broken missions,
// stuck tutorials, problems.
std::string Notes(const LevelResult& r) {
    std::string notes;
    for (int p = 0; p < kPaces; ++p) {
        int angry = 0, burned = 0, failed = 0, late = 0, problems = 0;
        for (const RunResult& run : r.judged[p]) {
            angry += run.angry > 0;
            burned += run.burned;
            failed += run.missionFailed;
            late += run.played && !run.allServed && !run.won;
            problems += !run.problems.empty();
        }
        std::string bad;
        auto add = [&bad](int n, const char* what) {
            if (n > 0) bad += (bad.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        };
        add(angry, "angry");
        add(burned, "burnt");
        add(failed, "mission broken");
        add(late, "lost");
        add(r.TutorialStuck(p), "tutorial stuck");
        add(problems, "with problems");
        if (!bad.empty()) notes += std::string(notes.empty() ? "" : "; ") + kPaceNames[p] + ": " + bad;
    }
    return notes;
}

void WriteRun(std::ostringstream& out, const RunResult& p) {
    std::string problems;
    for (const auto& text : p.problems) problems += (problems.empty() ? "" : "|") + Clean(text);
    out << '\t' << p.played << '\t' << Clean(p.error) << '\t' << p.ended << '\t' << p.won << '\t' << p.stars
        << '\t' << p.allServed << '\t' << Fixed(p.needed, 2) << '\t' << p.served << '\t' << p.angry << '\t'
        << p.burned << '\t' << p.coins << '\t' << p.taps << '\t' << p.missionFailed << '\t' << p.tutorial
        << '\t' << p.tutorialFinished << '\t' << problems;
}

constexpr std::size_t kRunFields = 16;

void ReadRun(const std::vector<std::string>& f, std::size_t b, RunResult& out) {
    out.played = f[b] == "1";
    out.error = f[b + 1];
    out.ended = f[b + 2] == "1";
    out.won = f[b + 3] == "1";
    out.stars = std::stoi(f[b + 4]);
    out.allServed = f[b + 5] == "1";
    out.needed = std::stod(f[b + 6]);
    out.served = std::stoi(f[b + 7]);
    out.angry = std::stoi(f[b + 8]);
    out.burned = f[b + 9] == "1";
    out.coins = std::stoi(f[b + 10]);
    out.taps = std::stoi(f[b + 11]);
    out.missionFailed = f[b + 12] == "1";
    out.tutorial = f[b + 13] == "1";
    out.tutorialFinished = f[b + 14] == "1";
    out.problems.clear();
    if (!f[b + 15].empty()) out.problems = Split(f[b + 15], '|');
}

LevelResult& At(std::vector<LevelResult>& results, int restorent, int level) {
    for (LevelResult& r : results)
        if (r.restorent == restorent && r.level == level) return r;
    results.emplace_back();
    results.back().restorent = restorent;
    results.back().level = level;
    return results.back();
}

// The figures the levels are tuned to, over `levels`.
struct Figures {
    int levels = 0, fairAllSeeds = 0, fairRuns = 0, fairWon = 0, missionRuns = 0, missionsMet = 0;
    int casualRuns = 0, casualWon = 0, quickLevels = 0, peaks = 0, peaksThree = 0, peakRuns = 0,
        peakThreeRuns = 0, problems = 0;
    std::vector<std::string> stuckTutorials;
    double low = 1, high = -1;
};

Figures Count(const std::vector<const LevelResult*>& levels) {
    Figures f;
    for (const LevelResult* r : levels) {
        const int seeds = r->Seeds();
        if (seeds == 0) continue;
        ++f.levels;
        f.fairAllSeeds += r->Won(kFair) == seeds;
        f.fairRuns += seeds;
        f.fairWon += r->Won(kFair);
        for (const RunResult& run : r->judged[kFair]) {
            if (r->mission == "none") continue;
            ++f.missionRuns;
            f.missionsMet += run.won && !run.missionFailed;
        }
        f.casualRuns += seeds;
        f.casualWon += r->Won(kCasual);
        f.quickLevels += 5 * r->ThreeStars(kQuick) >= 4 * seeds;
        if (r->isPeak) {
            ++f.peaks;
            f.peaksThree += 2 * r->ThreeStars(kCasual) > seeds;
            f.peakRuns += seeds;
            f.peakThreeRuns += r->ThreeStars(kCasual);
        }
        bool stuck = false;
        for (int p = 0; p < kPaces; ++p) {
            stuck = stuck || r->TutorialStuck(p) > 0;
            for (const RunResult& run : r->judged[p]) f.problems += !run.problems.empty();
        }
        if (stuck) f.stuckTutorials.push_back(std::to_string(r->restorent) + "-" + std::to_string(r->level));
        if (r->Margin() != 0) {
            f.low = std::min(f.low, r->Margin());
            f.high = std::max(f.high, r->Margin());
        }
    }
    return f;
}

std::string Describe(const Figures& f) {
    std::ostringstream out;
    out << "react 1.0 won on every seed " << f.fairAllSeeds << "/" << f.levels << " levels (" << f.fairWon
        << "/" << f.fairRuns << " runs), missions met " << f.missionsMet << "/" << f.missionRuns
        << "; react 1.5 won " << f.casualWon << "/" << f.casualRuns << " runs ("
        << Percent(f.casualWon, f.casualRuns) << "); react 0.7 three stars on 4 of 5 seeds " << f.quickLevels
        << "/" << f.levels << " levels; peaks with three stars at react 1.5 " << f.peaksThree << "/"
        << f.peaks << " (" << f.peakThreeRuns << "/" << f.peakRuns << " runs); react 1.0 margin "
        << Fixed(100 * f.low, 0) << "% to " << Fixed(100 * f.high, 0) << "%; " << f.problems
        << " runs with problems";
    if (!f.stuckTutorials.empty()) {
        out << "; tutorial did not finish on";
        for (const auto& l : f.stuckTutorials) out << " " << l;
    }
    return out.str();
}

}  // namespace

double LevelResult::FitNeed(bool fair) const {
    const std::vector<RunResult>& runs = fair ? fitFair : fitPerfect;
    double need = runs.empty() ? -1 : 0;
    for (const RunResult& run : runs) {
        if (!run.ended) return -1;
        need = std::max(need, run.needed);
    }
    return need;
}

bool LevelResult::Calm() const {
    auto calm = [](const RunResult& run) { return run.ended && run.angry == 0 && !run.burned; };
    return std::all_of(fitFair.begin(), fitFair.end(), calm) &&
           std::all_of(fitCasual.begin(), fitCasual.end(), calm);
}

int LevelResult::Won(int pace) const {
    return static_cast<int>(
        std::count_if(judged[pace].begin(), judged[pace].end(), [](const RunResult& r) { return r.won; }));
}

int LevelResult::ThreeStars(int pace) const {
    return static_cast<int>(std::count_if(judged[pace].begin(), judged[pace].end(),
                                          [](const RunResult& r) { return r.stars == 3; }));
}

int LevelResult::TutorialStuck(int pace) const {
    return static_cast<int>(std::count_if(judged[pace].begin(), judged[pace].end(), [](const RunResult& r) {
        return r.tutorial && !r.tutorialFinished;
    }));
}

double LevelResult::Margin() const {
    const double need = FitNeed(true);
    if (need < 0 || clock <= 0) return 0;
    return 1.0 - need / clock;
}

std::string WriteLevelLine(const LevelResult& r) {
    std::ostringstream out;
    out << "L\t" << r.restorent << '\t' << r.level << '\t' << r.custmers << '\t' << r.dishes << '\t'
        << r.clock << '\t' << r.target << '\t' << r.mission << '\t' << r.hurry << '\t' << r.isNew << '\t'
        << r.isPeak << '\t' << r.isRest << '\t' << r.content;
    return out.str();
}

std::string WriteRunLine(int restorent, int level, char kind, int pace, const RunResult& run) {
    std::ostringstream out;
    out << "R\t" << restorent << '\t' << level << '\t' << kind << '\t' << pace;
    WriteRun(out, run);
    return out.str();
}

bool ReadLine(const std::string& line, std::vector<LevelResult>& results) {
    const std::vector<std::string> f = Split(line, '\t');
    try {
        if (f.size() == 13 && f[0] == "L") {
            LevelResult& r = At(results, std::stoi(f[1]), std::stoi(f[2]));
            r.custmers = std::stoi(f[3]);
            r.dishes = std::stoi(f[4]);
            r.clock = std::stof(f[5]);
            r.target = std::stoi(f[6]);
            r.mission = f[7];
            r.hurry = std::stoi(f[8]);
            r.isNew = f[9] == "1";
            r.isPeak = f[10] == "1";
            r.isRest = f[11] == "1";
            r.content = std::stoull(f[12]);
            return true;
        }
        if (f.size() == 5 + kRunFields && f[0] == "R") {
            const int pace = std::stoi(f[4]);
            if (pace < 0 || pace >= kPaces) return false;
            RunResult run;
            ReadRun(f, 5, run);
            LevelResult& r = At(results, std::stoi(f[1]), std::stoi(f[2]));
            if (f[3] == "f")
                (pace == 0         ? r.fitPerfect
                 : pace == kCasual ? r.fitCasual
                                   : r.fitFair)
                    .push_back(std::move(run));
            else
                r.judged[pace].push_back(std::move(run));
            return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

std::string Summary(const std::vector<LevelResult>& results) {
    std::map<int, std::vector<const LevelResult*>> by;
    std::vector<const LevelResult*> all;
    for (const auto& r : results) {
        by[r.restorent].push_back(&r);
        all.push_back(&r);
    }
    std::ostringstream out;
    for (const auto& [restorent, levels] : by)
        out << "restaurant " << restorent << ": " << Describe(Count(levels)) << "\n";
    out << "all: " << Describe(Count(all)) << "\n";
    return out.str();
}

bool WriteReport(const std::vector<LevelResult>& results, const std::string& dir, double seconds, int workers,
                 std::string& error) {
    std::map<int, std::vector<LevelResult>> by;
    for (const auto& r : results) by[r.restorent].push_back(r);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const int seeds = results.empty() ? 0 : results.front().Seeds();
    const int fitSeeds = results.empty() ? 0 : static_cast<int>(results.front().fitFair.size());
    std::ostringstream md;
    md << "# Levels as the level bot plays them\n\n"
       << "Written by `tools/levelcheck` (do not edit): every shipped level played by `LevelBot` through the "
          "hit test, with every upgrade that the levels up to it recommend, by a perfect player and by "
          "players who react 0.7, 1.0 and 1.5 s after a move became possible (the order showing, the item "
          "cooked, the waiter free; nothing tapped ahead). Each pace plays "
       << seeds
       << " judged seeds on the level's own clock with its extra mission and, on a level that brings a new "
          "item, its tutorial as on a first play (the hand followed as `sizzlora-sim follow-hand` does). "
          "The clocks are fitted on "
       << fitSeeds
       << " other seeds: runs with a long clock and no mission, as a returning player plays them.\n\n"
       << "Columns: customers, dishes, clock (s), coin target, the seconds the slowest fitting run needed "
          "at a perfect pace and at react 1.0, the margin (share of the clock that react 1.0 leaves), then "
          "per pace the seeds won and the seeds with three stars (won/three of "
       << seeds
       << "), the extra mission, hurry customers, the level's place in the saw-tooth (peak, rest, new) and "
          "what cost the judged runs.\n\n"
       << "Targets over all 300 levels: react 1.0 wins every level on every seed and meets every mission; "
          "react 1.5 wins at least 95% of the runs; react 0.7 earns three stars on every level on at least 4 "
          "of 5 seeds; at react 1.5 at most half of the peak levels earn three stars (on most seeds).\n\n"
       << "How the clocks are set: `levelcheck` writes the fitted needs to `src/content/LevelNeeds.inc`; "
          "`levelgen` sets each level's clock from them (a saw-tooth of react-1.0 margins from the peak "
          "levels to the rest levels) and sizes levels it has no measurement for by its model. See "
          "tools/levelgen/README.md for the loop.\n\n"
       << "Summary:\n\n```\n"
       << Summary(results) << "```\n\n"
       << "Run time: " << Fixed(seconds, 1) << " s for " << results.size() << " levels on " << workers
       << " worker processes.\n";
    for (const auto& [restorent, levels] : by) {
        md << "\n## Restaurant " << restorent << "\n\n";
        md << "![restaurant " << restorent << "](restaurant" << restorent << ".png)\n\n"
           << "| level | customers | dishes | clock | target | perfect s | react 1.0 s | margin | perfect | "
              "react 0.7 | react 1.0 | react 1.5 | mission | hurry | kind | notes |\n"
           << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
        std::vector<std::string> problems;
        for (const LevelResult& r : levels) {
            md << "| " << r.level << " | " << r.custmers << " | " << r.dishes << " | " << Fixed(r.clock, 0)
               << " | " << r.target << " | " << Fixed(r.FitNeed(false), 1) << " | "
               << Fixed(r.FitNeed(true), 1) << " | " << Fixed(100 * r.Margin(), 0) << "% | ";
            for (int p = 0; p < kPaces; ++p) md << r.Won(p) << "/" << r.ThreeStars(p) << " | ";
            md << (r.mission == "none" ? "-" : r.mission) << " | " << r.hurry << " | "
               << (r.isNew    ? "new"
                   : r.isRest ? "rest"
                   : r.isPeak ? "peak"
                              : "")
               << " | " << Notes(r) << " |\n";
            for (int p = 0; p < kPaces; ++p)
                for (const RunResult& run : r.judged[p])
                    for (const auto& text : run.problems)
                        problems.push_back(std::to_string(r.restorent) + "-" + std::to_string(r.level) + " " +
                                           kPaceNames[p] + ": " + text);
        }
        if (!problems.empty()) {
            md << "\nProblems seen (" << problems.size() << "; the first 40):\n\n";
            for (std::size_t i = 0; i < problems.size() && i < 40; ++i) md << "- " << problems[i] << "\n";
        }
        const std::string plot = dir + "/restaurant" + std::to_string(restorent) + ".png";
        if (!WritePlot(levels, plot, error)) return false;
    }
    return WriteFile(dir + "/README.md", md.str(), error);
}

bool WriteNeeds(const std::vector<LevelResult>& results, const std::string& path, std::string& error) {
    std::ostringstream out;
    out << "// Written by tools/levelcheck from its runs of the shipped levels; do not edit.\n"
        << "// restaurant, level, content fingerprint, seconds needed by a perfect player and by one who "
           "reacts in 1.0 s (the slowest of the fitting seeds), calm (no customer angry and nothing burnt at "
           "1.0 and 1.5 s)\n";
    // A level this run did not measure keeps the figures measured before. A measured level keeps its
    // latest figures first and a few of its earlier contents after them, so that the generator can
    // see that a longer content it would make again was measured too long. Lines in level order.
    constexpr std::size_t kEarlierContents = 3;
    std::map<std::pair<int, int>, std::vector<std::string>> lines;
    std::map<std::pair<int, int>, std::vector<std::pair<std::uint64_t, std::string>>> before;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        int restorent = 0, level = 0;
        unsigned long long content = 0;
        if (std::sscanf(line.c_str(), "{%d, %d, 0x%llx", &restorent, &level, &content) == 3)
            before[{restorent, level}].emplace_back(content, line);
    }
    for (const LevelResult& r : results) {
        if (r.FitNeed(false) < 0 || r.FitNeed(true) < 0) continue;
        char line[160];
        std::snprintf(line, sizeof line, "{%d, %d, 0x%016" PRIx64 "ull, %.1ff, %.1ff, %s},", r.restorent,
                      r.level, r.content, r.FitNeed(false), r.FitNeed(true), r.Calm() ? "true" : "false");
        std::vector<std::string>& kept = lines[{r.restorent, r.level}];
        kept.push_back(line);
        for (const auto& [content, old] : before[{r.restorent, r.level}])
            if (content != r.content && kept.size() <= kEarlierContents) kept.push_back(old);
    }
    for (const auto& [at, old] : before)
        if (!lines.count(at))
            for (const auto& entry : old) lines[at].push_back(entry.second);
    for (const auto& [at, kept] : lines)
        for (const std::string& line : kept) out << line << "\n";
    return WriteFile(path, out.str(), error);
}

}  // namespace levelcheck
