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

constexpr const char* kPaceNames[2] = {"perfect", "human"};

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

std::string StarsText(int stars) { return stars < 0 ? "late" : std::to_string(stars); }

// What cost a run a star: angry customers and burnt items, per pace.
std::string Notes(const LevelResult& r) {
    std::string notes;
    for (int p = 0; p < 2; ++p) {
        const PaceResult& run = r.pace[p];
        std::string bad;
        if (run.angry > 0) bad += std::to_string(run.angry) + " angry";
        if (run.burned) bad += std::string(bad.empty() ? "" : ", ") + "burnt";
        if (!run.problems.empty()) bad += std::string(bad.empty() ? "" : ", ") + "problems";
        if (!bad.empty()) notes += std::string(notes.empty() ? "" : "; ") + kPaceNames[p] + ": " + bad;
    }
    return notes;
}

}  // namespace

double LevelResult::Margin() const {
    const PaceResult& h = pace[1];
    if (!h.played || !h.ended || clock <= 0) return 0;
    return 1.0 - h.needed / clock;
}

int LevelResult::Stars(int p) const {
    const PaceResult& r = pace[p];
    if (!r.played || !r.ended || r.needed >= clock) return -1;
    // Everyone had left before the clock ran out: a win, and the star rule of the results.
    return 1 + (!r.burned && r.angry == 0 ? 1 : 0) + (r.allServed ? 1 : 0);
}

std::string WriteResultLine(const LevelResult& r) {
    std::ostringstream out;
    out << r.restorent << '\t' << r.level << '\t' << r.custmers << '\t' << r.dishes << '\t' << r.clock << '\t'
        << r.target << '\t' << r.mission << '\t' << r.hurry << '\t' << r.isNew << '\t' << r.content;
    for (const PaceResult& p : r.pace) {
        std::string problems;
        for (const auto& text : p.problems) problems += (problems.empty() ? "" : "|") + Clean(text);
        out << '\t' << p.played << '\t' << Clean(p.error) << '\t' << p.ended << '\t' << p.allServed << '\t'
            << Fixed(p.needed, 2) << '\t' << p.served << '\t' << p.angry << '\t' << p.burned << '\t'
            << p.coins << '\t' << p.taps << '\t' << problems;
    }
    return out.str();
}

