#include "data/GameDataManager.h"

#include <algorithm>
#include <utility>

#include "data/GameConstants.h"
#include "data/JsonCodec.h"
#include "data/JsonHandler.h"
#include "platform/AppInfo.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Storage.h"

namespace game {

using platform::Log;
using platform::PlayerPrefs;
using platform::Storage;

namespace {

std::string SaveName() { return GameConstants::GameDataJsonName + ".json"; }

template <Record T>
bool ReadLegacy(const std::string& stem, T& out) {
    const std::string name = stem + ".json";
    const std::optional<std::string> text = Storage::Read(name);
    if (!text) {
        Log::Warning("GameDataManager: the older save file " + name +
                     " is missing; its part keeps the defaults");
        return false;
    }
    T read;
    const DecodeResult res = Decode(*text, read);
    if (!res) {
        Log::Error("GameDataManager: the older save file " + name + " cannot be read (" + res.Message() +
                   "); its part keeps the defaults");
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace

engine::Singleton<GameDataManager> GameDataManager::_instance;
#ifdef NDEBUG
bool GameDataManager::verifyWrites = false;
#else
bool GameDataManager::verifyWrites = true;
#endif

void GameDataManager::SetVerifyWrites(bool on) { verifyWrites = on; }

GameDataManager* GameDataManager::Instance() { return _instance.GetOrFind(); }

void GameDataManager::Awake() {
    if (!_instance.Register(this)) return;
    StartUp();
}

void GameDataManager::OnDestroy() { _instance.Unregister(this); }

void GameDataManager::OnApplicationPause(bool paused) {
    if (!paused || !_instance.Is(this)) return;
    if (writePending_) SaveJson();
    Storage::FlushNow();
}

void GameDataManager::OnApplicationQuit() {
    if (!_instance.Is(this)) return;
    if (writePending_) SaveJson();
    Storage::FlushNow();
}

void GameDataManager::StartUp() {
    if (data.restorent.empty()) LoadDefaultJson();
    defaults_ = data;
    const std::string version(platform::AppInfo::Version());
    if (PlayerPrefs::GetString(kVersionKey, "0") != version) {
        PlayerPrefs::SetString(kVersionKey, version);
        Upgrade();
        PlayerPrefs::Save();  // the upgrade is on disk; so is the record that it ran
    }
    if (HasSave()) {
        LoadJson();
    } else if (data.restorent.empty()) {
        // Saving an empty tree would stick: later builds with good defaults would load it.
        Log::Error("GameDataManager: there are no shipped defaults and no save; nothing is written");
    } else {
        SaveJson();
    }
}

void GameDataManager::Upgrade() {
    if (PlayerPrefs::GetInt(GameConstants::RestorentJsonName, 0) == 1) {
        UpgradeFromSeparateFiles();
    } else if (HasSave()) {
        UpgradeFromOlderSave();
    }
}

// The oldest builds kept restaurant 1, the map, the shop and the player in files of their own.
void GameDataManager::UpgradeFromSeparateFiles() {
    PlayerPrefs::SetInt(GameConstants::RestorentJsonName, 2);
    LoadResturantOldJson();
    const bool haveMap = LoadMapOldJson();
    const bool havePlayer = LoadPlayerDataOldJson();
    const bool haveShop = LoadShopOldJson();
    if (data.restorent.empty()) data.restorent.resize(1);
    Resturant& first = data.restorent[0];
    if (haveMap && !map.restorentData.empty()) {
        first.unlockLevels = map.restorentData[0].unlockLevels;
    } else if (haveMap) {
        Log::Warning("GameDataManager: MapJson.json lists no restaurant; restaurant 1 keeps its open levels");
    }
    if (haveShop && !shopData.restorent.empty()) {
        first.shop = shopData.restorent[0];
    } else if (haveShop) {
        Log::Warning("GameDataManager: ShopJson.json lists no shop; restaurant 1 keeps its shop");
    }
    if (havePlayer) {
        // Achievements added since that build keep their defaults, so the profile still lists them all.
        std::vector<Achievement>& defaults = data.playerData.achievements;
        PlayerData merged = playerData;
        for (std::size_t i = merged.achievements.size(); i < defaults.size(); ++i) {
            merged.achievements.push_back(defaults[i]);
        }
        data.playerData = std::move(merged);
    }
    SaveJson();
}

// A new build with more restaurants: the player's restaurants and balances carry over.
void GameDataManager::UpgradeFromOlderSave() {
    if (!GetOldData()) {
        Log::Warning("GameDataManager: no readable earlier save to carry over");
        return;
    }
    if (oldData.restorent.size() >= data.restorent.size()) return;
    for (std::size_t i = 0; i < oldData.restorent.size(); ++i) data.restorent[i] = oldData.restorent[i];
    data.playerData.bosters = oldData.playerData.bosters;
    data.playerData.stats = oldData.playerData.stats;
    std::vector<Achievement>& achievements = data.playerData.achievements;
    const std::vector<Achievement>& old = oldData.playerData.achievements;
    if (old.size() > achievements.size()) {
        Log::Warning("GameDataManager: the earlier save has " + std::to_string(old.size()) +
                     " achievements, this build " + std::to_string(achievements.size()) +
                     "; the extra ones are not carried over");
    }
    for (std::size_t i = 0; i < std::min(old.size(), achievements.size()); ++i) achievements[i] = old[i];
    PatchRestaurant2Level40();
    SaveJson();
}

// Restaurant 2, level 40: the 19th customer's first dish was wrong in earlier builds.
void GameDataManager::PatchRestaurant2Level40() {
    if (data.restorent.size() > 1 && data.restorent[1].eprisode.size() > 39 &&
        data.restorent[1].eprisode[39].custmer.size() > 18 &&
        !data.restorent[1].eprisode[39].custmer[18].orders.empty()) {
        data.restorent[1].eprisode[39].custmer[18].orders[0] = Order::sausage_bun_cheese;
        return;
    }
    Log::Warning("GameDataManager: restaurant 2 level 40 has no 19th customer with a dish; nothing patched");
}

bool GameDataManager::Change(const std::function<void(GameData&)>& change) {
    return ChangeIf([&change](GameData& tree) {
        change(tree);
        return true;
    });
}

bool GameDataManager::ChangeIf(const std::function<bool(GameData&)>& change) {
    if (RefusedInsideChange("another change")) return false;
    LoadJson();
    bool keep = false;
    {
        struct Close {
            bool& open;
            ~Close() { open = false; }  // also when the change throws
        } window{changing_};
        changing_ = true;
        keep = change(data);
    }
    return keep && SaveJson();
}

bool GameDataManager::Purchase(const std::function<bool(GameData&)>& change) {
    if (RefusedInsideChange("a purchase")) return false;
    LoadJson();
    const GameData before = data;
    const std::string latestBefore = latest_;
    const bool pendingBefore = writePending_;
    bool bought = false;
    {
        struct Close {
            bool& open;
            ~Close() { open = false; }
        } window{changing_};
        changing_ = true;
        bought = change(data);
    }
    if (!bought) return false;
    if (SaveJson()) return true;
    Log::Error("GameDataManager: the purchase could not be saved; it is not made");
    data = before;
    latest_ = latestBefore;
    writePending_ = pendingBefore;
    spareIsLatest_ = false;
    return false;
}

// A reload inside a change would drop it half made; a save would write it half made.
bool GameDataManager::RefusedInsideChange(const char* what) const {
    if (!changing_) return false;
    platform::Log::Error(std::string("GameDataManager: ") + what + " inside a save change is refused");
    return true;
}

bool GameDataManager::LoadJson() {
    if (RefusedInsideChange("a reload")) return false;
    if (writePending_) {
        // The disk holds an older save than the last one asked for; that one is the save.
        std::string why;
        DecodeOver(latest_, data, why, 0);
        return true;
    }
    const Source source = ReadSave(data, RestaurantsNeeded());
    if (source == Source::File) return true;
    if (source == Source::None) UseDefaults();
    SaveJson();  // put a readable save back in place
    return false;
}

bool GameDataManager::SaveJson() {
    if (RefusedInsideChange("a save")) return false;
    bool exact = true;
    std::string text = Encode(data, exact, std::move(spareText_));
    spareIsLatest_ = false;
    if (verifyWrites) {
        // Read back into the spare tree: it is then what the file holds, and the next load can use it.
        const DecodeResult check = DecodeInto(text, spare_);
        if (!check) {
            Log::Error("GameDataManager: the encoded save does not read back (" + check.Message() +
                       "); the previous save is kept");
            spareText_ = std::move(text);
            savesFailing_ = true;
            return false;
        }
        spareIsLatest_ = true;
    } else {
        KeepWritten(exact);
    }
    const std::string name = SaveName();
    if (fileUnreadable_ && !Storage::MoveAside(name, "it could not be read").empty()) fileUnreadable_ = false;
    // An unreadable file must never become the backup.
    const bool ok = JsonHandler::WriteText(text, name, !fileUnreadable_);
    std::swap(latest_, text);
    spareText_ = std::move(text);  // the next save writes over its memory
    writePending_ = !ok;
    savesFailing_ = !ok;
    if (ok) ++savesWritten_;
    if (!ok) {
        Log::Error("GameDataManager: the game could not be saved to " + name +
                   "; the previous save is kept and the next save tries again");
    } else if (fileUnreadable_) {
        Log::Warning("GameDataManager: the unreadable " + name + " could not be kept aside and was replaced");
        fileUnreadable_ = false;
    }
    return ok;
}

bool GameDataManager::isJsonExists() const { return JsonHandler::IsJsonExists(SaveName()); }

// An earlier build's save may hold fewer restaurants: the upgrade fills in the new ones.
bool GameDataManager::GetOldData() { return ReadSave(oldData, 1) != Source::None; }

bool GameDataManager::LoadResturantOldJson() {
    Resturant legacy;
    if (!ReadLegacy(GameConstants::RestorentJsonName, legacy)) return false;
    if (data.restorent.empty()) data.restorent.resize(1);
    data.restorent[0] = std::move(legacy);
    return true;
}

bool GameDataManager::LoadMapOldJson() { return ReadLegacy(GameConstants::MapJsonName, map); }
bool GameDataManager::LoadShopOldJson() { return ReadLegacy(GameConstants::ShopJsonName, shopData); }
bool GameDataManager::LoadPlayerDataOldJson() {
    return ReadLegacy(GameConstants::PlayerDataJsonName, playerData);
}

bool GameDataManager::LoadDefaultJson() {
    const std::string text = JsonHandler::LoadDataFromDefaultCreatedJson(GameConstants::GameDataJsonName);
    if (text.empty()) {
        Log::Error("GameDataManager: the shipped defaults (resource " + GameConstants::GameDataJsonName +
                   ") are missing");
        return false;
    }
    const DecodeResult res = Decode(text, data);
    if (!res) {
        Log::Error("GameDataManager: the shipped defaults cannot be read (" + res.Message() + ")");
        return false;
    }
    return true;
}

bool GameDataManager::HasSave() const {
    const std::string name = SaveName();
    // Anything at the name counts: a directory or a FIFO there is moved aside by the load.
    return Storage::ExistsAny(name) || Storage::ExistsAny(Storage::BackupName(name));
}

// A save of this build holds every restaurant of the defaults.
std::size_t GameDataManager::RestaurantsNeeded() const {
    return std::max<std::size_t>(defaults_.restorent.size(), 1);
}

// The newest readable copy of the save: the file, else this run's last save, else the backup. Copies
// that cannot be read are moved aside so that no later write replaces them.
GameDataManager::Source GameDataManager::ReadSave(GameData& into, std::size_t restaurantsNeeded) {
    const std::string name = SaveName();
    std::string why;
    if (std::optional<std::string> text = Storage::Read(name)) {
        if (DecodeOver(*text, into, why, restaurantsNeeded)) {
            latest_ = std::move(*text);
            return Source::File;
        }
        SetAside(name, why);
    } else if (Storage::ExistsAny(name)) {
        SetAside(name, "it cannot be read from the disk");
    }
    if (!latest_.empty() && DecodeOver(latest_, into, why, restaurantsNeeded)) {
        Log::Warning("GameDataManager: using this session's last save of " + name);
        return Source::Session;
    }
    const std::string backup = Storage::BackupName(name);
    if (std::optional<std::string> text = Storage::ReadBackup(name)) {
        if (DecodeOver(*text, into, why, restaurantsNeeded)) {
            Log::Warning("GameDataManager: the save was restored from " + backup);
            latest_ = std::move(*text);
            return Source::Backup;
        }
        SetAside(backup, why);
    } else if (Storage::ExistsAny(backup)) {
        SetAside(backup, "it cannot be read from the disk");
    }
    return Source::None;
}

// Decodes over the spare tree and swaps it in, so a failure leaves `into` as it was. The text this
// store wrote last is not decoded again: the spare tree already holds what it reads as. A save that
// decodes but cannot be played fails like one that does not decode.
bool GameDataManager::DecodeOver(std::string_view text, GameData& into, std::string& why,
                                 std::size_t restaurantsNeeded) {
    if (!(spareIsLatest_ && text == latest_)) {
        spareIsLatest_ = false;
        const DecodeResult res = DecodeInto(text, spare_);
        if (!res) {
            why = res.Message();
            return false;
        }
    }
    TrimToTheGame(spare_);
    if (restaurantsNeeded > 0) {
        why = WhyUnplayable(spare_, restaurantsNeeded);
        if (!why.empty()) {
            spareIsLatest_ = false;
            return false;
        }
    }
    spareIsLatest_ = false;
    std::swap(into, spare_);
    return true;
}

bool GameDataManager::CheckSave(std::string_view text, GameData& into, std::string& why) {
    return DecodeOver(text, into, why, RestaurantsNeeded());
}

// The written tree as the file will read back: a copy over the spare tree's memory, when the text
// holds every value as it is; otherwise the next load decodes the file.
void GameDataManager::KeepWritten(bool exact) {
    if (!exact) return;
    spare_ = data;
    spareIsLatest_ = true;
}

// More restaurants, levels or achievements than the game has come only from an edited file; kept,
// they would be written back at every save, many times the size the game reads.
void GameDataManager::TrimToTheGame(GameData& tree) const {
    const GameData& game = defaults_;
    if (game.restorent.empty()) return;
    std::string cut;
    auto note = [&cut](const std::string& what, std::size_t had, std::size_t kept) {
        cut += (cut.empty() ? "" : ", ") + what + " " + std::to_string(had) + " to " + std::to_string(kept);
    };
    if (tree.restorent.size() > game.restorent.size()) {
        note("restaurants", tree.restorent.size(), game.restorent.size());
        tree.restorent.resize(game.restorent.size());
    }
    for (std::size_t r = 0; r < tree.restorent.size(); ++r) {
        auto& levels = tree.restorent[r].eprisode;
        const std::size_t most = std::max(game.restorent[r].eprisode.size(), kMostLevels);
        if (levels.size() <= most) continue;
        note("levels of restaurant " + std::to_string(r + 1), levels.size(), most);
        levels.resize(most);
    }
    auto& achievements = tree.playerData.achievements;
    const std::size_t most = std::max(game.playerData.achievements.size(), kMostAchievements);
    if (achievements.size() > most) {
        note("achievements", achievements.size(), most);
        achievements.resize(most);
    }
    if (!cut.empty())
        Log::Warning("GameDataManager: the save holds more than the game can make; trimmed " + cut);
}

void GameDataManager::SetAside(const std::string& name, const std::string& why) {
    const std::string aside = Storage::MoveAside(name, why);
    if (aside.empty()) {
        Log::Error("GameDataManager: " + name + " cannot be read (" + why +
                   ") and could not be moved aside; it is left in place");
        if (name == SaveName()) fileUnreadable_ = true;
        return;
    }
    Log::Error("GameDataManager: " + name + " cannot be read (" + why + "); it is kept as " + aside);
}

void GameDataManager::UseDefaults() {
    Log::Error("GameDataManager: no readable copy of the save is left; starting from the shipped defaults");
    data = defaults_;
    if (data.restorent.empty()) LoadDefaultJson();
}

}  // namespace game
