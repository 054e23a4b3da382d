#pragma once
// The level report of levelcheck: one result per level, the line format the workers hand back, the
// README with a table per restaurant, the plots and the table of measured needs.
#include <cstdint>
#include <string>
#include <vector>

namespace levelcheck {

struct PaceResult {
    bool played = false;
    std::string error;
    bool ended = false;
    bool allServed = false;
    double needed = 0;
    int served = 0;
    int angry = 0;
    bool burned = false;
    int coins = 0;
    int taps = 0;
    std::vector<std::string> problems;
};

struct LevelResult {
    int restorent = 0;
    int level = 0;
    int custmers = 0;
    int dishes = 0;
    float clock = 0;
    int target = 0;
    std::string mission;
    int hurry = 0;
    bool isNew = false;
    std::uint64_t content = 0;
    PaceResult pace[2];  // perfect, human

    // Share of the clock a human-pace player has left after serving everyone; 0 when not measured.
    double Margin() const;
    // Stars of a run at `pace` on the level's own clock; -1 when the run served everyone only after
    // the clock had run out, or did not play.
    int Stars(int pace) const;
};

std::string WriteResultLine(const LevelResult& r);
bool ReadResultLine(const std::string& line, LevelResult& r);

bool WriteReport(const std::vector<LevelResult>& results, const std::string& dir, double seconds, int workers,
                 std::string& error);
bool WriteNeeds(const std::vector<LevelResult>& results, const std::string& path, std::string& error);
// Per restaurant: levels won with three stars at each pace and the margin range.
std::string Summary(const std::vector<LevelResult>& results);

// One plot per restaurant; false (with a message) when it cannot be drawn or written.
bool WritePlot(const std::vector<LevelResult>& levels, const std::string& path, std::string& error);

}  // namespace levelcheck
