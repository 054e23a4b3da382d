// Writes the shipped default game data: `levelgen OUT.json`. With `--summary` it prints one line per
// level instead (customers, dishes, clock, target, mission, hurry, recommended upgrade) for tuning.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "content/DefaultContent.h"
#include "data/JsonCodec.h"

namespace {

// Returns 2 so that wrong usage can be told apart from a failed write, which exits with 1.
int Usage() {
    std::cerr << "usage: levelgen OUT.json | levelgen --summary\n";
    return 2;
}

// Prints a heading per restaurant, then one line per level with values separated by spaces. Both
// numbers are printed from 1 although the loops count from 0.
void PrintSummary(const game::GameData& data) {
    for (std::size_t r = 0; r < data.restorent.size(); ++r) {
        const game::Resturant& rest = data.restorent[r];
        std::cout << "# " << r + 1 << " " << rest.name << " (opens at " << rest.unlockOnStars << " stars)\n";
        std::cout << "lvl cust dishes time target mission hurry new upgrade\n";
        for (std::size_t l = 0; l < rest.eprisode.size(); ++l) {
            const game::Eprisode& e = rest.eprisode[l];
            std::size_t dishes = 0;
            for (const auto& c : e.custmer) dishes += c.orders.size();
            std::cout << l + 1 << " " << e.custmer.size() << " " << dishes << " " << e.eprisodeTime << " "
                      << e.targetCoins << " " << game::LevelExtaraMissionName(e.levelExtraMission) << " "
                      << e.HurryCustomerCount << " " << (e.isNewItemUnlocked ? "new" : "-") << " ";
            // The dash keeps the last column filled when no upgrade is required.
            if (e.updateRequiredOnLevel.isRequired) {
                std::cout << e.updateRequiredOnLevel.name << "_" << e.updateRequiredOnLevel.level;
            } else {
                std::cout << "-";
            }
            std::cout << "\n";
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Usage();
    const std::string_view arg = argv[1];
    const game::GameData data = game::GenerateDefaultGameData();
    if (arg == "--summary") {
        PrintSummary(data);
        return 0;
    }
    // A leading dash is refused, so a mistyped option does not become the name of an output file.
    if (arg.empty() || arg[0] == '-') return Usage();
    const std::string text = game::Encode(data);
    const std::string path(arg);
    // The temporary file sits beside the target, so the rename stays within one folder and the old
    // file remains whole until then.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Buffered data may fail only when it is flushed, so the stream is tested afterwards. The
        // enclosing block closes the file before the rename.
        out.flush();
        if (!out) {
            std::cerr << "levelgen: cannot write " << temp << "\n";
            std::remove(temp.c_str());
            return 1;
        }
    }
    // On failure the temporary file is removed and the run exits with 1.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::cerr << "levelgen: cannot replace " << path << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    std::cout << "levelgen: wrote " << path << " (" << text.size() << " bytes)\n";
    return 0;
}