bool ReadResultLine(const std::string& line, LevelResult& r) {
    const std::vector<std::string> f = Split(line, '\t');
    constexpr std::size_t kHead = 10, kPace = 11;
    if (f.size() != kHead + 2 * kPace) return false;
    try {
        r.restorent = std::stoi(f[0]);
        r.level = std::stoi(f[1]);
        r.custmers = std::stoi(f[2]);
        r.dishes = std::stoi(f[3]);
        r.clock = std::stof(f[4]);
        r.target = std::stoi(f[5]);
        r.mission = f[6];
        r.hurry = std::stoi(f[7]);
        r.isNew = f[8] == "1";
        r.content = std::stoull(f[9]);
        for (int p = 0; p < 2; ++p) {
            const std::size_t b = kHead + p * kPace;
            PaceResult& out = r.pace[p];
            out.played = f[b] == "1";
            out.error = f[b + 1];
            out.ended = f[b + 2] == "1";
            out.allServed = f[b + 3] == "1";
            out.needed = std::stod(f[b + 4]);
            out.served = std::stoi(f[b + 5]);
            out.angry = std::stoi(f[b + 6]);
            out.burned = f[b + 7] == "1";
            out.coins = std::stoi(f[b + 8]);
            out.taps = std::stoi(f[b + 9]);
            out.problems.clear();
            if (!f[b + 10].empty()) out.problems = Split(f[b + 10], '|');
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::string Summary(const std::vector<LevelResult>& results) {
    std::map<int, std::vector<const LevelResult*>> by;
    for (const auto& r : results) by[r.restorent].push_back(&r);
    std::ostringstream out;
    for (const auto& [restorent, levels] : by) {
        int played = 0, three[2] = {0, 0}, problems = 0;
        double low = 1, high = -1;
        for (const LevelResult* r : levels) {
            if (!r->pace[1].played) continue;
            ++played;
            for (int p = 0; p < 2; ++p) {
                if (r->Stars(p) == 3) ++three[p];
                if (!r->pace[p].problems.empty()) ++problems;
            }
            low = std::min(low, r->Margin());
            high = std::max(high, r->Margin());
        }
        out << "restaurant " << restorent << ": ";
        if (played == 0) {
            out << "not played (" << (levels.empty() ? "" : levels.front()->pace[1].error) << ")\n";
            continue;
        }
        out << played << " levels played; three stars " << three[0] << " perfect, " << three[1]
            << " human; human margin " << Fixed(100 * low, 0) << "% to " << Fixed(100 * high, 0) << "%; "
            << problems << " runs with problems\n";
    }
    return out.str();
}

bool WriteReport(const std::vector<LevelResult>& results, const std::string& dir, double seconds, int workers,
                 std::string& error) {
    std::map<int, std::vector<LevelResult>> by;
    for (const auto& r : results) by[r.restorent].push_back(r);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ostringstream md;
    md << "# Levels as the level bot plays them\n\n"
       << "Written by `tools/levelcheck` (do not edit): every shipped level played by `LevelBot` through the "
          "hit "
          "test, with every upgrade that the levels up to it recommend, once as a perfect player (no pause "
          "between taps) and once at a human pace (0.7 s between taps). Each run has a long clock and no "
          "extra mission so that it "
          "shows how long serving everyone takes; stars are those the run earns on the level's own clock "
          "(\"late\": everyone was served only after the clock had run out).\n\n"
       << "Columns: customers, dishes, clock (s), coin target, seconds needed at each pace, margin (share of "
          "the clock left at the human pace), stars at each pace, coins the human-pace run earned, the extra "
          "mission, hurry customers, \"new\" on a level that brings a new item, and what cost a run a "
          "star.\n\n"
       << "How the clocks are set: `levelcheck` writes the needs it measured to "
          "`src/content/LevelNeeds.inc`; "
          "`levelgen` sets each level's clock from them (a saw-tooth of margins from 13% on the peak levels "
          "to 40% on the rest levels, kept so that a perfect player needs 40-85% of the clock) and sizes "
          "levels it has no measurement for by its model. Rerun `levelcheck`, then `levelgen "
          "assets/GameData.json`, until the table no longer changes.\n\n"
       << "Summary:\n\n```\n"
       << Summary(results) << "```\n\n"
       << "Run time: " << Fixed(seconds, 1) << " s for " << results.size() << " levels at two paces on "
       << workers << " worker processes.\n";
    for (const auto& [restorent, levels] : by) {
        md << "\n## Restaurant " << restorent << "\n\n";
        if (std::none_of(levels.begin(), levels.end(),
                         [](const LevelResult& r) { return r.pace[1].played; })) {
            md << "Not played: " << (levels.empty() ? "" : levels.front().pace[1].error) << ".\n";
            continue;
        }
        md << "![restaurant " << restorent << "](restaurant" << restorent << ".png)\n\n"
           << "| level | customers | dishes | clock | target | perfect s | human s | margin | stars perfect "
              "| "
              "stars human | coins | mission | hurry | new | notes |\n"
           << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
        std::vector<std::string> problems;
        for (const LevelResult& r : levels) {
            md << "| " << r.level << " | " << r.custmers << " | " << r.dishes << " | " << Fixed(r.clock, 0)
               << " | " << r.target << " | " << Fixed(r.pace[0].needed, 1) << " | "
               << Fixed(r.pace[1].needed, 1) << " | " << Fixed(100 * r.Margin(), 0) << "% | "
               << StarsText(r.Stars(0)) << " | " << StarsText(r.Stars(1)) << " | " << r.pace[1].coins << " | "
               << (r.mission == "none" ? "-" : r.mission) << " | " << r.hurry << " | "
               << (r.isNew ? "new" : "") << " | " << Notes(r) << " |\n";
            for (int p = 0; p < 2; ++p)
                for (const auto& text : r.pace[p].problems)
                    problems.push_back(std::to_string(r.restorent) + "-" + std::to_string(r.level) + " " +
                                       kPaceNames[p] + ": " + text);
        }
        if (!problems.empty()) {
            md << "\nProblems seen:\n\n";
            for (const auto& p : problems) md << "- " << p << "\n";
        }
        const std::string plot = dir + "/restaurant" + std::to_string(restorent) + ".png";
        if (!WritePlot(levels, plot, error)) return false;
    }
    return WriteFile(dir + "/README.md", md.str(), error);
}

bool WriteNeeds(const std::vector<LevelResult>& results, const std::string& path, std::string& error) {
    std::ostringstream out;
    out << "// Written by tools/levelcheck from its runs of the shipped levels; do not edit.\n"
        << "// restaurant, level, content fingerprint, seconds needed by a perfect player and at a human "
           "pace\n";
    // A restaurant this run did not play keeps the figures measured before; lines in level order.
    std::set<int> measured;
    for (const LevelResult& r : results)
        if (r.pace[0].ended && r.pace[1].ended) measured.insert(r.restorent);
    std::map<std::pair<int, int>, std::string> lines;
    std::ifstream before(path, std::ios::binary);
    for (std::string line; std::getline(before, line);) {
        int restorent = 0, level = 0;
        if (std::sscanf(line.c_str(), "{%d, %d,", &restorent, &level) == 2 && !measured.count(restorent))
            lines[{restorent, level}] = line;
    }
    for (const LevelResult& r : results) {
        if (!r.pace[0].ended || !r.pace[1].ended) continue;
        char line[160];
        std::snprintf(line, sizeof line, "{%d, %d, 0x%016" PRIx64 "ull, %.1ff, %.1ff},", r.restorent, r.level,
                      r.content, r.pace[0].needed, r.pace[1].needed);
        lines[{r.restorent, r.level}] = line;
    }
    for (const auto& [at, line] : lines) out << line << "\n";
    return WriteFile(path, out.str(), error);
}

}  // namespace levelcheck
